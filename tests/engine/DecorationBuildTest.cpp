// Headers, footers and watermarks in whole builds, read back with poppler and qpdf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include "BuildRunFixture.h"
#include "engine/RunTexts.h"
#include "fixtures/Fixtures.h"

namespace velmora {
namespace {

using namespace test;
namespace fs = std::filesystem;

std::string TopText(const fs::path& pdf, int page, double height);

// A header's text in one script, as typed.
struct HeaderScript {
    const char* script;
    std::string text;
};

class DecorationBuild : public BuildRun {
protected:
    // Runs the build and checks that it completed and wrote `pdf` soundly.
    void RunAndCheck(const fs::path& pdf)
    {
        ASSERT_TRUE(Run());
        ASSERT_EQ(LastMessage(), texts::kBuildComplete) << Messages();
        ASSERT_TRUE(fs::exists(pdf)) << Messages();
        EXPECT_TRUE(QpdfCheckPasses(pdf)) << pdf;
    }

    // Builds a.pdf again with a 24-point black header in `font`.
    void BuildBlackHeader(const char* font, const char* text)
    {
        Areas([&](HeaderFooterValues& v) {
            v.header.textContent = wxString::FromUTF8(text);
            v.header.fontName = font;
            v.header.textSize = 14;  // 24 points
            v.header.colour = MakeColour(0, 0, 0);
        });
        build.view.Reset();
        fs::remove(dir / "a.pdf");
        RunAndCheck(dir / "a.pdf");
    }

