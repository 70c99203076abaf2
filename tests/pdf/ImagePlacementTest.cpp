// Placements the engine builds, checked on pdftoppm renders: meet in a box, turned
// images, an N-up cell and pages that take the image's size.
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "PdfTestSupport.h"

namespace velmora::test {
namespace {

const Rgb kWhite{255, 255, 255};

struct Probe {
    double x, y;
    Rgb expected;
};

void ExpectColours(const std::string& pdf, const std::vector<Probe>& probes, const std::string& what, int page = 1)
{
    Raster raster = Render(pdf, page, 72);
    for (const Probe& p : probes) {
        Rgb got = raster.atPoint(p.x, p.y);
        EXPECT_TRUE(Near(got, p.expected)) << what << " at (" << p.x << ", " << p.y << "): got " << Describe(got)
                                           << ", expected " << Describe(p.expected);
    }
}

std::string FormatSize(double points)
{
    return std::to_string(static_cast<int>(points));
}

std::string Quadrants(const TempDir& dir, int w = 48, int h = 32)
{
    std::string image = (dir / "q.png").string();
    WritePng(image, w, h);
    return image;
}

TEST(ImagePlacementTest, BoxFittingOnAPage)
{
    const struct {
        const char* what;
        double x, y;
        const char* options;
        std::vector<Probe> probes;
    } cases[] = {
        // 200 x 133.3, centred: from y = 83.3 to 216.7.
        {"meet", 50, 50, "boxsize {200 200} position {50 50} fitmethod meet",
         {{100, 183, QuadrantColour(0)}, {200, 183, QuadrantColour(1)}, {100, 117, QuadrantColour(2)},
          {200, 117, QuadrantColour(3)}, {150, 70, kWhite}, {150, 230, kWhite}, {40, 150, kWhite}}},
        // 150 x 100, of which the middle 100 x 100 shows; nothing outside the box.
        {"slice", 100, 100, "boxsize {100 100} position {50 50} fitmethod slice",
         {{110, 190, QuadrantColour(0)}, {190, 190, QuadrantColour(1)}, {110, 110, QuadrantColour(2)},
          {190, 110, QuadrantColour(3)}, {90, 150, kWhite}, {210, 150, kWhite}}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ExpectColours(PlaceImage(dir, Quadrants(dir), "png", 300, 300, c.x, c.y, c.options), c.probes, c.what);
    }
}

TEST(ImagePlacementTest, OrientateTurnsTheImageCounterClockwise)
{
    // A 48 x 32 image turned a quarter fills a 64 x 96 page (meet, scale 2).
    const struct {
        const char* orientation;
        double w, h;
        int topLeft, topRight, bottomLeft, bottomRight;  // the quadrant seen in each corner
    } cases[] = {
        {"north", 96, 64, 0, 1, 2, 3},
        {"west", 64, 96, 1, 3, 0, 2},
        {"south", 96, 64, 3, 2, 1, 0},
        {"east", 64, 96, 2, 0, 3, 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::string options = "boxsize {" + std::to_string(c.w) + " " + std::to_string(c.h) +
                              "} position {50 50} fitmethod meet orientate " + c.orientation;
        std::string pdf = PlaceImage(dir, Quadrants(dir), "png", c.w, c.h, 0, 0, options);
        double l = c.w * 0.25, r = c.w * 0.75, t = c.h * 0.75, b = c.h * 0.25;
        ExpectColours(pdf,
                      {{l, t, QuadrantColour(c.topLeft)}, {r, t, QuadrantColour(c.topRight)},
                       {l, b, QuadrantColour(c.bottomLeft)}, {r, b, QuadrantColour(c.bottomRight)}},
                      c.orientation);
    }
}

// Each orientation tag, and a turn on top of it, with the quadrant of the stored picture
// seen in each corner of the page (TIFF tags and Exif orientations mean the same).
struct ShownCase {
    int tag;
    const char* orientate;
    int topLeft, topRight, bottomLeft, bottomRight;
};
const ShownCase kShownCases[] = {
    {1, "north", 0, 1, 2, 3}, {2, "north", 1, 0, 3, 2}, {3, "north", 3, 2, 1, 0}, {4, "north", 2, 3, 0, 1},
    {5, "north", 0, 2, 1, 3}, {6, "north", 2, 0, 3, 1}, {7, "north", 3, 1, 2, 0}, {8, "north", 1, 3, 0, 2},
    {6, "west", 0, 1, 2, 3},  {8, "south", 2, 0, 3, 1},
};

TEST(ImagePlacementTest, TiffOrientationTagShowsThePageAsStoredTurned)
{
    // A 48 x 32 TIFF whose tag says how its rows are shown: placed at scale 2, it fills
    // a page of 96 x 64, or 64 x 96 when its rows are shown as columns. Each reader
    // (rows as stored, and libtiff's RGBA reader for tiled separate planes) shows it
    // alike; orientate turns the image as shown.
    for (bool rgbaReader : {false, true}) {
        for (const ShownCase& c : kShownCases) {
            TempDir dir;
            std::string image = (dir / "turned.tif").string();
            WriteTiff(image, 48, 32, {.tiled = rgbaReader, .planarSeparate = rgbaReader, .orientation = c.tag});
            std::string what = "tag " + std::to_string(c.tag) + " orientate " + c.orientate +
                               (rgbaReader ? " (RGBA reader)" : "");
            std::string pdf = PlaceImage(dir, image, "tiff", 595, 842, 0, 0,
                                         std::string("adjustpage scale 2 orientate ") + c.orientate);
            bool sideways = (c.tag >= 5 && c.tag <= 8) != (std::string(c.orientate) == "west");
            double w = sideways ? 64 : 96, h = sideways ? 96 : 64;
            std::string size = " " + FormatSize(w) + " x " + FormatSize(h) + " pts";
            std::string info = Shell("pdfinfo " + ShellQuote(pdf));
            EXPECT_NE(info.find(size), std::string::npos) << what << "\n" << info;
            double l = w * 0.25, r = w * 0.75, t = h * 0.75, b = h * 0.25;
            ExpectColours(pdf,
                          {{l, t, QuadrantColour(c.topLeft)}, {r, t, QuadrantColour(c.topRight)},
                           {l, b, QuadrantColour(c.bottomLeft)}, {r, b, QuadrantColour(c.bottomRight)}},
                          what);
        }
    }
}

TEST(ImagePlacementTest, ExifOrientationShowsJpegAndPngAsTheCameraMeantThem)
{
    // A camera's JPEG (either byte order of its Exif data) and a PNG with an eXIf chunk
    // are shown as the tag says, like the TIFF tag above; orientate turns the picture as
    // shown, and the natural size is the shown picture's.
    for (const char* type : {"jpeg", "png"}) {
        for (const ShownCase& c : kShownCases) {
            TempDir dir;
            const bool jpeg = std::string(type) == "jpeg";
            std::string image = (dir / (jpeg ? "photo.jpg" : "photo.png")).string();
            if (jpeg)
                WriteJpeg(image, 48, 32, {.exifOrientation = c.tag, .exifBigEndian = c.tag % 2 == 1});
            else
                WritePng(image, 48, 32, {.exifOrientation = c.tag});
            std::string what = std::string(type) + " tag " + std::to_string(c.tag) + " orientate " + c.orientate;
            std::string pdf =
                PlaceImage(dir, image, type, 595, 842, 0, 0, std::string("adjustpage scale 2 orientate ") + c.orientate);
            const bool quarter = std::string(c.orientate) == "west" || std::string(c.orientate) == "east";
            bool sideways = (c.tag >= 5) != quarter;
            double w = sideways ? 64 : 96, h = sideways ? 96 : 64;
            std::string size = " " + FormatSize(w) + " x " + FormatSize(h) + " pts";
            std::string info = Shell("pdfinfo " + ShellQuote(pdf));
            EXPECT_NE(info.find(size), std::string::npos) << what << "\n" << info;
            double l = w * 0.25, r = w * 0.75, t = h * 0.75, b = h * 0.25;
            ExpectColours(pdf,
                          {{l, t, QuadrantColour(c.topLeft)}, {r, t, QuadrantColour(c.topRight)},
                           {l, b, QuadrantColour(c.bottomLeft)}, {r, b, QuadrantColour(c.bottomRight)}},
                          what);
        }
    }
}

TEST(ImagePlacementTest, NineUpCentreCell)
{
    // Letter, nine per sheet, no margins: the centre cell lies at (207.84, 268.44) and is
    // 195.84 x 253.44; the image meets it, centred.
    TempDir dir;
    std::string pdf = PlaceImage(dir, Quadrants(dir), "png", 612, 792, 207, 268,
                                 "boxsize {195.8 253.4} position {50 50} fitmethod meet orientate west");
    // Turned: 32 x 48 scaled by 195.8 / 32 -> 195.8 x 293.7 is too tall; by 253.4 / 48 -> 168.9 x 253.4.
    double left = 207 + (195.8 - 168.9) / 2, bottom = 268;
    ExpectColours(pdf,
                  {{left + 40, bottom + 200, QuadrantColour(1)}, {left + 130, bottom + 200, QuadrantColour(3)},
                   {left + 40, bottom + 50, QuadrantColour(0)}, {left + 130, bottom + 50, QuadrantColour(2)},
                   {left - 5, bottom + 100, kWhite}, {300, 262, kWhite}, {100, 100, kWhite}},
                  "nine-up");
}

TEST(ImagePlacementTest, AdjustPageTakesThePlacedSize)
{
    TempDir dir;
    std::string image = Quadrants(dir);
    std::string out = (dir / "adjust.pdf").string();
    PdfObject p;
    ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, ""), 1);
    int handle = PDF_load_image(p, "png", image.c_str(), 0, "");
    const struct {
        const char* options;
        double w, h;
    } cases[] = {
        {" adjustpage ", 48, 32},
        {" adjustpage  scale 2.00 dpi 0 ", 96, 64},
        {" adjustpage  scale 1.00 dpi 144 ", 24, 16},
        {" adjustpage  orientate west ", 32, 48},
    };
    for (const auto& c : cases) {
        PDF_begin_page(p, 595, 842);
        PDF_fit_image(p, handle, 0, 0, c.options);
        EXPECT_DOUBLE_EQ(PDF_get_value(p, "pagewidth", 0), c.w) << c.options;
        EXPECT_DOUBLE_EQ(PDF_get_value(p, "pageheight", 0), c.h) << c.options;
        PDF_end_page(p);
    }
    PDF_close_image(p, handle);
    PDF_close(p);
    std::string info = Shell("pdfinfo -f 1 -l 4 " + ShellQuote(out));
    EXPECT_NE(info.find("Page    2 size:  96 x 64 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    4 size:  32 x 48 pts"), std::string::npos) << info;
    ExpectColours(out, {{24, 48, QuadrantColour(0)}, {72, 48, QuadrantColour(1)}, {24, 16, QuadrantColour(2)},
                        {72, 16, QuadrantColour(3)}},
                  "adjustpage scale 2", 2);
}

TEST(ImagePlacementTest, OneImagePlacedTwiceIsStoredOnce)
{
    TempDir dir;
    std::string image = Quadrants(dir);
    std::string out = (dir / "twice.pdf").string();
    PdfObject p;
    PDF_begin_document(p, out.c_str(), 0, "");
    int handle = PDF_load_image(p, "auto", image.c_str(), 0, "");
    for (int page = 0; page < 2; ++page) {
        PDF_begin_page(p, 200, 200);
        PDF_fit_image(p, handle, 0, 0, "");
        PDF_fit_image(p, handle, 100, 100, "");
        PDF_end_page(p);
    }
    PDF_close_image(p, handle);
    EXPECT_THROW(PDF_fit_image(p, handle, 0, 0, ""), PdfLibError);  // the handle is gone
    PDF_close(p);
    // Four placements of one image object.
    std::istringstream lines(Shell("pdfimages -list " + ShellQuote(out)));
    std::string line;
    std::set<std::string> objects;
    int placements = 0;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n < 2) continue;
        std::istringstream fields(line);
        std::string field;
        for (int i = 0; i < 11 && fields >> field; ++i) {}
        objects.insert(field);
        ++placements;
    }
    EXPECT_EQ(placements, 4);
    EXPECT_EQ(objects.size(), 1u);
    std::string check = Shell("qpdf --show-npages " + ShellQuote(out));
    EXPECT_EQ(check, "2\n");
}

}  // namespace
}  // namespace velmora::test
