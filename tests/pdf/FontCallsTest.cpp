// The font, text line and link calls end to end: what pdffonts, pdftotext, renders and
// qpdf --json find in documents written through the public functions.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "PdfTestSupport.h"
#include "font/FontTestDocument.h"
#include "pdf/font/FontCatalog.h"

namespace velmora::test {
namespace {

using velmora::pdf::test::ExtractText;
using velmora::pdf::test::FontRow;
using velmora::pdf::test::ListPdfFonts;
using velmora::pdf::test::ListWords;
using velmora::pdf::test::ReadLinks;
using velmora::pdf::test::RunTool;

// Writes one A4 page drawn by `draw` and returns the file.
std::filesystem::path WritePage(const TempDir& dir, const std::string& name, const std::function<void(PDF*)>& draw,
                                const std::function<void(PDF*)>& before = nullptr)
{
    const auto path = dir / name;
    PdfObject p;
    // `before` runs ahead of PDF_begin_document, so a parameter it sets (autosubsetting, for
    // instance) already holds when the document starts.
    if (before) before(p);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void, and this helper returns the path.
    EXPECT_EQ(PDF_begin_document(p, path.c_str(), 0, ""), 1);
    PDF_begin_page(p, 595, 842);
    draw(p);
    PDF_end_page(p);
    PDF_close(p);
    return path;
}

TEST(FontCallsTest, EmbeddedFontsAreSubsetsThatGiveBackTheTextOthersAreWinAnsi)
{
    TempDir dir;
    // An empty name switches the CJK line off, together with its text check and its sixth font
    // row.
    std::string cjkFont = pdf::FindTrueTypeFace("WenQuanYi Micro Hei", false, false) ? "WenQuanYi Micro Hei" : "";
    const std::string latin = "Grüße àéîõü ÆØÅ", greek = "Ωμέγα", cyrillic = "Привет", cjk = "日本語";
    const auto file = WritePage(dir, "fonts.pdf", [&](PDF* p) {
        const int sans = PDF_load_font(p, "DejaVu Sans", 0, "host", "embedding true");
        ASSERT_GE(sans, 0) << PDF_get_errmsg(p);
        // A later load of the same name keeps the first answer about embedding.
        EXPECT_EQ(PDF_load_font(p, "DejaVu Sans", 0, "host", "embedding false"), sans);
        PDF_setfont(p, sans, 14);
        PDF_fit_textline(p, (latin + " " + greek + " " + cyrillic).c_str(), 0, 40, 780, "");
        if (!cjkFont.empty()) {
            PDF_setfont(p, PDF_load_font(p, cjkFont.c_str(), 0, "host", "embedding=true"), 14);
            PDF_fit_textline(p, cjk.c_str(), 0, 40, 740, "");
        }
        PDF_setfont(p, PDF_load_font(p, "Liberation Serif,Bold", 0, "host", ""), 14);
        PDF_fit_textline(p, "plain end", 0, 40, 700, "");
        // Outside WinAnsi: drawn from an embedded subset of the same face, never as "?".
        PDF_fit_textline(p, "plain \u0104 end", 0, 40, 680, "");
        PDF_setfont(p, PDF_load_font(p, "Helvetica", 0, "host", "embedding false"), 14);
        // 9 is exactly the length of "Helvetica", so the whole word is drawn; the check below that
        // "Helvetica?" is absent confirms nothing follows it.
        PDF_fit_textline(p, "Helvetica", 9, 40, 660, "");  // the length cuts the text
        PDF_setfont(p, PDF_load_font(p, "Courier", 0, "host", "embedding true"), 14);
        PDF_fit_textline(p, "Courier", 0, 40, 620, "");
    });
    RunTool("qpdf --check", file);

    std::vector<FontRow> fonts = ListPdfFonts(file);
    // Without CJK there are 5 rows: the DejaVu Sans subset, Liberation Serif Bold twice (whole
    // with WinAnsi, and a subset for the character outside WinAnsi), Helvetica and the Courier
    // twin. The CJK face makes 6.
    ASSERT_EQ(fonts.size(), cjkFont.empty() ? 5u : 6u);
    // Matching is on a substring because subset names carry a tag before the face name. Returns
    // the first matching row, or an empty row after recording a failure.
    auto find = [&](const std::string& part) {
        for (const FontRow& row : fonts)
            if (row.name.find(part) != std::string::npos) return row;
        ADD_FAILURE() << "no font " << part;
        return FontRow{};
    };
    const FontRow sans = find("DejaVuSans");
    EXPECT_EQ(sans.type, "CID TrueType");
    EXPECT_EQ(sans.encoding, "Identity-H");
    EXPECT_TRUE(sans.embedded && sans.subset);
    for (const FontRow& serif : fonts) {
        if (serif.name.find("LiberationSerif-Bold") == std::string::npos) continue;
        // Only the whole WinAnsi font keeps the bare name, since a subset's name has a tag prefix.
        // A non-exact match is therefore the Identity-H subset.
        const bool subset = serif.name != "LiberationSerif-Bold";
        EXPECT_EQ(serif.type, subset ? "CID TrueType" : "TrueType");
        EXPECT_EQ(serif.encoding, subset ? "Identity-H" : "WinAnsi");
        EXPECT_EQ(serif.embedded, subset);
    }
    const FontRow helvetica = find("Helvetica");
    EXPECT_EQ(helvetica.type, "Type 1");
    EXPECT_FALSE(helvetica.embedded);
    const FontRow courier = find("LiberationMono");  // the metric twin, embedded
    EXPECT_TRUE(courier.embedded && courier.subset);

    const std::string text = ExtractText(file);
    EXPECT_NE(text.find(latin + " " + greek + " " + cyrillic), std::string::npos) << text;
    if (!cjkFont.empty()) EXPECT_NE(text.find(cjk), std::string::npos) << text;
    EXPECT_NE(text.find("plain end"), std::string::npos) << text;
    EXPECT_NE(text.find("plain \u0104 end"), std::string::npos) << text;
    EXPECT_NE(text.find("Helvetica"), std::string::npos);
    EXPECT_EQ(text.find("Helvetica?"), std::string::npos);
}

TEST(FontCallsTest, WholeFontsWithoutSubsettingAndUnknownNames)
{
    TempDir dir;
    const auto whole = WritePage(
        dir, "whole.pdf",
        [](PDF* p) {
            PDF_setfont(p, PDF_load_font(p, "DejaVu Sans", 0, "host", "embedding"), 12);
            PDF_fit_textline(p, "Header", 0, 40, 800, "");
        },
        [](PDF* p) { PDF_set_parameter(p, "autosubsetting", "false"); });
    const std::vector<FontRow> fonts = ListPdfFonts(whole);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_TRUE(fonts[0].embedded);
    EXPECT_FALSE(fonts[0].subset);
    // More than 300000 bytes means the whole face went in, not just the glyphs of "Header".
    EXPECT_GT(std::filesystem::file_size(whole), 300000u) << "the whole DejaVu Sans is embedded";

    PdfObject p;
    ASSERT_EQ(PDF_begin_document(p, "", 0, ""), 1);
    PDF_begin_page(p, 595, 842);
    // With fontwarning false, an unknown font gives -1 and sets the error number instead of
    // throwing. Turning it back on makes the same call throw.
    PDF_set_parameter(p, "fontwarning", "false");
    EXPECT_EQ(PDF_load_font(p, "No Such Family", 0, "host", ""), -1);
    EXPECT_EQ(PDF_get_errnum(p), pdf::kFontNotFound);
    EXPECT_EQ(PDF_load_font(p, "dejavu sans", 0, "host", ""), -1) << "family names match exactly";
    EXPECT_THROW(PDF_load_font(p, "DejaVu Sans", 0, "host", "subset true"), PdfLibError) << "unknown option";
    // Drawing with no font set throws even while font warnings are off.
    EXPECT_THROW(PDF_fit_textline(p, "no font set", 0, 0, 0, ""), PdfLibError);
    PDF_set_parameter(p, "fontwarning", "true");
    EXPECT_THROW(PDF_load_font(p, "No Such Family", 0, "host", ""), PdfLibError);
}

TEST(FontCallsTest, OneEmbeddedHeaderLineAddsLittle)
{
    TempDir dir;
    const auto blank = WritePage(dir, "blank.pdf", [](PDF*) {});
    const auto header = WritePage(dir, "header.pdf", [](PDF* p) {
        PDF_setfont(p, PDF_load_font(p, "DejaVu Sans", 0, "host", "embedding true"), 12);
        PDF_fit_textline(p, "Quarterly report — page 1 of 12, built 03/14/2026 10:42:07", 0, 0, 800,
                         "boxsize {583 38} position {50 50} fitmethod clip");
    });
    // Subtracting the blank page leaves only the font and text cost, which must stay under 30 KiB
    // (30720 bytes).
    EXPECT_LT(std::filesystem::file_size(header) - std::filesystem::file_size(blank), 30u * 1024);
}

TEST(FontCallsTest, LinesArePlacedInTheirBoxAndFollowTheTransformation)
{
    TempDir dir;
    const auto file = WritePage(dir, "placed.pdf", [](PDF* p) {
        PDF_setfont(p, PDF_load_font(p, "Liberation Sans", 0, "host", ""), 10);
        // Centred in a 100 x 200 box whose lower left corner is (100, 600): meet scales
        // it up to the box's width.
        PDF_fit_textline(p, "centred", 0, 100, 600, "boxsize {100 200} position {50 50} fitmethod meet");
        // Right-aligned at (500, 600) without a box.
        PDF_fit_textline(p, "right", 0, 500, 600, "position {100 0}");
        PDF_save(p);
        PDF_translate(p, 300, 200);
        PDF_rotate(p, 90);
        PDF_fit_textline(p, "turned", 0, 0, 0, "");
        PDF_restore(p);
        PDF_fit_textline(p, "after", 0, 100, 100, "");
    });
    std::map<std::string, pdf::test::WordBox> words;
    // Words are keyed by their text, so a repeated word would collapse into one entry. The size
    // check of 4 confirms each word appears once.
    for (const auto& word : ListWords(file)) words[word.text] = word;
    ASSERT_EQ(words.size(), 4u);
    const auto& centred = words["centred"];
    EXPECT_NEAR(centred.xMin, 100, 1);
    EXPECT_NEAR(centred.xMax, 200, 1);
    EXPECT_NEAR((centred.yMin + centred.yMax) / 2, 842 - 700, 8);
    EXPECT_NEAR(words["right"].xMax, 500, 1);
    // pdftotext's y grows downward, so the baseline at y 600 becomes 842 - 600 = 242.
    EXPECT_NEAR(words["right"].yMax, 842 - 600, 4);
    // Turned a quarter left about (300, 200): the line runs upwards from there.
    const auto& turned = words["turned"];
    // The text runs up the page, so its box is taller than it is wide. The baseline sits at x 300
    // and the glyphs extend to the left of it, so xMax is about 300 and the lowest point gives 842
    // - 200.
    EXPECT_LT(turned.xMax - turned.xMin, turned.yMax - turned.yMin);
    EXPECT_NEAR(turned.yMax, 842 - 200, 2);
    EXPECT_NEAR(turned.xMax, 300, 4);
    EXPECT_NEAR(words["after"].xMin, 100, 1) << "restore ends the transformation";
}

TEST(FontCallsTest, DecorationLinesAreDrawnInTheTextColour)
{
    TempDir dir;
    const auto file = WritePage(dir, "lines.pdf", [](PDF* p) {
        PDF_setfont(p, PDF_load_font(p, "Liberation Sans", 0, "host", ""), 40);
        // Only the fill colour is set; the underline and strikeout lines are expected in this same
        // red.
        PDF_setcolor(p, "fill", "rgb", 1, 0, 0, 0);
        PDF_fit_textline(p, "xxxxxxxx", 0, 100, 400, "underline true textrendering 3");
        PDF_fit_textline(p, "xxxxxxxx", 0, 100, 200, "strikeout textrendering 0");
    });
    // At 72 dpi one pixel is one point. The probe points are PDF coordinates: 396 is 4 points
    // below the baseline at 400, and 412 is inside where the glyphs would be.
    const Raster raster = Render(file.string(), 1, 72);
    // Invisible text (mode 3) still gets its underline, a little below the baseline.
    EXPECT_TRUE(Near(raster.atPoint(150, 396), Rgb{255, 0, 0})) << Describe(raster.atPoint(150, 396));
    EXPECT_TRUE(Near(raster.atPoint(150, 412), Rgb{255, 255, 255})) << "no visible glyphs";
    // Struck-out filled text: red through the middle of the x height.
    EXPECT_TRUE(Near(raster.atPoint(150, 200 + 0.26 * 40), Rgb{255, 0, 0}));
}

TEST(FontCallsTest, LinksTakeTheBorderAndFollowTranslateAndRotateInUserCoordinates)
{
    TempDir dir;
    const auto file = WritePage(dir, "links.pdf", [](PDF* p) {
        // This link is added before any border call, so it shows the defaults checked below:
        // solid, width 1, black.
        PDF_add_weblink(p, 10, 20, 110, 40, "https://example.org/plain");
        PDF_set_border_color(p, 1, 0, 0);
        PDF_set_border_style(p, "dashed", 0);
        // These border settings apply only to links added after them.
        PDF_set_border_dash(p, 1, 1);
        PDF_save(p);
        PDF_translate(p, 100, 200);
        PDF_rotate(p, 90);
        // While usercoordinates is off, the rectangle is written as page coordinates and ignores
        // the translate and rotate.
        PDF_add_weblink(p, 0, 0, 50, 10, "https://example.org/page-coordinates");
        PDF_set_parameter(p, "usercoordinates", "true");
        // In user coordinates, rotating (0,0) and (50,10) by 90 degrees gives (0,0) and (-10,50).
        // Translating by (100,200) gives (100,200) and (90,250), so the normalised rectangle is
        // [90 200 100 250].
        PDF_add_weblink(p, 0, 0, 50, 10, "https://example.org/turned");
        PDF_restore(p);
        // After restore the transformation is the identity again, so the rectangle stays 0 0 50 10
        // even though usercoordinates is still on.
        PDF_add_weblink(p, 0, 0, 50, 10, "https://example.org/restored");
    });
    RunTool("qpdf --check", file);
    std::map<std::string, pdf::test::LinkRecord> links;
    for (const auto& link : ReadLinks(file)) links[link.uri.substr(std::string("u:https://example.org/").size())] = link;
    ASSERT_EQ(links.size(), 4u);
    const struct {
        const char* uri;
        std::vector<double> rect;
    } expected[] = {
        {"plain", {10, 20, 110, 40}},
        {"page-coordinates", {0, 0, 50, 10}},
        {"turned", {90, 200, 100, 250}},
        {"restored", {0, 0, 50, 10}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.uri);
        const auto& link = links[e.uri];
        ASSERT_EQ(link.rect.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(link.rect[i], e.rect[i], 0.001);
    }
    EXPECT_EQ(links["plain"].style, "/S");
    EXPECT_EQ(links["plain"].width, 1);
    EXPECT_EQ(links["plain"].color, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(links["turned"].style, "/D");
    EXPECT_EQ(links["turned"].width, 0);
    EXPECT_EQ(links["turned"].dash, (std::vector<double>{1, 1}));
    EXPECT_EQ(links["turned"].color, (std::vector<double>{1, 0, 0}));

    PdfObject p;
    // A fresh object with no document open. Each call throws: "dotted" is not a known style,
    // colour 2 is out of the 0 to 1 range, a dash length of -1 is negative, and a link needs a
    // page.
    EXPECT_THROW(PDF_set_border_style(p, "dotted", 1), PdfLibError);
    EXPECT_THROW(PDF_set_border_color(p, 2, 0, 0), PdfLibError);
    EXPECT_THROW(PDF_set_border_dash(p, -1, 1), PdfLibError);
    EXPECT_THROW(PDF_add_weblink(p, 0, 0, 1, 1, "https://example.org"), PdfLibError) << "no page";
}

}  // namespace
}  // namespace velmora::test