    // For fonts embedded and not, a.pdf built again with each script's text as its
    // header in the default header font (Helvetica-Bold, a font that is not embedded
    // unless the font page says so) at 12 points, and read back as typed; `check` reads
    // what else the test wants of it (`how` names the case).
    void BuildEachHeader(const std::vector<HeaderScript>& scripts,
                         const std::function<void(const HeaderScript&, bool embedded, const std::string& how)>& check)
    {
        Image("a.png");
        for (const int embed : {0, 1}) {
            Change(pages.GetFontOptionsPage(), [&](FontEmbedValues& v) {
                v.embeddingOn = embed;
                v.embeddingMode = 1;
            });
            for (const HeaderScript& c : scripts) {
                Areas([&](HeaderFooterValues& v) {
                    v.header.textContent = wxString::FromUTF8(c.text);
                    v.header.textSize = 8;  // 12 points
                });
                build.view.Reset();
                fs::remove(dir / "a.pdf");
                RunAndCheck(dir / "a.pdf");
                const std::string how = std::string(c.script) + (embed ? ", embedded" : ", not embedded");
                EXPECT_EQ(TopText(dir / "a.pdf", 1, 0.05 * 792), c.text) << how;
                check(c, embed != 0, how);
            }
        }
    }
};

// The words of a page that lie in a band between two heights (points from the top).
std::string TextBetween(const fs::path& pdf, int page, double top, double bottom)
{
    std::string text;
    for (const PdfWord& word : PdfWords(pdf, page))
        if (word.yMin >= top && word.yMax <= bottom)
            text += (text.empty() ? "" : " ") + word.text;
    return text;
}

TEST_F(DecorationBuild, HeaderAndFooterMacrosOnEverySheet)
{
    AllToOne();
    Image("a.jpg");
    Image("b.png");
    Image("scan.jpg");
    Areas([](HeaderFooterValues& v) {
        v.header.textContent = "Page #[PageNumber] of #[FileName] 100% #[Foo]";
        v.header.textSize = 8;  // 12 points
        v.footer.textContent = "#[BuildDate] #[BuildTime]";
        v.footer.textSize = 8;
    });
    const fs::path book = dir / "book.pdf";
    RunAndCheck(book);
    ASSERT_EQ(PdfPageCount(book), 3);
    // Letter: the header line sits in the top 5% of the page, the footer in the bottom 6%.
    EXPECT_EQ(TextBetween(book, 1, 0, 0.05 * 792), "Page 1 of a.jpg 100% #[Foo]");
    EXPECT_EQ(TextBetween(book, 3, 0, 0.05 * 792), "Page 3 of scan.jpg 100% #[Foo]");
    EXPECT_TRUE(std::regex_match(TextBetween(book, 2, 0.94 * 792, 792),
                                 std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")))
        << TextBetween(book, 2, 0.94 * 792, 792);
}

TEST_F(DecorationBuild, SectionModeGivesEachCellItsOwnHeaderPageModeOneForTheSheet)
{
    // Four pages per sheet on Letter: a 2 x 2 grid of 299.88 x 386.16 cells, 12 and 15
    // points apart. Eight sources make two sheets.
    AllToOne();
    Change(pages.GetPageOptionsPage(), [](PageOptionsValues& v) { v.pagesPerSheetIndex = 3; });
    for (char name = 'a'; name <= 'h'; ++name)
        Image(std::string(1, name) + ".png");
    Areas([](HeaderFooterValues& v) {
        v.header.textContent = "H#[PageNumber]";
        v.header.position = 0;
        v.header.fitMode = 1;
        v.header.textSize = 8;
        v.footer.textContent = "F#[PageNumber]";
        v.footer.position = 2;
        v.footer.fitMode = 0;
        v.footer.textSize = 8;
    });
    const fs::path book = dir / "book.pdf";
    RunAndCheck(book);
    ASSERT_EQ(PdfPageCount(book), 2);

    std::vector<std::pair<int, int>> headers;  // left and top of each header, rounded
    std::set<std::pair<int, int>> footers;
    for (const PdfWord& word : PdfWords(book, 2)) {
        if (word.text == "H2")
            headers.emplace_back(std::lround(word.xMin), std::lround(word.yMin));
        else if (word.text == "F2")
            footers.emplace((std::lround(word.xMax)), std::lround(word.yMax));
        else
            ADD_FAILURE() << "unexpected word " << word.text;
    }
    // Cells' tops from the page top: 0 and 401.16; the header is in each cell's top 5%.
    std::sort(headers.begin(), headers.end());
    ASSERT_EQ(headers.size(), 4u);
    EXPECT_EQ(headers[0].first, 0);
    EXPECT_EQ(headers[2].first, 312);
    for (const auto& [left, top] : headers)
        EXPECT_TRUE((top >= 0 && top < 20) || (top >= 401 && top < 421)) << top;
    EXPECT_NE(headers[0].second, headers[1].second);
    // The page's footer, right-aligned in its 0.98 W box, drawn once per source page at one place.
    ASSERT_EQ(footers.size(), 1u);
    EXPECT_NEAR(footers.begin()->first, 0.98 * 612, 1.5);
}

TEST_F(DecorationBuild, OneToOneCountsThePagesOfEachOutputFromOne)
{
    for (const char* name : {"a.pdf", "b.pdf"}) {
        PdfOptions options;
        options.pages = 3;
        options.labelPrefix = "";
        WritePdf((dir / name).string(), options);
        build.source.Add(dir / name);
    }
    AutomaticSize();
    Areas([](HeaderFooterValues& v) {
        v.header.textContent = "#[FileName]:#[PageNumber]";
        v.header.textSize = 8;
    });
    RunAndCheck(dir / "b (1).pdf");
    for (const std::string name : {"a", "b"}) {
        const fs::path out = dir / (name + " (1).pdf");
        ASSERT_EQ(PdfPageCount(out), 3) << Messages();
        for (int page = 1; page <= 3; ++page)
            EXPECT_EQ(TextBetween(out, page, 0, 0.05 * 842), name + ".pdf:" + std::to_string(page));
    }
}

TEST_F(DecorationBuild, AutomaticPagesPlaceDecorationsOnEachPagesOwnSize)
{
    AutomaticSize();
    AllToOne();
    Image("small.png", 200, 100);
    Image("large.png", 400, 300);
    const fs::path bar = dir / "bar.png";
    MakeImage(bar, 50, 10, "#0000ff");
    Areas([&](HeaderFooterValues& v) {
        v.header.textContent = "Top";
        v.header.position = 2;
        v.header.textSize = 1;  // 5 points
        v.footer.type = 1;
        v.footer.imageContent = Wx(bar);
        v.footer.imageFitOption = 1;  // stretched over the whole footer box
    });
    const fs::path book = dir / "book.pdf";
    RunAndCheck(book);
    ASSERT_EQ(PdfPageCount(book), 2);
    for (int page = 1; page <= 2; ++page) {
        const PageBox size = PdfPageSize(book, page);
        const auto words = PdfWords(book, page);
        ASSERT_EQ(words.size(), 1u);
        EXPECT_NEAR(words[0].xMax, 0.98 * size.width, 1);
        EXPECT_LT((words[0].yMin + words[0].yMax) / 2, 0.05 * size.height);
        // The footer image covers the bottom tenth of the page from side to side.
        const int w = static_cast<int>(size.width);
        const int strip = static_cast<int>(0.1 * size.height) - 2;
        EXPECT_EQ(CountPixels(book, page, 0, static_cast<int>(size.height) - strip, w, strip, "#0000ff"), w * strip);
    }
}

// Whether `pdffonts` lists a font whose name (after any subset tag) is `name`, and
// whether it is embedded: "embedded", "not embedded" or "missing".
std::string FontState(const std::vector<PdfFontRow>& fonts, const std::string& name)
{
    for (const PdfFontRow& font : fonts) {
        const auto plus = font.name.find('+');
        if ((plus == std::string::npos ? font.name : font.name.substr(plus + 1)) == name)
            return font.embedded ? "embedded" : "not embedded";
    }
    return "missing";
}

TEST_F(DecorationBuild, FontsAreEmbeddedAsTheFontPageSays)
{
    struct FontCase {
        int embed, mode, subset;
        std::vector<wxString> selected;
        const char* header;   // DejaVu Serif
        const char* footer;   // DejaVu Sans
        const char* fallback; // the watermark's unknown font
        bool subsetTag;       // embedded header font named "ABCDEF+..."
    };
    const FontCase cases[] = {
        {0, 1, 1, {"DejaVu Serif"}, "not embedded", "not embedded", "not embedded", false},
        {1, 0, 1, {"DejaVu Serif", "Nimbus Roman"}, "embedded", "not embedded", "not embedded", true},
        {1, 1, 1, {}, "embedded", "embedded", "embedded", true},
        {1, 1, 0, {}, "embedded", "embedded", "embedded", false},
    };
    Image("a.png");
    Areas([](HeaderFooterValues& v) {
        v.header.textContent = "Head";
        v.header.fontName = "DejaVu Serif";
        v.footer.textContent = "Foot";
        v.footer.fontName = "DejaVu Sans";
    });
    Watermark([](WatermarkValues& v) {
        v.textContent = "Mark";
        v.fontName = "No Such Font Family";
    });
    for (const FontCase& c : cases) {
        Change(pages.GetFontOptionsPage(), [&](FontEmbedValues& v) {
            v.embeddingOn = c.embed;
            v.embeddingMode = c.mode;
            v.subsettingOn = c.subset;
            v.selectedFonts = c.selected;
        });
        build.view.Reset();
        fs::remove(dir / "a.pdf");
        RunAndCheck(dir / "a.pdf");
        const auto fonts = PdfFonts(dir / "a.pdf");
        EXPECT_EQ(FontState(fonts, "DejaVuSerif"), c.header);
        EXPECT_EQ(FontState(fonts, "DejaVuSans"), c.footer);
        // An unknown font falls back to Helvetica-Bold (embedded as its installed face).
        EXPECT_NE(FontState(fonts, c.embed && c.mode == 1 ? "LiberationSans-Bold" : "Helvetica-Bold"), "missing");
        EXPECT_EQ(fonts.size(), 3u);
        for (const PdfFontRow& font : fonts)
            if (font.name.find("DejaVuSerif") != std::string::npos)
                EXPECT_EQ(font.name.find('+') == 6, c.subsetTag) << font.name;
        EXPECT_EQ(PdfPageText(dir / "a.pdf", 1), "Head Mark Foot");
    }
}

// The page contents as qpdf writes them uncompressed.
std::string Contents(const fs::path& pdf)
{
    return RunCommand("qpdf --qdf --object-streams=disable " + ShellQuote(pdf.string()) + " - 2>/dev/null");
}

TEST_F(DecorationBuild, TextColoursAndRenderModes)
{
    Image("a.png", 40, 30, "white");
    Areas([](HeaderFooterValues& v) {
        v.header.textContent = "HH";
        v.header.textSize = 19;  // 72 points, clipped to the header box
        v.header.colour = MakeColour(255, 0, 0);
        v.footer.textContent = "hidden";
        v.footer.textSize = 12;
        v.footer.colour = MakeColour(0, 0, 255);
        v.footer.renderMode = 3;
    });
    Watermark([](WatermarkValues& v) {
        v.textContent = "WWWW";
        v.textColour = MakeColour(0, 255, 0);
        v.textRotation = 90;
        v.renderMode = 1;
        v.textWebLink = "https://example.org/mark";
    });
    const fs::path pdf = dir / "a.pdf";
    RunAndCheck(pdf);

    EXPECT_GT(CountPixels(pdf, 1, 0, 0, 612, 40, "#ff0000"), 300);
    EXPECT_EQ(TextBetween(pdf, 1, 0.9 * 792, 792), "hidden");
    EXPECT_EQ(CountPixels(pdf, 1, 0, 700, 612, 92, "#0000ff"), 0);
    const std::string contents = Contents(pdf);
    EXPECT_NE(contents.find("0 1 0 rg"), std::string::npos);
    EXPECT_NE(contents.find("1 Tr"), std::string::npos);  // the watermark's outline
    EXPECT_NE(contents.find("0 1 0 RG"), std::string::npos);  // ... in the chosen colour
    EXPECT_GT(CountPixels(pdf, 1, 0, 0, 612, 792, "#00ff00"), 0);
    EXPECT_NE(contents.find("3 Tr"), std::string::npos);  // the invisible footer

    // Centre anchor on Letter: cell 187.68 x 200.64 at (199.68, 215.64); the text box
    // (187.68 x 66.88) stands on its end, turned about the middle of its bottom edge.
    const double aw = (612 - 0.08 * 612) / 3, ah = (792 - 0.24 * 792) / 3;
    const double anchorX = 199.68 + 0.02 * 612, anchorY = 215.64 + 0.1 * 792 + 0.45 * ah;
    const double r = 90 * 0.017444445;
    const double originX = anchorX + (1 + std::cos(r)) * aw / 2, originY = anchorY - std::sin(r) * aw / 2;
    const auto links = PdfLinks(pdf);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].uri, "https://example.org/mark");
    EXPECT_NEAR(links[0].llx, originX - ah / 3, 0.05);
    EXPECT_NEAR(links[0].lly, originY, 0.05);
    EXPECT_NEAR(links[0].urx, originX, 0.05);
    EXPECT_NEAR(links[0].ury, originY + aw, 0.05);
    int marks = 0;
    for (const PdfWord& word : PdfWords(pdf, 1)) {
        if (word.text != "WWWW")
            continue;
        ++marks;
        EXPECT_GT(word.yMax - word.yMin, word.xMax - word.xMin);  // it reads upward
        EXPECT_NEAR((word.yMin + word.yMax) / 2, 792 - (originY + aw / 2), 3);
        EXPECT_GT(word.xMin, originX - ah / 3 - 1);
        EXPECT_LT(word.xMax, originX + 1);
    }
    EXPECT_EQ(marks, 1);
}

TEST_F(DecorationBuild, ImageHeaderAndWatermarkWithTheirLinks)
{
    Image("a.png", 40, 30, "white");
    const fs::path red = dir / "red.png", blue = dir / "blue.png";
    MakeImage(red, 60, 20, "#ff0000");
    MakeImage(blue, 40, 30, "#0000ff");
    Areas([&](HeaderFooterValues& v) {
        v.header.type = 1;
        v.header.imageContent = Wx(red);
        v.header.imageFitOption = 1;  // stretched over the whole header box
        v.header.webLink = "https://example.org/head";
        v.footer.webLink = "https://example.org/foot";  // a text footer without a text
    });
    Watermark([&](WatermarkValues& v) {
        v.type = 1;
        v.horizontalPosition = 2;
        v.verticalPosition = 2;
        v.imageContent = Wx(blue);
        v.imageWebLink = "https://example.org/mark";
        v.textContent = "not drawn";
    });
    const fs::path pdf = dir / "a.pdf";
    RunAndCheck(pdf);

    EXPECT_EQ(PdfPageText(pdf, 1), "");
    EXPECT_EQ(CountPixels(pdf, 1, 0, 0, 612, 79, "#ff0000"), 612 * 79);
    // Bottom right anchor cell: (399.36, 0) + (12.24, 79.2), 187.68 x 200.64; the
    // image meets it at its full width and stands in its middle.
    EXPECT_EQ(PixelAt(pdf, 1, 505, 792 - 180), "#0000ff");
    EXPECT_EQ(CountPixels(pdf, 1, 413, 792 - 248, 185, 136, "#0000ff"), 185 * 136);
    EXPECT_EQ(PixelAt(pdf, 1, 505, 792 - 100), "#ffffff");

    auto links = PdfLinks(pdf);
    ASSERT_EQ(links.size(), 3u);
    std::sort(links.begin(), links.end(), [](const PdfLink& a, const PdfLink& b) { return a.uri < b.uri; });
    const double aw = (612 - 0.08 * 612) / 3, ah = (792 - 0.24 * 792) / 3;
    const struct {
        const char* uri;
        double llx, lly, urx, ury;
    } expected[] = {
        {"https://example.org/foot", 0, 0, 612, 0.06 * 792},
        {"https://example.org/head", 0, 0.9 * 792, 612, 792},
        {"https://example.org/mark", 411.6, 79.2, 411.6 + aw, 79.2 + ah},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(links[i].uri, expected[i].uri);
        EXPECT_NEAR(links[i].llx, expected[i].llx, 0.05) << expected[i].uri;
        EXPECT_NEAR(links[i].lly, expected[i].lly, 0.05) << expected[i].uri;
        EXPECT_NEAR(links[i].urx, expected[i].urx, 0.05) << expected[i].uri;
        EXPECT_NEAR(links[i].ury, expected[i].ury, 0.05) << expected[i].uri;
    }
}

// The text pdftotext reads in the top `height` points of a page, in reading order,
// without the bidi embedding marks (U+202A to U+202E) it puts around runs against the
// page's main direction.
std::string TopText(const fs::path& pdf, int page, double height)
{
    const std::string p = std::to_string(page);
    std::string text = RunCommand("pdftotext -r 72 -x 0 -y 0 -W 10000 -H " + std::to_string(static_cast<int>(height)) +
                                  " -f " + p + " -l " + p + " " + ShellQuote(pdf.string()) + " - 2>&1");
    for (const char* mark : {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E"})
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.erase(at, 3);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

TEST_F(DecorationBuild, HeadersInEveryScriptAreShapedAndGivenBackAsTyped)
{
    BuildEachHeader({
        {"Latin", "fine AVATAR office"},
        {"Cyrillic", "Привет, мир"},
        {"Greek", "Καλημέρα κόσμε"},
        {"Chinese", "中文页眉"},
        {"Japanese", "日本語のテキスト"},
        {"Korean", "한국어 머리글"},
        {"Arabic", "مرحبا بالعالم"},
        {"Hebrew", "שָׁלוֹם עולם"},
        // pdftotext takes a page's main direction from the letters most of its text is
        // written in, so the mixed line has more Arabic letters than Latin ones.
        {"Arabic, Latin, digits", "تقرير الشهر السنوي report 2026"},
        {"Devanagari", "हिन्दी पृष्ठ शीर्षक"},
    }, [&](const HeaderScript& c, bool embedded, const std::string& how) {
        // Only Latin text stays in the plain Helvetica-Bold when fonts are not
        // embedded; any other text is drawn from embedded subsets.
        const bool plain = !embedded && std::string(c.script) == "Latin";
        for (const PdfFontRow& font : PdfFonts(dir / "a.pdf")) {
            EXPECT_EQ(font.embedded, !plain) << how << ": " << font.name;
            EXPECT_EQ(font.name.find('+') == 6, !plain) << how << ": " << font.name;
        }
    });

    // A file name is shaped like the rest of the line.
    AllToOne();
    for (const char* name : {"Отчёт.png", "报告.png", "क्षेत्र.png"})
        Image(name);
    Areas([](HeaderFooterValues& v) { v.header.textContent = "#[FileName]"; });
    build.view.Reset();
    RunAndCheck(dir / "book.pdf");
    EXPECT_EQ(TopText(dir / "book.pdf", 2, 0.05 * 792), "Отчёт.png");
    EXPECT_EQ(TopText(dir / "book.pdf", 3, 0.05 * 792), "报告.png");
    EXPECT_EQ(TopText(dir / "book.pdf", 4, 0.05 * 792), "क्षेत्र.png");
}

// A machine whose fontconfig finds only DejaVu (no Liberation, no URW): fontconfig is
// made to read a configuration of its own for the test's lifetime, with the machine's
// own substitution rules, as on a desktop where the metric faces are not installed.
class OnlyDejaVu {
public:
    explicit OnlyDejaVu(const fs::path& folder)
    {
        const fs::path file = folder / "fonts.conf";
        std::ofstream(file) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            << "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>"
                            << (folder / "fc-cache").string() << "</cachedir>"
                            << "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include></fontconfig>\n";
        if (const char* old = std::getenv("FONTCONFIG_FILE"))
            old_ = old;
        setenv("FONTCONFIG_FILE", file.c_str(), 1);
        reloaded_ = FcInitReinitialize();
    }
    ~OnlyDejaVu()
    {
        if (old_)
            setenv("FONTCONFIG_FILE", old_->c_str(), 1);
        else
            unsetenv("FONTCONFIG_FILE");
        FcInitReinitialize();
    }
    bool Reloaded() const { return reloaded_; }

private:
    std::optional<std::string> old_;
    bool reloaded_ = false;
};

TEST_F(DecorationBuild, AStandardFontWhoseFaceIsMissingIsDrawnInTheNearestFaceThere)
{
    OnlyDejaVu fonts(dir.path());
    ASSERT_TRUE(fonts.Reloaded());
    ASSERT_EQ(RunCommand("fc-list 'Liberation Sans' family"), "") << "the private configuration finds Liberation";
    BuildEachHeader({{"Latin", "Quarterly report"}, {"Arabic", "مرحبا بالعالم"}},
                    [&](const HeaderScript& c, bool, const std::string& how) {
        const std::string mupdf =
            RunCommand("mutool draw -q -F txt -o - " + ShellQuote((dir / "a.pdf").string()) + " 1 2>/dev/null");
        EXPECT_NE(mupdf.find(c.text), std::string::npos) << how << ": " << mupdf;
        // The PDF names the face it embedded, not the standard font it stands for.
        const auto written = PdfFonts(dir / "a.pdf");
        ASSERT_FALSE(written.empty()) << how;
        for (const PdfFontRow& font : written) {
            EXPECT_TRUE(font.embedded) << how << ": " << font.name;
            EXPECT_EQ(font.name.find("Helvetica"), std::string::npos) << how << ": " << font.name;
        }
        // A sans bold for Helvetica-Bold.
        EXPECT_TRUE(std::any_of(written.begin(), written.end(), [](const PdfFontRow& font) {
            return font.name.ends_with("+DejaVuSans-Bold");
        })) << how;
    });
}

// The text in another shaping engine's drawing, at the header's size. pango-view reads
// its command line in the locale's encoding and refuses non-ASCII text where none is set
// (a minimal system, a container): it gets a UTF-8 locale of its own.
void DrawWithPango(const std::string& options, const char* font, const char* text, const fs::path& output)
{
    RunCommand("LC_ALL=C.UTF-8 pango-view -q --dpi=72 --margin=20 " + options + " --font=" +
               ShellQuote(std::string(font) + " 24") + " --text=" + ShellQuote(text) + " -o " +
               ShellQuote(output.string()));
}

// How wide the ink of a text is (rightmost minus leftmost dark column, in points) in a
// band of a PDF page, from a 144 dpi render.
double InkWidth(const fs::path& pdf, int page, double top, double height)
{
    const std::string p = std::to_string(page);
    const std::string pgm = RunCommand("pdftoppm -gray -r 144 -f " + p + " -l " + p + " -y " +
                                       std::to_string(static_cast<int>(top * 2)) + " -H " +
                                       std::to_string(static_cast<int>(height * 2)) + " " + ShellQuote(pdf.string()));
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, rows = 0, maximum = 0;
    in >> magic >> width >> rows >> maximum;
    in.get();
    int left = width, right = -1;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
            if (in.get() < 128)
                left = std::min(left, x), right = std::max(right, x);
    return right < left ? 0 : (right - left + 1) / 2.0;
}

TEST_F(DecorationBuild, ShapedHeadersAreAsWideAsAnotherShapingEngineDrawsThem)
{
    // Joined Arabic letters and Devanagari conjuncts are narrower than the letters one
    // by one; pango (HarfBuzz under its own layout code) draws the reference.
    const struct {
        const char* font;
        const char* text;
    } cases[] = {
        {"DejaVu Sans", "مرحبا بالعالم العربي"},
        {"Lohit Devanagari", "हिन्दी पृष्ठ शीर्षक क्षत्रिय"},
    };
    Image("a.png", 40, 30, "white");
    for (const auto& c : cases) {
        BuildBlackHeader(c.font, c.text);
        const double drawn = InkWidth(dir / "a.pdf", 1, 0, 0.06 * 792);

        const fs::path reference = dir / "reference.pdf";
        DrawWithPango("", c.font, c.text, reference);
        const double expected = InkWidth(reference, 1, 0, PdfPageSize(reference, 1).height);
        ASSERT_GT(expected, 50) << c.font;
        EXPECT_NEAR(drawn / expected, 1.0, 0.03) << c.font << ": " << drawn << " against " << expected;
    }
}

// A grey render of a PDF page (0 black to 255 white) cut down to its ink: the box of
// the pixels darker than mid-grey.
struct Ink {
    int width = 0, height = 0;
    std::vector<int> pixels;
    int at(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 255 : pixels[y * width + x]; }
};

Ink InkOf(const fs::path& pdf, double height)
{
    const std::string pgm = RunCommand("pdftoppm -gray -r 144 -f 1 -l 1 -y 0 -H " +
                                       std::to_string(static_cast<int>(height * 2)) + " " + ShellQuote(pdf.string()));
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, rows = 0, maximum = 0;
    in >> magic >> width >> rows >> maximum;
    in.get();
    std::vector<int> all(static_cast<size_t>(width) * rows);
    for (int& v : all)
        v = in.get();
    int left = width, right = -1, top = rows, bottom = -1;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
            if (all[y * width + x] < 128)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    Ink ink;
    if (right < left)
        return ink;
    ink.width = right - left + 1;
    ink.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            ink.pixels.push_back(all[y * width + x]);
    return ink;
}

// How far a render is from a reference: the share of the dark pixels of either that
// have no dark pixel of the other within one pixel, at the best of a few shifts
// around aligned boxes. Glyphs drawn at the same place differ only in the grey of
// their edges; a mark or a letter out of place leaves dark pixels on their own.
double InkDifference(const Ink& drawn, const Ink& reference)
{
    auto alone = [](const Ink& a, const Ink& b, int dx, int dy, int* dark) {
        int count = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                if (a.at(x, y) >= 96)
                    continue;
                ++*dark;
                int nearest = 255;
                for (int ny = -1; ny <= 1; ++ny)
                    for (int nx = -1; nx <= 1; ++nx)
                        nearest = std::min(nearest, b.at(x + dx + nx, y + dy + ny));
                if (nearest > 160)
                    ++count;
            }
        return count;
    };
    double best = 1;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int dark = 0;
            const int lone = alone(drawn, reference, dx, dy, &dark) + alone(reference, drawn, -dx, -dy, &dark);
            if (dark > 0)
                best = std::min(best, static_cast<double>(lone) / dark);
        }
    return best;
}

// Text as readers give it, without the bidi embedding marks (U+202A to U+202E) that
// pdftotext puts around runs against the page's main direction, and without blanks
// and line ends around it.
std::u32string ReadBack(const std::string& output)
{
    std::u32string text;
    for (const wxUniChar c : wxString::FromUTF8(output))
        if (c.GetValue() < 0x202A || c.GetValue() > 0x202E)
            text += static_cast<char32_t>(c.GetValue());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\f' || text.back() == ' '))
        text.pop_back();
    while (!text.empty() && (text.front() == '\n' || text.front() == ' '))
        text.erase(0, 1);
    return text;
}

// The characters of a text in canonical decomposition, sorted, without blanks, line
// ends and zero width joiners: what a reader that gives a cluster's characters in drawing
// order still gives back.
std::u32string CharacterMultiset(std::u32string_view text)
{
    std::u32string parts;
    std::function<void(char32_t)> add = [&](char32_t c) {
        hb_codepoint_t a = 0, b = 0;
        if (!hb_unicode_decompose(hb_unicode_funcs_get_default(), c, &a, &b)) {
            if (c != ' ' && c != '\n' && c != 0x200D)
                parts += c;
            return;
        }
        add(a);
        if (b != 0)
            add(b);
    };
    for (char32_t c : text)
        add(c);
    std::sort(parts.begin(), parts.end());
    return parts;
}

std::string Utf8(std::u32string_view text)
{
    wxString s;
    for (char32_t c : text)
        s += wxUniChar(static_cast<wxUint32>(c));
    return s.utf8_string();
}

// The text pdf.js gives back for a page (Debian's pdf.js under node); when pdf.js cannot
// read it, empty, with the reason on standard error.
std::string PdfJsText(const fs::path& pdf, int page)
{
    return RunCommand("node " + ShellQuote(VELMORA_PDFJS_TEXT) + " " + ShellQuote(pdf.string()) + " " +
                      std::to_string(page));
}

TEST_F(DecorationBuild, HeadersInEveryScriptDrawLikePangoAndReadBackInEveryReader)
{
    // Each line is drawn in a font made for its script and compared, pixel by pixel,
    // with pango's drawing of the same text (HarfBuzz under other layout code). Poppler
    // must give the text back as typed. MuPDF and pdf.js read no /ActualText: they give
    // the characters of a cluster whose glyphs are reordered (a vowel sign drawn before
    // its consonant) in drawing order, split a character drawn in pieces into its
    // canonical parts, and may see a word break at a glyph set below the line, so there
    // the characters are compared, without blanks and without the zero width joiners
    // that pieces of a letter (the dots of a Nastaliq letter) give back.
    const struct {
        const char* script;
        const char* font;
        const char* text;
        bool mupdfAsTyped;  // MuPDF gives the text back exactly as typed
    } scripts[] = {
        {"Devanagari", "Lohit Devanagari", "नमस्ते दुनिया", false},
        {"Bengali", "Lohit Bengali", "আমার সোনার বাংলা", false},
        {"Tamil", "Lohit Tamil", "வணக்கம் உலகம் தொடர்", false},
        {"Thai", "Garuda", "สวัสดีชาวโลก", true},
        {"Khmer", "Khmer OS", "សួស្តីពិភពលោក", false},
        {"Arabic", "DejaVu Sans", "مرحبا بالعالم", true},
        {"Hebrew", "DejaVu Sans", "שלום עולם", true},
        {"CJK", "WenQuanYi Micro Hei", "你好，世界", true},
        // A consonant that opens a conjunct (ಪ of ಪ್ರ) is the glyph of the plain one (ಪ of
        // ಪಂ); the below-base ರ hangs under the line.
        {"Kannada", "Lohit Kannada", "ನಮಸ್ಕಾರ ಪ್ರಪಂಚ ಕ್ಷೇತ್ರ", false},
        {"Telugu", "Lohit Telugu", "నమస్కారం ప్రపంచం", true},
        // ෝ is drawn as two glyphs and decomposes into three characters.
        {"Sinhala", "LKLUG", "ආයුබෝවන් ශ්\u200Dරී ලංකා", false},
        {"Malayalam", "Lohit Malayalam", "നമസ്കാരം ലോകം", false},
        {"Gujarati", "Lohit Gujarati", "નમસ્તે દુનિયા", false},
        {"Myanmar", "Pyidaungsu", "မင်္ဂလာပါ ကမ္ဘာ", false},
        {"Tibetan", "DDC Uchen", "བཀྲ་ཤིས་བདེ་ལེགས།", false},
        // Letters step down each word; dots are glyphs of their own.
        {"Nastaliq Urdu", "Awami Nastaliq", "ہیلو دنیا سلام", false},
        // A letter typed with its marks decomposed comes back composed from the maps.
        {"Vietnamese, decomposed", "DejaVu Sans",
         "Tie\u0302\u0301ng Vie\u0323\u0302t: ngu\u031Bo\u031B\u0300i u\u031Bu tie\u0302n", false},
        {"Latin with combining marks", "DejaVu Sans", "n\u0308 q\u0303 x\u0304y\u0306 z\u0327", true},
    };
    constexpr double kThreshold = 0.01;
    constexpr double kBand = 0.12 * 792;  // the header's band, tall enough for Nastaliq
    Image("a.png", 40, 30, "white");
    for (const auto& c : scripts) {
        BuildBlackHeader(c.font, c.text);

        const fs::path reference = dir / "reference.pdf";
        // Unhinted, at exact positions: a PDF's glyphs are placed without rounding.
        DrawWithPango("--hinting=none --hint-metrics=off --subpixel-positions", c.font, c.text, reference);
        const Ink expected = InkOf(reference, PdfPageSize(reference, 1).height);
        ASSERT_GT(expected.width, 100) << c.script;
        const double difference = InkDifference(InkOf(dir / "a.pdf", kBand), expected);
        std::printf("%-10s difference against pango %.4f\n", c.script, difference);
        EXPECT_LT(difference, kThreshold) << c.script;

        const std::u32string typed = ReadBack(c.text);
        const std::u32string poppler = ReadBack(TopText(dir / "a.pdf", 1, kBand));
        const std::u32string mupdf = ReadBack(RunCommand("mutool draw -q -F txt -o - " + ShellQuote((dir / "a.pdf").string()) + " 1 2>/dev/null"));
        const std::u32string pdfjs = ReadBack(PdfJsText(dir / "a.pdf", 1));
        EXPECT_EQ(Utf8(poppler), c.text) << c.script << ": poppler";
        if (c.mupdfAsTyped)
            EXPECT_EQ(Utf8(mupdf), c.text) << c.script << ": MuPDF";
        else
            EXPECT_EQ(Utf8(CharacterMultiset(mupdf)), Utf8(CharacterMultiset(typed))) << c.script << ": MuPDF " << Utf8(mupdf);
        EXPECT_EQ(Utf8(CharacterMultiset(pdfjs)), Utf8(CharacterMultiset(typed))) << c.script << ": pdf.js " << Utf8(pdfjs);
    }
}

TEST_F(DecorationBuild, ACharacterNoFontHasWarnsOnceAndTheBuildCompletes)
{
    const std::string nowhere = "\U0010FFFD";  // private use: no installed font has it
    if (!RunCommand("fc-list ':charset=10fffd' file").empty())
        GTEST_SKIP() << "an installed font has U+10FFFD";
    AllToOne();
    Image("a.png");
    Image("b.png");
    Areas([&](HeaderFooterValues& v) {
        v.header.textContent = wxString::FromUTF8("Head " + nowhere);
        v.footer.textContent = wxString::FromUTF8("Foot " + nowhere);
    });
    const fs::path book = dir / "book.pdf";
    RunAndCheck(book);
    EXPECT_EQ(PdfPageCount(book), 2);
    int warnings = 0;
    for (const ShownMessage& message : build.view.messages)
        if (message.icon == MessageIcon::Warning) {
            ++warnings;
            EXPECT_NE(message.text.find("U+10FFFD"), wxString::npos) << message.text;
        }
    EXPECT_EQ(warnings, 1) << Messages();
    EXPECT_EQ(PdfPageText(book, 2).substr(0, 4), "Head");
}

TEST_F(DecorationBuild, TheBoxOfACharacterNoFontHasGivesThatCharacterBackInEveryReader)
{
    // The box is the font's .notdef glyph; its code maps to the character it stands
    // for, so a reader copies what was typed and never a NUL. A colour emoji font has
    // no outlines to embed, so its emoji that no other font has are boxes too.
    struct Case {
        const char* font;
        const char* text;
        const char* nowhere;  // the character no font has
    };
    std::vector<Case> cases;
    if (RunCommand("fc-list ':charset=10fffd' file").empty())
        cases.push_back({"DejaVu Sans", "Box \U0010FFFD and \U0010FFFD end", "\U0010FFFD"});
    if (!RunCommand("fc-list 'Noto Color Emoji' family").empty() &&
        RunCommand("fc-list ':charset=1f44d:outline=true' file").find(".ttf") == std::string::npos)
        cases.push_back({"Noto Color Emoji", "ok \U0001F44D", "\U0001F44D"});
    if (cases.empty())
        GTEST_SKIP() << "every character tried is in an installed font";
    Image("a.png", 40, 30, "white");
    const std::string file = ShellQuote((dir / "a.pdf").string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        BuildBlackHeader(c.font, c.text);
        // Ghostscript's text output writes a character beyond the first 65536 as two
        // surrogates and garbles the second, whatever the file holds: there only the
        // character's place is checked, by the first surrogate.
        const struct {
            const char* reader;
            std::string text;
            bool beyondTheBmp;
        } readers[] = {
            {"poppler", TopText(dir / "a.pdf", 1, 0.06 * 792), true},
            {"MuPDF", RunCommand("mutool draw -q -F txt -o - " + file + " 1 2>/dev/null"), true},
            {"pdf.js", PdfJsText(dir / "a.pdf", 1), true},
            {"Ghostscript",
             RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- " + file + " 2>/dev/null"),
             false},
            {"pypdf",
             RunCommand("/usr/bin/python3 -c 'import sys, pypdf; "
                        "sys.stdout.write(pypdf.PdfReader(sys.argv[1]).pages[0].extract_text())' " +
                            file + " 2>/dev/null"),
             true},
        };
        const std::string highSurrogate = std::string(c.nowhere) == "\U0010FFFD" ? "\xED\xAF\xBF" : "\xED\xA0\xBD";
        for (const auto& r : readers) {
            EXPECT_EQ(r.text.find('\0'), std::string::npos) << r.reader;
            EXPECT_NE(r.text.find(r.beyondTheBmp ? c.nowhere : highSurrogate), std::string::npos)
                << r.reader << ": " << r.text;
        }
        // Where a reader gives the line as one text, it is the text as typed.
        EXPECT_EQ(Utf8(ReadBack(readers[0].text)), c.text) << "poppler";
    }
}

TEST_F(DecorationBuild, AColourEmojiFontWarnsOnlyOfWhatNoFontDrawsAndDrawsBoxesForIt)
{
    // A font of colour pictures has no outlines to embed: the header falls back to the
    // fallback font; a character another font has outlines for (😀 in DejaVu Sans) is
    // drawn from it, one no font has outlines for (👍) is named in the warning and
    // drawn as the box it promises.
    if (RunCommand("fc-list 'Noto Color Emoji' family").empty())
        GTEST_SKIP() << "no colour emoji font installed";
    const bool thumbElsewhere =
        RunCommand("fc-list ':charset=1f44d:outline=true' file").find(".ttf") != std::string::npos;
    if (thumbElsewhere)
        GTEST_SKIP() << "a font with outlines has U+1F44D";
    Image("a.png", 40, 30, "white");
    BuildBlackHeader("Noto Color Emoji", "\U0001F600");
    for (const ShownMessage& message : build.view.messages)
        EXPECT_NE(message.icon, MessageIcon::Warning) << message.text;
    const double smile = InkOf(dir / "a.pdf", 0.06 * 792).width;
    EXPECT_GT(smile, 10);

    BuildBlackHeader("Noto Color Emoji", "\U0001F600\U0001F44D");
    int warnings = 0;
    for (const ShownMessage& message : build.view.messages)
        if (message.icon == MessageIcon::Warning) {
            ++warnings;
            EXPECT_NE(message.text.find("outlines"), wxString::npos) << message.text;
            EXPECT_NE(message.text.find("U+1F44D"), wxString::npos) << message.text;
            EXPECT_EQ(message.text.find("U+1F600"), wxString::npos) << message.text;
        }
    EXPECT_EQ(warnings, 1) << Messages();
    // The box comes after the face: the ink reaches further right.
    EXPECT_GT(InkOf(dir / "a.pdf", 0.06 * 792).width, smile + 5);
}

TEST_F(DecorationBuild, ImagesThatDoNotLoadAreLeftOut)
{
    AllToOne();
    Image("a.png");
    Image("b.png");
    const fs::path damaged = dir / "damaged.png";
    WriteFileBytes(damaged.string(), "\x89PNG\r\n\x1a\nnot really");
    Areas([&](HeaderFooterValues& v) {
        v.header.type = 1;
        v.header.imageContent = Wx(dir / "gone.png");
        v.footer.type = 1;
        v.footer.imageContent = Wx(damaged);
    });
    Watermark([&](WatermarkValues& v) {
        v.type = 1;
        v.imageContent = Wx(damaged);
    });
    const fs::path book = dir / "book.pdf";
    RunAndCheck(book);
    EXPECT_EQ(PdfPageCount(book), 2);
    EXPECT_EQ(PdfImages(book).size(), 2u);  // the two sources only
}

}  // namespace
}  // namespace velmora
