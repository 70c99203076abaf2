// Form fields of imported pages drawn from their values: each widget with its own value
// however many widgets share one appearance or however often a page lists one, at a
// cost that follows the file's size; no placement ever writes a number that is not
// finite. Sources are small forms made here; what shows is read back with poppler.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PdfTestSupport.h"
#include "fixtures/AnnotatedPdf.h"
#include "import/PageRender.h"
#include "import/RawPdf.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

constexpr int kPrint = 4;

struct Widget {
    double llx, lly, urx, ury;
    std::string entries;  // further entries of the widget's dictionary, PDF syntax
};

// A one-page form of `width` x `height` whose page lists `widgets` (each a text field
// unless its entries say otherwise), in the order `listed` gives (indices into
// `widgets`; all once when empty). `shared`, when given, is one appearance every widget
// without an /AP of its own uses.
struct FormSource {
    double width = 300, height = 200;
    std::vector<Widget> widgets;
    std::vector<int> listed;
    std::string shared;
    bool needAppearances = true;
    std::string formEntries;  // further entries of /AcroForm
};

void WriteForm(const fs::path& path, const FormSource& source)
{
    RawPdf pdf;
    const int catalog = pdf.add(""), pages = pdf.add(""), page = pdf.add(""), acroForm = pdf.add("");
    const int helvetica = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    const int content = pdf.add(RawPdf::stream("", "0.5 g 0 0 4 4 re f"));
    std::string sharedAp;
    if (!source.shared.empty())
        sharedAp = " /AP << /N " +
                   RawPdf::ref(pdf.add(RawPdf::stream("/Type /XObject /Subtype /Form /BBox [0 0 100 20] /Resources "
                                                      "<< /Font << /Helv " + RawPdf::ref(helvetica) + " >> >>",
                                                      source.shared))) +
                   " >>";
    std::vector<int> widgets;
    std::string fields;
    for (const Widget& w : source.widgets) {
        std::ostringstream syntax;
        syntax << "<< /Type /Annot /Subtype /Widget /FT /Tx /F " << kPrint << " /Rect [" << w.llx << ' ' << w.lly
               << ' ' << w.urx << ' ' << w.ury << "] /T (f" << widgets.size() << ") /P " << RawPdf::ref(page) << ' '
               << w.entries << (w.entries.find("/AP") == std::string::npos ? sharedAp : "") << " >>";
        widgets.push_back(pdf.add(syntax.str()));
        fields += RawPdf::ref(widgets.back()) + " ";
    }
    std::string annots;
    if (source.listed.empty())
        annots = fields;
    else
        for (int i : source.listed) annots += RawPdf::ref(widgets[static_cast<std::size_t>(i)]) + " ";
    std::ostringstream pageSyntax;
    pageSyntax << "<< /Type /Page /Parent " << RawPdf::ref(pages) << " /MediaBox [0 0 " << source.width << ' '
               << source.height << "] /Resources << >> /Contents " << RawPdf::ref(content) << " /Annots [" << annots
               << "] >>";
    pdf.set(page, pageSyntax.str());
    pdf.set(pages, "<< /Type /Pages /Kids [" + RawPdf::ref(page) + "] /Count 1 >>");
    pdf.set(acroForm, "<< /Fields [" + fields + "] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv " +
                          RawPdf::ref(helvetica) + " >> >>" +
                          (source.needAppearances ? " /NeedAppearances true " : " ") + source.formEntries + " >>");
    pdf.set(catalog, "<< /Type /Catalog /Pages " + RawPdf::ref(pages) + " /AcroForm " + RawPdf::ref(acroForm) + " >>");
    pdf.write(path, catalog);
}

// `pdf` written with one page of `width` x `height` that lists the annotations `annots`
// (references) and draws a small grey square.
void WriteOnePage(RawPdf& pdf, const fs::path& path, double width, double height, const std::string& annots)
{
    const int content = pdf.add(RawPdf::stream("", "0.5 g 0 0 4 4 re f"));
    const int pages = pdf.add("");
    std::ostringstream page;
    page << "<< /Type /Page /Parent " << RawPdf::ref(pages) << " /MediaBox [0 0 " << width << ' ' << height
         << "] /Contents " << RawPdf::ref(content) << " /Annots [" << annots << "] >>";
    const int pageNumber = pdf.add(page.str());
    pdf.set(pages, "<< /Type /Pages /Kids [" + RawPdf::ref(pageNumber) + "] /Count 1 >>");
    const int catalog = pdf.add("<< /Type /Catalog /Pages " + RawPdf::ref(pages) + " >>");
    pdf.write(path, catalog);
}

