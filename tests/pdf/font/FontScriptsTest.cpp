// Text in every script: shaped, drawn with fallback fonts where the chosen font lacks
// characters, and given back by readers as it was typed.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "pdf/font/FontTestDocument.h"
#include "pdf/font/Utf8.h"
#include "pdf/import/PageRender.h"
#include "support/TempDir.h"

namespace velmora::pdf::test {
namespace {

using velmora::test::GreyImage;
using velmora::test::RenderGreyPage;
using velmora::test::RunCommand;
using velmora::test::ShellQuote;
using velmora::test::TempDir;

// The text pdftotext reads, without the bidi embedding marks (U+202A to U+202E) it
// puts around runs that go against the page's main direction.
std::string TextWithoutBidiMarks(const std::filesystem::path& file)
{
    std::string text = RunTool("pdftotext", file, "-");
    for (const char* mark : {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E"})
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.erase(at, 3);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\f' || text.back() == ' '))
        text.pop_back();
    return text;
}

struct ScriptCase {
    const char* script;
    const char* text;
};

const ScriptCase kScripts[] = {
    {"Latin", "fine AVATAR office"},
    {"Cyrillic", "Привет, мир"},
    {"Greek", "Καλημέρα κόσμε"},
    {"Chinese", "中文页眉"},
    {"Japanese", "日本語のテキスト"},
    {"Korean", "한국어 머리글"},
    {"Arabic", "مرحبا بالعالم"},
    {"Hebrew", "שָׁלוֹם עולם"},
    {"Arabic with marks and lam-alef", "مَرْحَبًا لَا سلام"},
    {"Arabic, Latin, digits", "تقرير الشهر report 2026"},
    {"Devanagari", "हिन्दी पृष्ठ शीर्षक"},
};

TEST(FontScriptsTest, EveryScriptIsGivenBackAsTypedWithAndWithoutEmbedding)
{
    TempDir dir;
    for (const bool embed : {false, true}) {
        for (const ScriptCase& c : kScripts) {
            FontTestDocument doc;
            const int font = doc.fonts().load("DejaVu Sans", embed, true);
            doc.addPage(doc.textLine(font, 14, c.text, 40, 700));
            EXPECT_TRUE(doc.missing().empty()) << c.script;
            const auto file = dir / "line.pdf";
            doc.write(file);
            RunTool("qpdf --check", file);
            EXPECT_EQ(TextWithoutBidiMarks(file), c.text) << c.script << (embed ? " embedded" : " not embedded");
            // Text in Western European letters stays in the simple font when it is
            // not to be embedded; any other text is drawn from embedded subsets.
            const bool simple = !embed && std::string(c.script) == "Latin";
            const auto rows = ListPdfFonts(file);
            ASSERT_FALSE(rows.empty()) << c.script;
            for (const FontRow& row : rows) {
                EXPECT_EQ(row.embedded, !simple) << c.script << " " << row.name;
                EXPECT_EQ(row.subset, !simple) << c.script << " " << row.name;
            }
        }
    }
}

TEST(FontScriptsTest, CharactersTheFontLacksComeFromInstalledFontsThatHaveThem)
{
    // Liberation Sans has no Han, Devanagari or Arabic letters; U+10FFFD is in no font.
    TempDir dir;
    FontTestDocument doc;
    const int font = doc.fonts().load("Liberation Sans", true, true);
    const std::string text = "Seite 中文 हिन्दी عربي \U0010FFFD";
    doc.addPage(doc.textLine(font, 14, text, 40, 700));
    EXPECT_EQ(doc.missing(), U"\U0010FFFD");
    doc.write(dir / "fallback.pdf");
    RunTool("qpdf --check", dir / "fallback.pdf");
    std::string faces;
    for (const FontRow& row : ListPdfFonts(dir / "fallback.pdf")) {
        EXPECT_TRUE(row.embedded && row.subset) << row.name;
        faces += row.name.substr(7) + " ";
    }
    for (const char* face : {"LiberationSans ", "WenQuanYi", "Lohit-Devanagari ", "DejaVuSans "})
        EXPECT_NE(faces.find(face), std::string::npos) << face << " not in " << faces;
    // The box gives back U+10FFFD, which poppler reads before the Arabic word it
    // follows (its order of a line that mixes directions), so the rest is compared
    // without it.
    std::string extracted = TextWithoutBidiMarks(dir / "fallback.pdf");
    const auto box = extracted.find("\U0010FFFD ");
    ASSERT_NE(box, std::string::npos) << extracted;
    extracted.erase(box, 5);
    EXPECT_EQ(extracted, text.substr(0, text.size() - 5));
}

TEST(FontScriptsTest, CharactersNoFontHasAreDrawnAsBoxes)
{
    // U+10FFFD is in no font: the subset keeps the outline of .notdef, a box.
    TempDir dir;
    FontTestDocument doc;
    doc.addPage(doc.textLine(doc.fonts().load("DejaVu Sans", true, true), 48, "\U0010FFFD", 40, 700));
    EXPECT_EQ(doc.missing(), U"\U0010FFFD");
    const auto file = dir / "box.pdf";
    doc.write(file);
    // The band of the line, from a 72 dpi render in grey.
    const GreyImage page = RenderGreyPage(file, 1, dir);
    ASSERT_GE(page.height, 160);
    ASSERT_GE(page.width, 200);
    int dark = 0;
    for (int y = 90; y < 160; ++y)
        for (int x = 0; x < 200; ++x)
            dark += page.at(x, y) < 128;
    EXPECT_GT(dark, 20);
}

TEST(FontScriptsTest, EveryCodeGivesBackItsOwnTextWhereOneGlyphStandsForSeveral)
{
    // MuPDF reads text through the fonts' maps alone (no /ActualText), so it shows
    // whether each code drawn maps to the text it stands for there: the consonant that
    // opens a conjunct (ಪ of ಪ್ರ) is the glyph of the plain one (ಪ of ಪಂ); a symbol with
    // either variation selector is one glyph; the dots of a Nastaliq letter are glyphs
    // that stand for no character of their own and give back a zero width joiner.
    const struct {
        const char* font;
        const char* text;
    } cases[] = {
        {"Lohit Kannada", "ನಮಸ್ಕಾರ ಪ್ರಪಂಚ"},
        {"Lohit Telugu", "నమస్కారం ప్రపంచం"},
        {"DejaVu Sans", "\u263A\uFE0F \u263A\uFE0E"},
        {"Awami Nastaliq", "ہیلو دنیا سلام"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        FontTestDocument doc;
        doc.addPage(doc.textLine(doc.fonts().load(c.font, true, true), 24, c.text, 40, 700));
        ASSERT_TRUE(doc.missing().empty()) << c.font;
        const auto file = dir / "line.pdf";
        doc.write(file);
        RunTool("qpdf --check", file);
        EXPECT_EQ(TextWithoutBidiMarks(file), c.text) << c.font << ": poppler";
        std::string mupdf = RunCommand("mutool draw -q -F txt -o - " + ShellQuote(file.string()) + " 1 2>/dev/null");
        for (auto at = mupdf.find("\u200D"); at != std::string::npos; at = mupdf.find("\u200D"))
            mupdf.erase(at, 3);
        while (!mupdf.empty() && (mupdf.back() == '\n' || mupdf.back() == '\f' || mupdf.back() == ' '))
            mupdf.pop_back();
        EXPECT_EQ(mupdf, c.text) << c.font << ": MuPDF";
    }
}

TEST(FontScriptsTest, LettersTypedWithDecomposedMarksReadBackInGhostscript)
{
    // Ghostscript garbles a map entry of several characters; a glyph drawing a letter
    // with its marks gives back the one character they compose to, and poppler, which
    // reads /ActualText, the letters as typed.
    const std::string typed = "Tie\u0302\u0301ng Vie\u0323\u0302t: ngu\u031Bo\u031B\u0300i u\u031Bu tie\u0302n";
    TempDir dir;
    FontTestDocument doc;
    doc.addPage(doc.textLine(doc.fonts().load("DejaVu Sans", true, true), 24, typed, 40, 700));
    const auto file = dir / "line.pdf";
    doc.write(file);
    EXPECT_EQ(TextWithoutBidiMarks(file), typed);
    std::string gs = RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- " +
                                ShellQuote(file.string()) + " 2>/dev/null");
    gs.erase(0, gs.find_first_not_of(' '));
    while (!gs.empty() && (gs.back() == '\n' || gs.back() == '\r' || gs.back() == ' '))
        gs.pop_back();
    EXPECT_EQ(gs, "Ti\u1EBFng Vi\u1EC7t: ng\u01B0\u1EDDi \u01B0u ti\u00EAn");
}

}  // namespace
}  // namespace velmora::pdf::test
