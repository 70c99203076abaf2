/*
 * Exercises font loading and embedding through FontTestDocument: each case loads fonts with
 * doc.fonts().load(name, embed, subset), draws lines with textLine, adds them as a page, writes
 * the file and inspects it with the helpers ExtractText, ListPdfFonts and RunTool. The checks
 * cover text that extracts exactly as written, font type, encoding, embedding and subset tags,
 * file size, the embedded fallback for text beyond WinAnsi, the metric twins of standard fonts,
 * handle reuse and errors. DocumentFonts is also used directly on an empty QPDF, without a
 * document.
 */
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <regex>
#include <thread>

#include "pdf/font/EmbeddedFont.h"
#include "pdf/font/FontCatalog.h"
#include "pdf/font/FontError.h"
#include "pdf/font/FontTestDocument.h"
#include "support/TempDir.h"

namespace velmora::pdf::test {
namespace {

using velmora::test::TempDir;

// Writes one page with `text` in one font and returns the file.
std::filesystem::path WriteLine(const TempDir& dir, const std::string& fontName, bool embed, bool subset,
                                const std::string& text, const std::string& file = "out.pdf")
{
    FontTestDocument doc;
    const int font = doc.fonts().load(fontName, embed, subset);
    doc.addPage(doc.textLine(font, 12, text, 50, 700));
    const auto path = dir / file;
    doc.write(path);
    return path;
}

TEST(FontEmbeddingTest, EmbeddedSubsetsGiveBackTheExactTextInEveryScript)
{
    TempDir dir;
    struct Case {
        const char* font;
        const char* text;
    };
    std::vector<Case> cases = {
        {"DejaVu Sans", "Grüße àéîõü ÆØÅ ß"},
        {"DejaVu Sans", "Ωμέγα Ελληνικά"},
        {"DejaVu Sans,Bold", "Привет, мир"},
        {"Liberation Serif,Italic", "Čeština Łódź œuvre"},
    };
    // The CJK case runs only where that face is installed.
    if (FindTrueTypeFace("WenQuanYi Micro Hei", false, false))
        cases.push_back({"WenQuanYi Micro Hei", "日本語のテキスト 中文"});
    else
        std::cout << "no TrueType CJK font installed: CJK case skipped\n";

    for (const auto& c : cases) {
        const auto file = WriteLine(dir, c.font, true, true, c.text);
        RunTool("qpdf --check", file);
        EXPECT_EQ(ExtractText(file), c.text) << c.font;
        const auto fonts = ListPdfFonts(file);
        ASSERT_EQ(fonts.size(), 1u) << c.font;
        EXPECT_EQ(fonts[0].type, "CID TrueType") << c.font;
        EXPECT_EQ(fonts[0].encoding, "Identity-H") << c.font;
        EXPECT_TRUE(fonts[0].embedded) << c.font;
        EXPECT_TRUE(fonts[0].subset) << c.font;
        // A subset tag is six capital letters and a plus before the base name, e.g.
        // "ABCDEF+DejaVuSans".
        EXPECT_TRUE(std::regex_match(fonts[0].name, std::regex("[A-Z]{6}\\+\\S+"))) << fonts[0].name;
    }
}

TEST(FontEmbeddingTest, SubsetOfOneLatinLineStaysSmallAndWholeFontIsEmbeddedWhole)
{
    TempDir dir;
    // A page with no text gives the baseline, so the subset limit measures the font and line
    // alone.
    FontTestDocument empty;
    empty.addPage("");
    empty.write(dir / "empty.pdf");
    const auto emptySize = std::filesystem::file_size(dir / "empty.pdf");

    const std::string line = "Page 3 of scan.jpg - 12/14/2026 08:30:00";
    const auto subset = WriteLine(dir, "DejaVu Sans", true, true, line, "subset.pdf");
    const auto whole = WriteLine(dir, "DejaVu Sans", true, false, line, "whole.pdf");
    // The subset may add at most 30 KiB over the empty document.
    EXPECT_LT(std::filesystem::file_size(subset) - emptySize, 30u * 1024);
    EXPECT_GT(std::filesystem::file_size(whole), 300u * 1024);  // DejaVuSans.ttf is about 740 KB

    const auto wholeFonts = ListPdfFonts(whole);
    ASSERT_EQ(wholeFonts.size(), 1u);
    // A whole embedded font carries no subset tag.
    EXPECT_EQ(wholeFonts[0].name, "DejaVuSans");
    EXPECT_TRUE(wholeFonts[0].embedded);
    EXPECT_FALSE(wholeFonts[0].subset);
    EXPECT_EQ(ExtractText(whole), line);
}

TEST(FontEmbeddingTest, FontsNotEmbeddedAreWinAnsiAndTextBeyondItIsEmbeddedAnyway)
{
    TempDir dir;
    const struct {
        const char* font;
        const char* type;
        const char* name;
        const char* embeddedName;  // the face the text beyond WinAnsi is drawn in
    } cases[] = {
        {"Helvetica-Bold", "Type 1", "Helvetica-Bold", "LiberationSans-Bold"},
        {"Times-Italic", "Type 1", "Times-Italic", "LiberationSerif-Italic"},
        {"Courier", "Type 1", "Courier", "LiberationMono"},
        {"DejaVu Serif,Bold", "TrueType", "DejaVuSerif-Bold", "DejaVuSerif-Bold"},
    };
    for (const auto& c : cases) {
        FontTestDocument doc;
        const int font = doc.fonts().load(c.font, false, true);
        // The first line stays inside WinAnsi, with the euro at 0x80; the Greek letters of the
        // second lie outside it and force an embedded fallback face.
        doc.addPage(doc.textLine(font, 12, "Café € naïve", 50, 700) + doc.textLine(font, 12, "Café Ωμ", 50, 650));
        const auto file = dir / "out.pdf";
        doc.write(file);
        RunTool("qpdf --check", file);
        const std::string text = ExtractText(file);
        // The two lines extract joined by a newline.
        EXPECT_TRUE(text.starts_with("Café € naïve\n") && text.ends_with("\nCafé Ωμ")) << c.font << ": " << text;
        auto fonts = ListPdfFonts(file);
        ASSERT_EQ(fonts.size(), 2u);
        // The comparator orders the non-embedded font before the embedded one, so index 0 is the
        // requested font and index 1 the fallback.
        std::sort(fonts.begin(), fonts.end(), [](const FontRow& a, const FontRow& b) { return !a.embedded && b.embedded; });
        EXPECT_EQ(fonts[0].name, c.name);
        EXPECT_EQ(fonts[0].type, c.type);
        EXPECT_EQ(fonts[0].encoding, "WinAnsi");
        EXPECT_FALSE(fonts[0].embedded);
        // substr(7) drops the six-letter tag and its plus.
        EXPECT_EQ(fonts[1].name.substr(7), c.embeddedName) << c.font;
        EXPECT_TRUE(fonts[1].embedded && fonts[1].subset) << c.font;
    }
}

TEST(FontEmbeddingTest, StandardFontsToEmbedUseTheirMetricTwinsExceptTheSymbolFonts)
{
    TempDir dir;
    const struct {
        const char* font;
        const char* embeddedName;  // empty: stays a standard font
    } cases[] = {
        {"Helvetica", "LiberationSans"},
        {"Helvetica-BoldOblique", "LiberationSans-BoldItalic"},
        {"Times-Roman", "LiberationSerif"},
        {"Courier-Bold", "LiberationMono-Bold"},
        {"Symbol", ""},
        {"ZapfDingbats", ""},
    };
    for (const auto& c : cases) {
        const auto file = WriteLine(dir, c.font, true, true, "abc");
        RunTool("qpdf --check", file);
        const auto fonts = ListPdfFonts(file);
        ASSERT_EQ(fonts.size(), 1u);
        // An empty embeddedName marks Symbol and ZapfDingbats, which stay unembedded Type 1 fonts
        // even when embedding is asked for.
        if (*c.embeddedName) {
            EXPECT_TRUE(fonts[0].embedded) << c.font;
            EXPECT_EQ(fonts[0].name.substr(7), c.embeddedName);
        } else {
            EXPECT_FALSE(fonts[0].embedded) << c.font;
            EXPECT_EQ(fonts[0].name, c.font);
            EXPECT_EQ(fonts[0].type, "Type 1");
        }
    }
}

TEST(FontEmbeddingTest, LoadingByNameFailsForUnknownFontsAndRepeatsReturnTheFirstHandle)
{
    QPDF pdf;
    pdf.emptyPDF();
    DocumentFonts fonts(pdf);
    // Wrong letter case, an unknown style suffix, an empty name and a missing bold CJK face must
    // all fail the same way.
    for (const char* unknown : {"No Such Font", "dejavu sans", "Helvetica-Narrow", "", "DejaVu Sans,Heavy",
                                "WenQuanYi Micro Hei,Bold"}) {
        try {
            fonts.load(unknown, false, false);
            ADD_FAILURE() << unknown << " loaded";
        } catch (const PdfLibError& e) {
            EXPECT_EQ(e.number(), kFontNotFound) << unknown;
            // For the empty name find("") returns 0, so the message check holds trivially there.
            EXPECT_NE(std::string(e.what()).find(unknown), std::string::npos) << e.what();
        }
    }
    // Failed loads leave nothing in the table.
    EXPECT_EQ(fonts.count(), 0);

    const int embedded = fonts.load("DejaVu Sans", true, true);
    const int plain = fonts.load("DejaVu Sans,Bold", false, true);
    EXPECT_NE(embedded, plain);
    // A repeat of the same name returns the first handle and keeps its first settings: embedded
    // stays embedded and plain stays plain despite the new flags.
    EXPECT_EQ(fonts.load("DejaVu Sans", false, false), embedded);
    EXPECT_EQ(fonts.load("DejaVu Sans,Bold", true, true), plain);
    EXPECT_TRUE(fonts.font(embedded).embedded());
    EXPECT_FALSE(fonts.font(plain).embedded());
    // With two fonts loaded, 2 and -1 fall outside the handles given out.
    EXPECT_THROW(fonts.font(2), PdfLibError);
    EXPECT_THROW(fonts.font(-1), PdfLibError);
}

TEST(FontEmbeddingTest, DocumentsOnSeveralThreadsLoadAndEmbedFontsAtOnce)
{
    TempDir dir;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        // Each thread owns its document; only the output directory is shared, under a different
        // file name per thread.
        threads.emplace_back([&dir, i] {
            FontTestDocument doc;
            const int sans = doc.fonts().load("DejaVu Sans", true, true);
            // Threads 0 and 2 embed Times-Roman, while 1 and 3 leave it a standard font.
            const int serif = doc.fonts().load("Times-Roman", i % 2 == 0, true);
            doc.addPage(doc.textLine(sans, 12, "Thread Ωμέγα", 50, 700) + doc.textLine(serif, 12, "Times", 50, 600));
            doc.write(dir / ("thread" + std::to_string(i) + ".pdf"));
        });
    }
    // All files must be complete before any is read.
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < 4; ++i) {
        const std::string text = ExtractText(dir / ("thread" + std::to_string(i) + ".pdf"));
        EXPECT_TRUE(text.starts_with("Thread Ωμέγα\n") && text.ends_with("\nTimes")) << text;
    }
}

TEST(FontEmbeddingTest, UnusableFontFilesAreRefusedNamingTheFile)
{
    TempDir dir;
    const auto garbage = dir / "broken.ttf";
    // A file that begins with a font tag but holds nothing readable after it.
    std::ofstream(garbage, std::ios::binary) << "OTTO but no font tables follow";
    // A face with PostScript outlines, which EmbeddedFont must refuse.
    const auto cff = FindAnyFace("Nimbus Sans", false, false);
    ASSERT_TRUE(cff);

    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {garbage.string(), [&] { FontFace face(FontFile{garbage.string(), 0}); }},
        {(dir / "missing.ttf").string(), [&] { FontFace face(FontFile{(dir / "missing.ttf").string(), 0}); }},
        {cff->path, [&] { EmbeddedFont font(std::make_unique<FontFace>(*cff), true); }},
    };
    for (const auto& [file, load] : cases) {
        try {
            load();
            ADD_FAILURE() << file << " was taken";
        } catch (const PdfLibError& e) {
            EXPECT_EQ(e.number(), kFontUnreadable) << file;
            // Each refusal must name the file at fault in its message.
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace velmora::pdf::test