// Each page of `source` on a page of its own size.
bool ImportAll(const fs::path& source, const fs::path& output)
{
    PdfObject p;
    if (PDF_begin_document(p, output.c_str(), 0, "") != 1) return false;
    const int doc = PDF_open_pdi_document(p, source.c_str(), 0, "");
    EXPECT_GE(doc, 0) << PDF_get_errmsg(p);
    if (doc < 0) return false;
    const int pages = static_cast<int>(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0));
    for (int n = 1; n <= pages; ++n)
        if (!PlaceImportedPage(p, doc, n)) return false;
    PDF_close_pdi(p, doc);
    PDF_close(p);
    return true;
}

// What poppler reads inside a box of the page given in PDF points (lower left origin),
// with blanks and line ends trimmed.
std::string TextIn(const fs::path& pdf, double pageHeight, double llx, double lly, double urx, double ury)
{
    std::ostringstream command;
    command << "pdftotext -r 72 -x " << llx << " -y " << pageHeight - ury << " -W " << urx - llx << " -H "
            << ury - lly << ' ' << ShellQuote(pdf.string()) << " -";
    std::string text = Shell(command.str());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\f' || text.back() == ' ')) text.pop_back();
    while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.erase(0, 1);
    return text;
}

std::string Value(const std::string& text)
{
    return "/V (" + text + ") /DA (/Helv 12 Tf 0 g)";
}

TEST(FormFields, WidgetsSharingOneAppearanceEachShowTheirOwnValue)
{
    const std::vector<Widget> widgets = {
        {20, 150, 200, 170, Value("ALPHA")}, {20, 100, 200, 120, Value("BRAVO")}, {20, 50, 200, 70, Value("CHARLIE")}};
    struct Case {
        const char* name;
        std::string shared;
        bool needAppearances;
    };
    const Case cases[] = {
        {"one appearance shared, the form asks for appearances", "/Tx BMC EMC", true},
        {"no appearance, the form does not ask", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        FormSource source;
        source.widgets = widgets;
        source.shared = c.shared;
        source.needAppearances = c.needAppearances;
        WriteForm(dir / "form.pdf", source);
        ASSERT_TRUE(ImportAll(dir / "form.pdf", dir / "out.pdf"));
        ExpectQpdfCheckPasses(dir / "out.pdf");
        const char* expected[] = {"ALPHA", "BRAVO", "CHARLIE"};
        for (std::size_t i = 0; i < widgets.size(); ++i)
            EXPECT_EQ(TextIn(dir / "out.pdf", 200, widgets[i].llx, widgets[i].lly, widgets[i].urx, widgets[i].ury),
                      expected[i]);
    }
}

// PDF text strings of UTF-8 values: UTF-16BE with its byte order mark, in hex.
std::string TextString(const std::string& utf8)
{
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t code = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) code = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(extra) + 1;
        if (code >= 0x10000) {
            code -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (code >> 10));
            units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
    }
    std::string hex = "<FEFF";
    char digits[8];
    for (char16_t unit : units) {
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(unit));
        hex += digits;
    }
    return hex + ">";
}

// Values as the field's kind and flags show them, read back from each widget's box.
TEST(FormFields, ValuesShowInAnyScriptOnTheirLinesAndSides)
{
    struct Case {
        const char* name;
        std::string entries;
        std::string shown;  // as pdftotext reads the box
        std::string unseen;  // what must not show
    };
    const Case cases[] = {
        {"Cyrillic", "/V " + TextString("Иван Петров") + " /DA (/Helv 12 Tf 0 g)", "Иван Петров", "?"},
        {"CJK", "/V " + TextString("山田太郎") + " /DA (/Helv 12 Tf 0 g)", "山田太郎", "?"},
        {"Arabic", "/V " + TextString("مرحبا") + " /DA (/Helv 12 Tf 0 g)", "مرحبا", "?"},
        {"three lines", "/Ff 4096 /V (12 Harbour Road\rSpringfield\nNorthshire) /DA (/Helv 10 Tf 0 g)",
         "12 Harbour Road\nSpringfield\nNorthshire", "RoadSpringfield"},
        {"no /DA, auto size", "/V (Plain default)", "Plain default", ""},
        {"comb cut to /MaxLen, a character a cell", "/Ff 16777216 /MaxLen 4 /V (ABCDEF) /DA (/Helv 0 Tf 0 g)",
         "A\n\nB\n\nC\n\nD", "E"},
        {"combo box", "/FT /Ch /Ff 131072 /Opt [[(de) (Germany)] [(fr) (France)]] /V (fr) /DA (/Helv 10 Tf 0 g)",
         "France", "Germany"},
        {"push button's caption", "/FT /Btn /Ff 65536 /MK << /CA (Send form) >> /DA (/Helv 10 Tf 0 g)", "Send form", ""},
    };
    TempDir dir;
    FormSource source;
    source.width = 300;
    source.height = 60 * static_cast<double>(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const double top = source.height - 60 * static_cast<double>(i);
        source.widgets.push_back({10, top - 55, 210, top - 5, cases[i].entries});
    }
    source.needAppearances = false;
    source.formEntries = "";
    WriteForm(dir / "form.pdf", source);
    ASSERT_TRUE(ImportAll(dir / "form.pdf", dir / "out.pdf"));
    ExpectQpdfCheckPasses(dir / "out.pdf");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Widget& w = source.widgets[i];
        std::string text = TextIn(dir / "out.pdf", source.height, w.llx, w.lly, w.urx, w.ury);
        // poppler marks a right-to-left run with embedding marks (U+202B ... U+202C).
        for (const char* mark : {"\u202B", "\u202C"})
            for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.erase(at, 3);
        EXPECT_EQ(text, cases[i].shown);
        if (!cases[i].unseen.empty()) EXPECT_EQ(text.find(cases[i].unseen), std::string::npos) << text;
    }
}

