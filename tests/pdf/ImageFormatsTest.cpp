// Every image format and kind goes in and renders with its four quadrants where they
// belong; pass-through formats go in byte for byte.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "PdfTestSupport.h"

namespace velmora::test {
namespace {

// Cmyk: poppler turns the naive CMYK of green and blue into its own darker shades.
enum class Expect { Colour, Cmyk, Grey, Bilevel };

// One table row. `write` creates the image at the path it is given. `type` is the type name passed
// to PlaceImage. `expect` picks the branch in Expected. `greyBits` is read only by the Grey
// branch. `list` must equal pdfimages columns 5 to 8 of the first row, joined by single spaces.
struct FormatCase {
    const char* name;
    const char* type;
    std::function<void(const std::string&)> write;
    Expect expect = Expect::Colour;
    int greyBits = 8;             // grey images quantised to this depth
    bool bottomRightClear = false;  // transparent: the white page shows through
    const char* list = nullptr;   // expected start of the pdfimages -list columns "color comp bpc enc"
};

// Gives the colour expected at a quadrant's centre. Quadrant 0 is top left, 1 top right, 2 bottom
// left and 3 bottom right, following cx and cy in the first test. The transparency check comes
// first, so a clear bottom right wins over every Expect kind.
Rgb Expected(const FormatCase& c, int quadrant)
{
    if (c.bottomRightClear && quadrant == 3) return {255, 255, 255};
    switch (c.expect) {
    case Expect::Bilevel:
        // Bilevel images are black on the top-left-to-bottom-right diagonal and white elsewhere.
        return quadrant == 0 || quadrant == 3 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    case Expect::Grey: {
        // Steps for the image depth: 1 bit gives 1, 2 bits give 3, 8 bits give 255.
        int levels = (1 << c.greyBits) - 1;
        // Rounds the grey to the nearest step, then scales back to 0..255. Evaluation runs left to
        // right as ((x/255)*255)/levels. For a grey of 100 at 2 bits: (300+127)/255 = 1, then
        // 1*255/3 = 85. At 8 bits, 127 is below 255, so the grey comes back unchanged.
        int g = (QuadrantGrey(quadrant) * levels + 127) / 255 * 255 / levels;
        return {uint8_t(g), uint8_t(g), uint8_t(g)};
    }
    case Expect::Cmyk: {
        // Only quadrants 1 and 2 change under CMYK. Quadrants 0 and 3 keep their naive colours.
        const Rgb rendered[4] = {QuadrantColour(0), {0, 166, 79}, {46, 49, 145}, QuadrantColour(3)};
        return rendered[quadrant];
    }
    case Expect::Colour:
        break;
    }
    // Colour cases, and every case not returned above, expect the plain quadrant colour.
    return QuadrantColour(quadrant);
}

// Natural pixel size of every image in Cases. The first test places each image at twice this size.
const int W = 48, H = 32;

// Each helper captures its options by value and returns a writer that needs only the path, with
// size fixed at W by H. Rows use positional initialisation in field order. The 16-bit grey rows
// still pass greyBits 8, so Expected compares at full 8-bit precision.
std::vector<FormatCase> Cases()
{
    auto jpeg = [](JpegOptions o) { return [o](const std::string& p) { WriteJpeg(p, W, H, o); }; };
    auto png = [](PngOptions o) { return [o](const std::string& p) { WritePng(p, W, H, o); }; };
    auto gif = [](GifOptions o) { return [o](const std::string& p) { WriteGif(p, W, H, o); }; };
    auto bmp = [](BmpOptions o) { return [o](const std::string& p) { WriteBmp(p, W, H, o); }; };
    auto tiff = [](TiffOptions o) { return [o](const std::string& p) { WriteTiff(p, W, H, o); }; };
    auto jpx = [](Jpeg2000Options o) { return [o](const std::string& p) { WriteJpeg2000(p, W, H, o); }; };
    using TC = TiffCompression;
    return {
        {"jpeg rgb", "jpeg", jpeg({}), Expect::Colour, 8, false, "rgb 3 8 jpeg"},
        {"jpeg grey", "jpeg", jpeg({.colour = Colour::Grey}), Expect::Grey, 8, false, "gray 1 8 jpeg"},
        {"jpeg cmyk", "jpeg", jpeg({.colour = Colour::Cmyk}), Expect::Cmyk, 8, false, "cmyk 4 8 jpeg"},
        {"jpeg adobe cmyk", "jpeg", jpeg({.colour = Colour::Cmyk, .adobeInverted = true}), Expect::Cmyk, 8, false, "cmyk 4 8 jpeg"},
        {"jpeg progressive", "jpeg", jpeg({.progressive = true}), Expect::Colour, 8, false, "rgb 3 8 jpeg"},
        {"jp2", "jpeg2000", jpx({}), Expect::Colour, 8, false, "rgb 3 8 jpx"},
        {"j2k codestream", "jpeg2000", jpx({.codestream = true}), Expect::Colour, 8, false, "rgb 3 8 jpx"},
        {"jp2 grey", "jpeg2000", jpx({.colour = Colour::Grey}), Expect::Grey, 8, false, "gray 1 8 jpx"},
        {"png grey 1", "png", png({.colourType = 0, .bitDepth = 1}), Expect::Grey, 1, false, "gray 1 1 image"},
        {"png grey 2", "png", png({.colourType = 0, .bitDepth = 2}), Expect::Grey, 2, false, "gray 1 2 image"},
        {"png grey 4", "png", png({.colourType = 0, .bitDepth = 4}), Expect::Grey, 4, false, "gray 1 4 image"},
        {"png grey 8", "png", png({.colourType = 0}), Expect::Grey, 8, false, "gray 1 8 image"},
        {"png grey 16", "png", png({.colourType = 0, .bitDepth = 16}), Expect::Grey, 8, false, "gray 1 16 image"},
        {"png rgb 16", "png", png({.bitDepth = 16}), Expect::Colour, 8, false, "rgb 3 16 image"},
        {"png palette 2", "png", png({.colourType = 3, .bitDepth = 2}), Expect::Colour, 8, false, "index 1 2 image"},
        {"png palette 4", "png", png({.colourType = 3, .bitDepth = 4}), Expect::Colour, 8, false, "index 1 4 image"},
        {"png palette 8", "png", png({.colourType = 3}), Expect::Colour, 8, false, "index 1 8 image"},
        {"png grey alpha", "png", png({.colourType = 4}), Expect::Grey, 8, true, "gray 1 8 image"},
        {"png grey alpha 16", "png", png({.colourType = 4, .bitDepth = 16}), Expect::Grey, 8, true, "gray 1 16 image"},
        {"png rgba", "png", png({.colourType = 6}), Expect::Colour, 8, true, "rgb 3 8 image"},
        {"png rgba 16", "png", png({.colourType = 6, .bitDepth = 16}), Expect::Colour, 8, true, "rgb 3 16 image"},
        {"png interlaced", "png", png({.interlaced = true}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"png interlaced palette", "png", png({.colourType = 3, .interlaced = true}), Expect::Colour, 8, false, "index 1 8 image"},
        {"png rgb colour key", "png", png({.transparency = true}), Expect::Colour, 8, true, "rgb 3 8 image"},
        {"png grey colour key", "png", png({.colourType = 0, .transparency = true}), Expect::Grey, 8, true, "gray 1 8 image"},
        {"png palette trns", "png", png({.colourType = 3, .transparency = true}), Expect::Colour, 8, true, "index 1 8 image"},
        {"gif", "gif", gif({}), Expect::Colour, 8, false, "index 1 8 image"},
        {"gif interlaced", "gif", gif({.interlaced = true}), Expect::Colour, 8, false, "index 1 8 image"},
        {"gif transparent", "gif", gif({.transparentIndex = 3}), Expect::Colour, 8, true, "index 1 8 image"},
        {"gif animated", "gif", gif({.frames = 3}), Expect::Colour, 8, false, "index 1 8 image"},
        {"bmp 1", "bmp", bmp({.bits = 1}), Expect::Bilevel, 8, false, "index 1 8 image"},
        {"bmp 4", "bmp", bmp({.bits = 4}), Expect::Colour, 8, false, "index 1 8 image"},
        {"bmp 8", "bmp", bmp({.bits = 8}), Expect::Colour, 8, false, "index 1 8 image"},
        {"bmp rle4", "bmp", bmp({.bits = 4, .rle = true}), Expect::Colour, 8, false, "index 1 8 image"},
        {"bmp rle8", "bmp", bmp({.bits = 8, .rle = true}), Expect::Colour, 8, false, "index 1 8 image"},
        {"bmp 16", "bmp", bmp({.bits = 16}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"bmp 16 565", "bmp", bmp({.bits = 16, .bitFields = true}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"bmp 24", "bmp", bmp({}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"bmp 24 top-down", "bmp", bmp({.topDown = true}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"bmp 32", "bmp", bmp({.bits = 32}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"bmp 32 bit fields", "bmp", bmp({.bits = 32, .bitFields = true}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"tiff plain", "tiff", tiff({}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"tiff lzw", "tiff", tiff({.compression = TC::Lzw}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"tiff deflate", "tiff", tiff({.compression = TC::Deflate}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"tiff packbits", "tiff", tiff({.compression = TC::PackBits}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"tiff jpeg", "tiff", tiff({.compression = TC::Jpeg}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"tiff g3", "tiff", tiff({.compression = TC::G3, .bilevel = true}), Expect::Bilevel, 8, false, "gray 1 1 image"},
        {"tiff g4", "tiff", tiff({.compression = TC::G4, .bilevel = true}), Expect::Bilevel, 8, false, "gray 1 1 image"},
        {"tiff grey", "tiff", tiff({.colour = Colour::Grey}), Expect::Grey, 8, false, "gray 1 8 image"},
        {"tiff grey 16", "tiff", tiff({.colour = Colour::Grey, .bitsPerSample = 16}), Expect::Grey, 8, false, "gray 1 16 image"},
        {"tiff rgb 16", "tiff", tiff({.bitsPerSample = 16}), Expect::Colour, 8, false, "rgb 3 16 image"},
        {"tiff cmyk", "tiff", tiff({.colour = Colour::Cmyk}), Expect::Cmyk, 8, false, "cmyk 4 8 image"},
        {"tiff cmyk lzw", "tiff", tiff({.compression = TC::Lzw, .colour = Colour::Cmyk}), Expect::Cmyk, 8, false, "cmyk 4 8 image"},
        {"tiff palette", "tiff", tiff({.palette = true}), Expect::Colour, 8, false, "index 1 8 image"},
        {"tiff tiled", "tiff", tiff({.compression = TC::Deflate, .tiled = true}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"tiff planar", "tiff", tiff({.compression = TC::Lzw, .planarSeparate = true}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"tiff tiled planar", "tiff", tiff({.tiled = true, .planarSeparate = true}), Expect::Colour, 8, false, "rgb 3 8 image"},
        {"tiff old-style jpeg", "tiff", [](const std::string& p) { WriteOldJpegTiff(p, W, H); }, Expect::Colour, 8, false, "rgb 3 8 image"},
    };
}

// For every case: write the image, place it, check the PDF's syntax, sample the four quadrant
// centres, then compare the pdfimages listing and soft-mask presence.
TEST(ImageFormatsTest, EveryKindRendersItsQuadrantsInPlace)
{
    for (const FormatCase& c : Cases()) {
        TempDir dir;
        std::string image = (dir / "image.bin").string();  // no telling extension: types come from content
        c.write(image);
        // Twice the natural size, in a box that fills the page.
        std::string pdf = PlaceImage(dir, image, c.type, 2 * W, 2 * H, 0, 0,
                                     "boxsize {" + std::to_string(2 * W) + " " + std::to_string(2 * H) + "} fitmethod entire");
        // The qpdf output must contain its success sentence. On failure, the full output is
        // printed with the case name.
        std::string check = Shell("qpdf --check " + ShellQuote(pdf));
        EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << c.name << check;
        // Page 1 is rendered at 72 dpi, so a point is one raster pixel. The cx and cy values are
        // the centres of the four W by H quadrants of the 2W by 2H placement at the origin, with y
        // rising upward; for example, (24, 48) is the top left.
        Raster raster = Render(pdf, 1, 72);
        const double cx[4] = {0.5 * W, 1.5 * W, 0.5 * W, 1.5 * W};
        const double cy[4] = {1.5 * H, 1.5 * H, 0.5 * H, 0.5 * H};
        for (int q = 0; q < 4; ++q) {
            Rgb got = raster.atPoint(cx[q], cy[q]);
            EXPECT_TRUE(Near(got, Expected(c, q))) << c.name << " quadrant " << q << ": got " << Describe(got)
                                                   << ", expected " << Describe(Expected(c, q));
        }
        auto rows = ListImages(pdf);
        ASSERT_FALSE(rows.empty()) << c.name;
        const auto& row = rows.front();  // page num type width height color comp bpc enc ...
        // The four columns are joined with single spaces and compared exactly. For example, PNG
        // palette images must read "index 1 8 image".
        EXPECT_EQ(row.at(5) + " " + row.at(6) + " " + row.at(7) + " " + row.at(8), c.list) << c.name;
        // A soft mask counts only when there are exactly two rows and the second row's type column
        // is "smask".
        bool softMask = rows.size() == 2 && rows[1].at(2) == "smask";
        // The expectation comes from the case name. The colour-key PNG rows and the transparent
        // GIF row show a clear bottom right but are expected to list no smask.
        bool alphaChannel = std::string(c.name).find("alpha") != std::string::npos ||
                            std::string(c.name).find("rgba") != std::string::npos ||
                            std::string(c.name) == "png palette trns";
        EXPECT_EQ(softMask, alphaChannel) << c.name;
    }
}

// Each source is placed at 200 by 200. `pdfimages -all` then writes embedded images in their own
// formats under the "out" prefix, and the extracted file must equal the source byte for byte. This
// covers the progressive 150 dpi JPEG, the Adobe-inverted CMYK JPEG, and both JP2 and raw
// codestream JPEG 2000.
TEST(ImageFormatsTest, JpegAndJpeg2000GoInByteForByte)
{
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        {"jpeg", [](const std::string& p) { WriteJpeg(p, 64, 40, {.progressive = true, .dpi = 150}); }},
        {"jpeg", [](const std::string& p) { WriteJpeg(p, 64, 40, {.colour = Colour::Cmyk, .adobeInverted = true}); }},
        {"jpeg2000", [](const std::string& p) { WriteJpeg2000(p, 64, 40); }},
        {"jpeg2000", [](const std::string& p) { WriteJpeg2000(p, 64, 40, {.codestream = true}); }},
    };
    for (const auto& [type, write] : cases) {
        TempDir dir;
        std::string image = (dir / "source").string();
        write(image);
        std::string pdf = PlaceImage(dir, image, type, 200, 200, 0, 0, "");
        Shell("pdfimages -all " + ShellQuote(pdf) + " " + ShellQuote((dir / "out").string()));
        std::string extracted;
        // `rfind(..., 0) == 0` is a prefix test. If several files matched, the last one in the
        // directory iteration order would be kept.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().rfind("out-", 0) == 0) extracted = entry.path().string();
        // An empty path means pdfimages extracted nothing for this case.
        ASSERT_FALSE(extracted.empty()) << type;
        EXPECT_TRUE(ReadFileBytes(extracted) == ReadFileBytes(image)) << type << " " << extracted;
    }
}

// Each case checks that the image's own resolution field sets its natural size, that a file
// without one counts as 72 dpi, and that a dpi option overrides both.
TEST(ImageFormatsTest, ResolutionComesFromEachFormatsOwnField)
{
    const struct {
        const char* name;
        std::function<void(const std::string&)> write;
        int dpi;
    } cases[] = {
        {"jpeg 150", [](const std::string& p) { WriteJpeg(p, 60, 30, {.dpi = 150}); }, 150},
        {"jpeg none", [](const std::string& p) { WriteJpeg(p, 60, 30); }, 72},
        {"png 300", [](const std::string& p) { WritePng(p, 60, 30, {.dpi = 300}); }, 300},
        {"png none", [](const std::string& p) { WritePng(p, 60, 30); }, 72},
        {"bmp 96", [](const std::string& p) { WriteBmp(p, 60, 30, {.dpi = 96}); }, 96},
        {"tiff 200", [](const std::string& p) { WriteTiff(p, 60, 30, {.dpi = 200}); }, 200},
        {"gif", [](const std::string& p) { WriteGif(p, 60, 30); }, 72},
    };
    // The expected page size is pixels × 72 / dpi. For "jpeg 150" that is 60 × 72 / 150 = 28.8 by
    // 14.4 points. For cases at 72 dpi it is 60 by 30.
    for (const auto& c : cases) {
        TempDir dir;
        std::string image = (dir / "img").string();
        c.write(image);
        std::string out = (dir / "r.pdf").string();
        PdfObject p;
        PDF_begin_document(p, out.c_str(), 0, "");
        PDF_begin_page(p, 595, 842);
        int handle = PDF_load_image(p, "auto", image.c_str(), 0, "");
        // `adjustpage` resizes the page to the image's placed size, which is what pagewidth and
        // pageheight then report.
        PDF_fit_image(p, handle, 0, 0, "adjustpage");
        EXPECT_NEAR(PDF_get_value(p, "pagewidth", 0), 60 * 72.0 / c.dpi, 0.01) << c.name;
        EXPECT_NEAR(PDF_get_value(p, "pageheight", 0), 30 * 72.0 / c.dpi, 0.01) << c.name;
        PDF_end_page(p);
        // The same handle is fitted again on a new page, so it stays usable after the first page
        // ends.
        PDF_begin_page(p, 595, 842);
        PDF_fit_image(p, handle, 0, 0, "dpi 36 adjustpage");  // the option overrides the file
        // At 36 dpi every case gives 60 × 72 / 36 = 120 points wide, whatever the file says.
        EXPECT_NEAR(PDF_get_value(p, "pagewidth", 0), 120, 0.01) << c.name;
        PDF_end_page(p);
        // The handle is never closed separately; PDF_close ends the document with it still open.
        PDF_close(p);
    }
}

}  // namespace
}  // namespace velmora::test