// A right-aligned amount keeps its side: its ink lies in the right half of its box.
TEST(FormFields, AlignedValuesKeepTheirSide)
{
    TempDir dir;
    FormSource source;
    source.widgets = {{20, 120, 220, 150, "/Q 2 /V (1234.00) /DA (/Helv 12 Tf 0 g)"},
                      {20, 60, 220, 90, "/Q 0 /V (1234.00) /DA (/Helv 12 Tf 0 g)"}};
    source.needAppearances = false;
    WriteForm(dir / "form.pdf", source);
    ASSERT_TRUE(ImportAll(dir / "form.pdf", dir / "out.pdf"));
    EXPECT_EQ(TextIn(dir / "out.pdf", 200, 120, 120, 220, 150), "1234.00");
    EXPECT_EQ(TextIn(dir / "out.pdf", 200, 20, 120, 120, 150), "");
    EXPECT_EQ(TextIn(dir / "out.pdf", 200, 20, 60, 120, 90), "1234.00");
    EXPECT_EQ(TextIn(dir / "out.pdf", 200, 120, 60, 220, 90), "");
}

// Many widgets on one page, or one listed many times, cost what the file holds: the
// output grows with the widgets, no faster, and no walk goes deeper with their number.
TEST(FormFields, ManySharersAndOneWidgetListedManyTimesCostWhatTheFileHolds)
{
    struct Case {
        const char* name;
        int widgets;
        int listings;
        // The most output bytes per byte of the source.
        double mostGrowth;
    };
    const Case cases[] = {
        {"30,000 widgets sharing one appearance", 30000, 0, 3},
        {"one widget listed 60,000 times", 1, 60000, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        FormSource source;
        source.width = 600;
        source.height = 800;
        source.shared = "/Tx BMC EMC";
        for (int i = 0; i < c.widgets; ++i) {
            const double x = (i % 100) * 6, y = (i / 100 % 200) * 4;
            source.widgets.push_back({x, y, x + 6, y + 4, "/V (x) /DA (/Helv 3 Tf 0 g)"});
        }
        source.listed.assign(static_cast<std::size_t>(c.listings), 0);
        WriteForm(dir / "form.pdf", source);
        const long long before = PDF_get_pdi_read_bytes();
        ASSERT_TRUE(ImportAll(dir / "form.pdf", dir / "out.pdf"));
        const double read = static_cast<double>(PDF_get_pdi_read_bytes() - before);
        const double size = static_cast<double>(fs::file_size(dir / "form.pdf"));
        EXPECT_NE(Shell("pdfinfo " + ShellQuote((dir / "out.pdf").string())).find("Pages:           1"),
                  std::string::npos);
        EXPECT_LE(static_cast<double>(fs::file_size(dir / "out.pdf")), c.mostGrowth * size + 100000);
        EXPECT_LE(read, 3 * size);
    }
}

// A placement that cannot be computed leaves its annotation out; every number written
// is finite.
TEST(FormFields, AnAnnotationWhosePlacementIsNotFiniteIsLeftOut)
{
    const std::string huge = "1" + std::string(38, '0'), tiny = "0." + std::string(30, '0') + "1";
    const std::string placements[] = {
        "/Rect [0 0 " + huge + " " + huge + "] /BBox [0 0 " + tiny + " " + tiny + "]",
        "/Rect [10 10 50 50] /BBox [0 0 10 10] /Matrix [" + huge + " 0 0 " + huge + " " + huge + " " + huge + "]",
        "/Rect [10 10 50 50] /BBox [0 0 0 0]",
        "/Rect [" + huge + " 10 50 50] /BBox [0 0 10 10]",
    };
    TempDir dir;
    RawPdf pdf;
    std::string annots;
    for (const std::string& placement : placements) {
        const std::string rect = placement.substr(0, placement.find(" /BBox"));
        const int form = pdf.add(RawPdf::stream("/Type /XObject /Subtype /Form " + placement.substr(rect.size()),
                                                "1 0 0 rg 0 0 10 10 re f"));
        annots += RawPdf::ref(pdf.add("<< /Type /Annot /Subtype /Square /F 4 " + rect + " /AP << /N " +
                                      RawPdf::ref(form) + " >> >>")) +
                  " ";
    }
    WriteOnePage(pdf, dir / "marks.pdf", 300, 200, annots);

    ASSERT_TRUE(ImportAll(dir / "marks.pdf", dir / "out.pdf"));
    ExpectQpdfCheckPasses(dir / "out.pdf");
    Shell("qpdf --qdf --object-streams=disable " + ShellQuote((dir / "out.pdf").string()) + " " +
          ShellQuote((dir / "plain.pdf").string()));
    std::ifstream in(dir / "plain.pdf", std::ios::binary);
    const std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(plain.empty());
    for (const char* word : {"nan", "inf"}) EXPECT_EQ(plain.find(word), std::string::npos) << word;
}

// Markup annotations without an appearance of their own show as readers draw them: each
// kind's colour at a point it covers, and the text of those that hold text.
TEST(FormFields, MarkupWithoutAnAppearanceShowsAsReadersDrawIt)
{
    struct Mark {
        const char* name;
        std::string dictionary;  // entries after /Type /Annot /F 4
        double x, y;             // a point the mark covers
        Rgb colour;
    };
    const Mark marks[] = {
        {"Square with /IC", "/Subtype /Square /Rect [20 220 80 280] /C [0 0 1] /IC [1 0 0]", 50, 250, {255, 0, 0}},
        {"Circle", "/Subtype /Circle /Rect [100 220 160 280] /C [0 0 1] /IC [0 1 0] /BS << /W 3 >>", 130, 250, {0, 255, 0}},
        {"Highlight", "/Subtype /Highlight /Rect [200 220 300 240] /C [1 1 0] /QuadPoints [200 240 300 240 200 220 300 220]",
         250, 230, {255, 255, 0}},
        {"Ink", "/Subtype /Ink /Rect [20 120 120 180] /C [0 0 1] /BS << /W 6 >> /InkList [[20 150 120 150]]", 70, 150,
         {0, 0, 255}},
        {"Line", "/Subtype /Line /Rect [140 120 240 180] /C [1 0 0] /BS << /W 6 >> /L [140 150 240 150]", 190, 150,
         {255, 0, 0}},
        {"Underline", "/Subtype /Underline /Rect [260 120 360 150] /C [0 0.8 0] /QuadPoints [260 150.5 360 150.5 260 120.5 360 120.5]",
         310, 120.5, {0, 204, 0}},
        {"Text note", "/Subtype /Text /Rect [340 220 360 240] /C [1 0.5 0]", 342, 228, {255, 128, 0}},
        {"FreeText", "/Subtype /FreeText /Rect [20 20 180 80] /DA (0 0 1 rg /Helv 12 Tf) /Contents (Free words here)",
         0, 0, {}},
        {"Stamp by name", "/Subtype /Stamp /Rect [200 20 380 80] /Name /Approved", 0, 0, {}},
        // Drawn through their points or as an icon, whatever the /Rect: of no area as
        // pdfTeX writes it, or 2 x 2 at the anchor as ps2pdf does.
        {"Highlight, /Rect of no area",
         "/Subtype /Highlight /Rect [0 0 0 0] /C [1 1 0] /QuadPoints [20 320 120 320 20 305 120 305]", 100, 312,
         {255, 255, 0}},
        {"Highlight, 2 x 2 /Rect",
         "/Subtype /Highlight /Rect [20 340 22 342] /C [1 1 0] /QuadPoints [20 355 120 355 20 340 120 340]", 100, 347,
         {255, 255, 0}},
        {"Line, /Rect of no area", "/Subtype /Line /Rect [140 312 140 312] /C [1 0 0] /BS << /W 6 >> /L [140 312 240 312]",
         220, 312, {255, 0, 0}},
        {"Line, 2 x 2 /Rect", "/Subtype /Line /Rect [140 346 142 348] /C [1 0 0] /BS << /W 6 >> /L [140 347 240 347]",
         220, 347, {255, 0, 0}},
        {"Polygon, /Rect of no area",
         "/Subtype /Polygon /Rect [0 0 0 0] /C [0 0 1] /IC [0 0 1] /Vertices [260 305 380 305 380 325 260 325]", 360,
         315, {0, 0, 255}},
        {"Polygon, 2 x 2 /Rect",
         "/Subtype /Polygon /Rect [260 340 262 342] /C [0 0 1] /IC [0 0 1] /Vertices [260 340 380 340 380 360 260 360]",
         360, 350, {0, 0, 255}},
        {"Text note, /Rect of no area", "/Subtype /Text /Rect [20 400 20 400] /C [1 0.5 0]", 22, 388, {255, 128, 0}},
        {"Text note, 2 x 2 /Rect", "/Subtype /Text /Rect [60 398 62 400] /C [1 0.5 0]", 62, 388, {255, 128, 0}},
        {"FreeText border in its text colour",
         "/Subtype /FreeText /Rect [140 370 380 410] /BS << /W 4 >> /DA (1 0 0 rg /Helv 10 Tf) /Contents (x)", 300, 408,
         {255, 0, 0}},
        {"Line, reversed arrow at its start",
         "/Subtype /Line /Rect [30 430 170 470] /C [1 0 0] /BS << /W 4 >> /LE [/ROpenArrow /None] /L [60 450 160 450]", 51,
         454.5, {255, 0, 0}},
        {"PolyLine, square at its end",
         "/Subtype /PolyLine /Rect [200 430 380 470] /C [0 0 1] /BS << /W 4 >> /LE [/None /Square] "
         "/Vertices [200 440 280 460 360 440]",
         360, 440, {0, 0, 255}},
        {"Line, slash at its end",
         "/Subtype /Line /Rect [90 360 130 420] /C [1 0 0] /BS << /W 4 >> /LE [/None /Slash] /L [110 365 110 415]", 104,
         418.5, {255, 0, 0}},
        {"Square, dashed border: a gap", "/Subtype /Square /Rect [170 250 330 290] /C [0 0 1] /BS << /W 4 /S /D /D [10 10] >>",
         187, 252, {255, 255, 255}},
        {"Square, dashed border: a dash", "/Subtype /Square /Rect [170 250 330 290] /C [0 0 1] /BS << /W 4 /S /D /D [10 10] >>",
         177, 252, {0, 0, 255}},
    };
    TempDir dir;
    RawPdf pdf;
    std::string annots;
    for (const Mark& mark : marks) annots += RawPdf::ref(pdf.add("<< /Type /Annot /F 4 " + mark.dictionary + " >>")) + " ";
    WriteOnePage(pdf, dir / "marks.pdf", 400, 480, annots);

    ASSERT_TRUE(ImportAll(dir / "marks.pdf", dir / "out.pdf"));
    ExpectQpdfCheckPasses(dir / "out.pdf");
    const Raster raster = Render((dir / "out.pdf").string(), 1, 72);
    for (const Mark& mark : marks) {
        if (mark.x == 0) continue;
        SCOPED_TRACE(mark.name);
        EXPECT_TRUE(Near(raster.atPoint(mark.x, mark.y), mark.colour)) << Describe(raster.atPoint(mark.x, mark.y));
    }
    EXPECT_EQ(TextIn(dir / "out.pdf", 480, 20, 20, 180, 80), "Free words here");
    EXPECT_EQ(TextIn(dir / "out.pdf", 480, 200, 20, 380, 80), "APPROVED");
}

// Of the pixels inside (llx, lly)-(urx, ury) in points that either render draws on (not
// white), the share both draw alike.
double DrawnAlike(const Raster& ours, const Raster& theirs, double llx, double lly, double urx, double ury)
{
    const double step = 72 / ours.dpi;
    const Rgb white{255, 255, 255};
    int drawn = 0, alike = 0;
    for (double y = lly + step / 2; y < ury; y += step)
        for (double x = llx + step / 2; x < urx; x += step) {
            const Rgb a = ours.atPoint(x, y), b = theirs.atPoint(x, y);
            if (Near(a, white, 8) && Near(b, white, 8)) continue;
            ++drawn;
            alike += Near(a, b) ? 1 : 0;
        }
    return drawn ? static_cast<double>(alike) / drawn : 0;
}

// Icons and marks of annotations without an appearance show as poppler draws them,
// compared with poppler's drawing of the source. A file attachment: the icon of its /Name
// (a push pin without one) stretched over its rectangle, on a rounded square of its
// colour, or alone when it has none. A note: the icon of its /Name in a square of 24
// points at the top left of its rectangle, on a rounded square of its colour, white when
// it has none; a name poppler does not know (/Star, /Check) draws nothing there, other
// readers draw a Note, as here. Marks of text, lines with their ends and free text: each
// in its own place, width and size.
TEST(FormFields, IconsAndMarksWithoutAnAppearanceShowAsPopplerDrawsThem)
{
    struct Icon {
        const char* name;
        std::string entries;    // after /Type /Annot /F 4 /Rect [...]
        double llx, lly, urx, ury;
        double least;           // the least share of drawn pixels drawn alike
        std::string reference;  // the entries poppler draws this as, when other
        std::string text = "";  // what poppler reads in the box, when given
    };
    // The strokes follow poppler's closely, not exactly: an attachment's icon alone agrees
    // on about half its pixels or more, another name's icon on well under two fifths; on
    // its colour about seven tenths or more, where nothing drawn agrees on none. A note's
    // icon agrees on four fifths of its pixels or more, another name's icon on about half.
    // A mark of lines agrees on all its pixels but a few at its edges, one drawn a point
    // off or a size apart on four fifths or fewer; free text, in a face of other shapes,
    // on nine tenths or so, a line spaced or placed otherwise on two thirds or fewer. A
    // border of one colour where readers light and shade it agrees on four fifths or so.
    // A line's caption, small letters of another face, on half its pixels or more; a
    // field's value or a button's caption on two thirds or so, set a point higher on less
    // than half, of another size or kept in by another width on a fifth or less. A border
    // drawn whole where readers underline or dash it agrees on two thirds or less.
    const std::string attachment = "/Subtype /FileAttachment /FS (notes.txt) ";
    const std::string button = "/Subtype /Widget /FT /Btn /Ff 65536 ";
    const Icon icons[] = {
        {"no name: a push pin", attachment + "/C [0 0.6 0]", 20, 20, 60, 60, 0.65, ""},
        {"push pin, small", attachment + "/Name /PushPin /C [1 0.5 0]", 80, 20, 100, 40, 0.65, ""},
        {"paperclip, wide", attachment + "/Name /Paperclip /C [0 0 0.6]", 120, 20, 180, 50, 0.65, ""},
        {"graph", attachment + "/Name /Graph /C [0.8 0 0]", 200, 20, 240, 60, 0.65, ""},
        {"tag", attachment + "/Name /Tag /C [0 0.6 0.6]", 260, 20, 300, 60, 0.65, ""},
        {"no colour: the push pin alone", attachment, 20, 80, 60, 120, 0.45, ""},
        {"no colour: the paperclip alone", attachment + "/Name /Paperclip", 80, 80, 120, 120, 0.45, ""},
        {"no colour: the graph alone", attachment + "/Name /Graph", 140, 80, 180, 120, 0.45, ""},
        {"no colour: the tag alone", attachment + "/Name /Tag", 200, 80, 240, 120, 0.45, ""},
        {"note: comment", "/Subtype /Text /Name /Comment /C [1 0 0]", 20, 140, 44, 164, 0.8, ""},
        {"note: key", "/Subtype /Text /Name /Key /C [0 0.5 1]", 60, 140, 84, 164, 0.8, ""},
        {"note: note", "/Subtype /Text /Name /Note /C [0 0.6 0]", 100, 140, 124, 164, 0.8, ""},
        {"note: help", "/Subtype /Text /Name /Help /C [1 0.5 0]", 140, 140, 164, 164, 0.8, ""},
        {"note: new paragraph", "/Subtype /Text /Name /NewParagraph /C [0.6 0 0.6]", 180, 140, 204, 164, 0.8, ""},
        {"note: paragraph", "/Subtype /Text /Name /Paragraph /C [0 0 0.8]", 220, 140, 244, 164, 0.8, ""},
        {"note: insert", "/Subtype /Text /Name /Insert /C [0.8 0.8 0]", 260, 140, 284, 164, 0.8, ""},
        {"note: circle", "/Subtype /Text /Name /Circle /C [0 0 0.5]", 260, 180, 284, 204, 0.8, ""},
        {"note, no colour: cross", "/Subtype /Text /Name /Cross", 20, 210, 44, 234, 0.8, ""},
        {"note, no colour: comment", "/Subtype /Text /Name /Comment", 20, 180, 44, 204, 0.8, ""},
        {"note, no colour: key", "/Subtype /Text /Name /Key", 60, 180, 84, 204, 0.8, ""},
        {"note, no colour, no name: a note", "/Subtype /Text", 100, 180, 124, 204, 0.8, ""},
        {"note, grey, a name poppler does not know: a note", "/Subtype /Text /Name /Star /C [0.5]", 140, 180, 164, 204, 0.8,
         "/Subtype /Text /Name /Note /C [0.5]"},
        {"note, half opaque: drawn as one, its parts not showing through each other",
         "/Subtype /Text /Name /Key /C [1 0 0] /CA 0.5", 60, 210, 84, 234, 0.8, ""},
        {"note in a large rectangle: at its top left", "/Subtype /Text /Name /Help /C [0 0 0 0.5]", 180, 180, 240, 230,
         0.8, ""},
        {"underline: a point wide along the bottom", "/Subtype /Underline /C [0 0 0.8] /QuadPoints [20 272 140 272 20 260 140 260]",
         16, 255, 144, 276, 0.95, ""},
        {"strike-out: a point wide through the middle",
         "/Subtype /StrikeOut /C [0.8 0 0] /QuadPoints [170 272 290 272 170 260 290 260]", 166, 255, 294, 276, 0.95, ""},
        {"squiggly: waves a sixth of the height, four points long",
         "/Subtype /Squiggly /C [0 0.5 0.5] /QuadPoints [20 310 140 310 20 290 140 290]", 16, 285, 144, 306, 0.95, ""},
        {"highlight: its ends rounded", "/Subtype /Highlight /C [1 0.8 0] /QuadPoints [210 320 230 320 210 290 230 290]",
         195, 286, 245, 324, 0.95, ""},
        {"line: a closed arrow and a circle six widths long, inside its ends",
         "/Subtype /Line /C [1 0 0] /IC [0 0 1] /BS << /W 3 >> /LE [/ClosedArrow /Circle] /L [30 350 130 360]", 15, 330,
         145, 380, 0.95, ""},
        {"line: a reversed open arrow and a slash leaning its way",
         "/Subtype /Line /C [0 0.6 0] /BS << /W 2 >> /LE [/ROpenArrow /Slash] /L [195 355 275 355]", 165, 335, 300, 375,
         0.95, ""},
        {"polyline: a square and a diamond",
         "/Subtype /PolyLine /C [0 0 1] /IC [1 1 0] /BS << /W 2 >> /LE [/Square /Diamond] /Vertices [30 390 80 405 130 390]",
         15, 380, 145, 418, 0.95, ""},
        {"line: a butt and an open arrow",
         "/Subtype /Line /C [0.5 0 0.5] /BS << /W 2 >> /LE [/Butt /OpenArrow] /L [190 408 280 408]", 170, 390, 300, 428,
         0.95, ""},
        {"free text: twice the border in, its lines a size apart",
         "/Subtype /FreeText /BS << /W 3 >> /DA (/Helv 14 Tf 0 0 0.6 rg) /Contents (Three\\rlines of\\rwords)", 20, 420, 160,
         475, 0.8, ""},
        {"free text on the right", "/Subtype /FreeText /BS << /W 1 >> /Q 2 /DA (/Helv 14 Tf 0.6 0 0 rg) /Contents (On the\\rright)",
         180, 440, 300, 475, 0.8, ""},
        {"button, bevelled: its border lit above and on the left, shaded below and on the right",
         button + "/T (bevelled) /BS << /S /B /W 3 >> /MK << /BC [1 0 0] /BG [0.5 0.5 1] >>", 320, 260, 430, 300, 0.95, ""},
        {"button, inset: its border shaded above and on the left, lit below and on the right",
         button + "/T (inset) /BS << /S /I /W 3 >> /MK << /BC [0 0.6 0] /BG [1 1 0.5] >>", 320, 320, 430, 360, 0.95, ""},
        {"text field: its line's baseline four tenths of its size below the middle",
         "/Subtype /Widget /FT /Tx /T (one line) /V (Middle) /DA (/Helv 20 Tf 0 0 0.6 rg)", 320, 20, 435, 50, 0.6, ""},
        {"push button: its caption's likewise", button + "/T (caption) /MK << /CA (Press) >> /DA (/Helv 16 Tf 0 g)", 320, 70,
         435, 100, 0.55, ""},
        {"line: its caption along its middle, in a gap of the line",
         "/Subtype /Line /C [1 0 0] /BS << /W 2 >> /L [330 385 425 410] /Cap true /Contents (Cut here)", 320, 375, 435, 425,
         0.75, ""},
        {"line: its caption on top, moved by /CO",
         "/Subtype /Line /C [0 0 1] /L [330 440 425 440] /Cap true /CP /Top /CO [8 3] /Contents (Top words)", 320, 430, 435,
         475, 0.5, "", "Top words"},
        {"push button, auto-sized: its caption as many whole points as the box is high",
         button + "/T (auto caption) /MK << /CA (Go) >> /DA (/Helv 0 Tf 0 g)", 320, 110, 435, 150, 0.55, ""},
        {"push button, auto-sized, a long caption: the whole points that fit its width",
         button + "/T (long caption) /MK << /CA (Press to send it) >> /DA (/Helv 0 Tf 0 g)", 320, 160, 435, 195, 0.55, ""},
        {"text field, auto-sized: its value likewise",
         "/Subtype /Widget /FT /Tx /T (auto value) /V (Fits) /DA (/Helv 0 Tf 0 0 0.6 rg)", 320, 205, 435, 250, 0.55, ""},
        {"text field, a border width without a colour: its value kept in by it",
         "/Subtype /Widget /FT /Tx /T (kept in) /BS << /W 6 >> /V (Inside) /DA (/Helv 14 Tf 0 g)", 450, 20, 590, 60, 0.55,
         ""},
        {"underline border: only along the bottom, half its width showing",
         "/Subtype /Widget /FT /Tx /T (underlined) /BS << /S /U /W 4 >> /MK << /BC [0 0 1] >>", 450, 80, 590, 110, 0.95, ""},
        {"dashed border: dashed by /D from the lower left corner",
         "/Subtype /Widget /FT /Tx /T (dashed) /BS << /S /D /W 2 /D [6 3] >> /MK << /BC [0.8 0 0] >>", 450, 130, 590, 160,
         0.95, ""},
    };
    auto write = [&icons](const fs::path& path, bool reference) {
        RawPdf pdf;
        std::string annots;
        for (const Icon& icon : icons) {
            std::ostringstream syntax;
            syntax << "<< /Type /Annot /F 4 /Rect [" << icon.llx << ' ' << icon.lly << ' ' << icon.urx << ' '
                   << icon.ury << "] " << (reference && !icon.reference.empty() ? icon.reference : icon.entries)
                   << " >>";
            annots += RawPdf::ref(pdf.add(syntax.str())) + " ";
        }
        WriteOnePage(pdf, path, 600, 480, annots);
    };
    TempDir dir;
    write(dir / "icons.pdf", false);
    write(dir / "reference.pdf", true);

    ASSERT_TRUE(ImportAll(dir / "icons.pdf", dir / "out.pdf"));
    ExpectQpdfCheckPasses(dir / "out.pdf");
    const Raster ours = Render((dir / "out.pdf").string(), 1, 144);
    const Raster source = Render((dir / "reference.pdf").string(), 1, 144);
    for (const Icon& icon : icons) {
        SCOPED_TRACE(icon.name);
        EXPECT_GE(DrawnAlike(ours, source, icon.llx, icon.lly, icon.urx, icon.ury), icon.least);
        if (!icon.text.empty()) EXPECT_EQ(TextIn(dir / "out.pdf", 480, icon.llx, icon.lly, icon.urx, icon.ury), icon.text);
    }
}

// A printed annotation of a kind nothing here draws, without an appearance, is named for
// the page it is left out of, each kind once; marks drawn, hidden, unprinted, links and
// pop-ups are not named.
TEST(FormFields, KindsNothingDrawsAreNamedForTheirPage)
{
    struct Case {
        const char* name;
        std::vector<std::string> annotations;  // entries after /Type /Annot; "{AP}" an appearance
        const char* named;
    };
    const std::string caret = "/Subtype /Caret /F 4 /Rect [10 10 30 30] /C [0 0 1]";
    const std::string sound = "/Subtype /Sound /F 4 /Rect [50 10 70 30]";
    const Case cases[] = {
        {"a caret and a sound, the caret twice", {caret, sound, caret}, "Caret Sound"},
        {"drawn, hidden, unprinted, a link and a pop-up",
         {"/Subtype /Square /F 4 /Rect [10 10 30 30] /C [1 0 0]", caret + " {AP}",
          "/Subtype /FileAttachment /F 4 /Rect [50 10 70 30] /FS (notes.txt)",
          "/Subtype /Caret /F 6 /Rect [10 10 30 30]", "/Subtype /Caret /F 0 /Rect [10 10 30 30]",
          "/Subtype /Link /F 4 /Rect [10 10 30 30]", "/Subtype /Popup /F 4 /Rect [10 10 30 30]"},
         ""},
        {"a kind named in other bytes", {"/Subtype /Odd#20kind#E9 /F 4 /Rect [10 10 30 30]"}, "Odd?kind?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        RawPdf pdf;
        const std::string ap =
            "/AP << /N " +
            RawPdf::ref(pdf.add(RawPdf::stream("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "0 0 20 20 re f"))) +
            " >>";
        std::string annots;
        for (std::string annotation : c.annotations) {
            if (const auto at = annotation.find("{AP}"); at != std::string::npos) annotation.replace(at, 4, ap);
            annots += RawPdf::ref(pdf.add("<< /Type /Annot " + annotation + " >>")) + " ";
        }
        WriteOnePage(pdf, dir / "marks.pdf", 100, 100, annots);

        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, (dir / "out.pdf").c_str(), 0, ""), 1);
        const int doc = PDF_open_pdi_document(p, (dir / "marks.pdf").c_str(), 0, "");
        ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
        PDF_begin_page(p, 100, 100);
        const int page = PDF_open_pdi_page(p, doc, 1, "");
        ASSERT_GE(page, 0) << PDF_get_errmsg(p);
        int length = -1;
        const std::string named = PDF_get_pdi_parameter(p, "leftoutannotations", doc, page, 0, &length);
        EXPECT_EQ(named, c.named);
        EXPECT_EQ(length, static_cast<int>(named.size()));
        PDF_fit_pdi_page(p, page, 0, 0, "");
        PDF_close_pdi_page(p, page);
        PDF_end_page(p);
        PDF_close(p);
        ExpectQpdfCheckPasses(dir / "out.pdf");
    }
}

}  // namespace
}  // namespace velmora::test
