// Load options and rules: TIFF pages, colour profiles, the PDF version an image needs,
// type sniffing and the imagewarning parameter.
#include <gtest/gtest.h>
#include <functional>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "PdfTestSupport.h"

namespace velmora::test {
namespace {

// Loads an image into a fresh in-memory document; returns the handle or the error number
// (negated) when the load throws.
int Load(const std::string& type, const std::string& path, const std::string& options,
         const char* compatibility = "1.6", bool warnings = true)
{
    PdfObject p;
    PDF_set_parameter(p, "compatibility", compatibility);
    PDF_begin_document(p, "", 0, "");
    if (!warnings) PDF_set_parameter(p, "imagewarning", "false");
    try {
        int handle = PDF_load_image(p, type.c_str(), path.c_str(), 0, options.c_str());
        return handle >= 0 ? handle : -PDF_get_errnum(p);
    } catch (const PdfLibError& e) {
        return -e.number();
    }
}

TEST(ImageOptionsTest, TiffPagesByNumber)
{
    TempDir dir;
    std::string tiff = (dir / "pages.tif").string();
    WriteTiff(tiff, 40, 40, {.pages = 3, .compression = TiffCompression::Lzw});
    std::string out = (dir / "pages.pdf").string();
    PdfObject p;
    PDF_begin_document(p, out.c_str(), 0, "");
    for (int page = 1; page <= 3; ++page) {
        PDF_begin_page(p, 40, 40);
        int handle = PDF_load_image(p, "tiff", tiff.c_str(), 0, ("page=" + std::to_string(page)).c_str());
        PDF_fit_image(p, handle, 0, 0, "");
        PDF_close_image(p, handle);
        PDF_end_page(p);
    }
    PDF_close(p);
    for (int page = 1; page <= 3; ++page) {
        Rgb got = Render(out, page, 72).atPoint(10, 30);  // top left quadrant turns per page
        EXPECT_TRUE(Near(got, QuadrantColour(0, page - 1))) << "page " << page << " " << Describe(got);
    }
    EXPECT_EQ(Load("tiff", tiff, "page=4"), -2100);
    EXPECT_EQ(Load("tiff", tiff, "page=0"), -2100);
    EXPECT_EQ(Load("auto", tiff, " honoriccprofile=false  page=3"), 0);
}

TEST(ImageOptionsTest, EmbeddedColourProfiles)
{
    TempDir dir;
    const struct {
        const char* name;
        std::function<void(const std::string&, const std::string&)> write;
        int components;
    } kinds[] = {
        {"jpeg", [](const std::string& p, const std::string& icc) { WriteJpeg(p, 32, 32, {.iccProfile = icc}); }, 3},
        {"tiff", [](const std::string& p, const std::string& icc) { WriteTiff(p, 32, 32, {.iccProfile = icc}); }, 3},
        {"jpeg",
         [](const std::string& p, const std::string& icc) {
             WriteJpeg(p, 32, 32, {.colour = Colour::Cmyk, .adobeInverted = true, .iccProfile = icc});
         },
         4},
    };
    // (libpng checks PNG profiles itself and drops those it cannot use, tag-less test
    // profiles included, so PNG is not among these.)
    for (const auto& kind : kinds) {
        std::string good = (dir / "good").string(), broken = (dir / "broken").string(),
                    wrongSpace = (dir / "wrong").string();
        kind.write(good, MinimalIccProfile(kind.components));
        kind.write(broken, MinimalIccProfile(kind.components, true));
        kind.write(wrongSpace, MinimalIccProfile(1));
        // A usable profile becomes an ICCBased colour space.
        std::string pdf = PlaceImage(dir, good, kind.name, 64, 64, 0, 0, "");
        EXPECT_EQ(ListImages(pdf).at(0).at(5), "icc") << kind.name;
        // One the layer cannot use fails the plain load; the caller's second attempt drops it.
        EXPECT_EQ(Load(kind.name, broken, ""), -2106) << kind.name;
        EXPECT_EQ(Load(kind.name, wrongSpace, ""), -2106) << kind.name;
        EXPECT_EQ(Load(kind.name, broken, "honoriccprofile=false"), 0) << kind.name;
    }
    std::string jpeg = (dir / "icc.jpg").string();
    WriteJpeg(jpeg, 32, 32, {.iccProfile = MinimalIccProfile(3)});
    std::string out = (dir / "noicc.pdf").string();
    PdfObject p;
    PDF_begin_document(p, out.c_str(), 0, "");
    PDF_begin_page(p, 32, 32);
    PDF_fit_image(p, PDF_load_image(p, "jpeg", jpeg.c_str(), 0, " honoriccprofile=false "), 0, 0, "");
    PDF_end_page(p);
    PDF_close(p);
    EXPECT_EQ(ListImages(out).at(0).at(5), "rgb");
}

TEST(ImageOptionsTest, ImagesFollowTheCompatibility)
{
    TempDir dir;
    std::string jp2 = (dir / "a.jp2").string();
    WriteJpeg2000(jp2, 32, 32);
    EXPECT_EQ(Load("jpeg2000", jp2, "", "1.4"), -2152);
    EXPECT_EQ(Load("jpeg2000", jp2, "", "1.4", false), -2152);
    EXPECT_EQ(Load("jpeg2000", jp2, "", "1.5"), 0);
    // JPEG 2000 carries its own colour space, unless its colour handling is turned off.
    for (const char* options : {"", "honoriccprofile=false"}) {
        PdfObject p;
        std::string out = (dir / "jpx.pdf").string();
        PDF_begin_document(p, out.c_str(), 0, "");
        PDF_begin_page(p, 32, 32);
        PDF_fit_image(p, PDF_load_image(p, "jpeg2000", jp2.c_str(), 0, options), 0, 0, "");
        PDF_end_page(p);
        PDF_close(p);
        QPDF pdf;
        pdf.processFile(out.c_str());
        QPDFObjectHandle image = QPDFPageDocumentHelper(pdf).getAllPages()[0].getImages().begin()->second;
        EXPECT_EQ(image.getDict().hasKey("/ColorSpace"), *options != 0) << options;
    }

    // PDF 1.3 has no soft masks: the image is drawn opaque. Below 1.5, 16-bit samples are cut to 8.
    std::string rgba = (dir / "a.png").string();
    WritePng(rgba, 32, 32, {.colourType = 6, .bitDepth = 16});
    const struct {
        const char* compatibility;
        bool softMask;
        const char* bits;
    } cases[] = {{"1.3", false, "8"}, {"1.4", true, "8"}, {"1.5", true, "16"}};
    for (const auto& c : cases) {
        std::string pdf = PlaceImage(dir, rgba, "png", 32, 32, 0, 0, "", c.compatibility);
        auto rows = ListImages(pdf);
        EXPECT_EQ(rows.size(), c.softMask ? 2u : 1u) << c.compatibility;
        EXPECT_EQ(rows.at(0).at(7), c.bits) << c.compatibility;
        Rgb corner = Render(pdf, 1, 72).atPoint(28, 4);
        EXPECT_TRUE(Near(corner, c.softMask ? Rgb{255, 255, 255} : QuadrantColour(3))) << c.compatibility;
    }
}

TEST(ImageOptionsTest, TypeComesFromContentNotName)
{
    TempDir dir;
    std::string pngNamedJpg = (dir / "photo.jpg").string();
    WritePng(pngNamedJpg, 16, 16);
    EXPECT_EQ(Load("jpeg", pngNamedJpg, ""), -2102);   // a file of another type than asked fails
    EXPECT_EQ(Load("jpeg", pngNamedJpg, "", "1.6", false), -2102);
    EXPECT_EQ(Load("auto", pngNamedJpg, ""), 0);        // auto sniffs the content
    EXPECT_EQ(Load("AUTO", pngNamedJpg, ""), 0);
    EXPECT_EQ(Load("webp", pngNamedJpg, ""), -1110);  // an unknown type name is a caller's error
    EXPECT_EQ(Load("webp", pngNamedJpg, "", "1.6", false), -1110);
    std::string text = (dir / "notes.png").string();
    WriteFileBytes(text, "just some text, not an image");
    EXPECT_EQ(Load("auto", text, ""), -2102);
}

TEST(ImageOptionsTest, ImageWarningFalseReturnsMinusOneAndKeepsTheNumber)
{
    TempDir dir;
    std::string missing = (dir / "missing.png").string();
    PdfObject p;
    PDF_begin_document(p, "", 0, "");
    EXPECT_THROW(PDF_load_image(p, "png", missing.c_str(), 0, ""), PdfLibError);
    PDF_set_parameter(p, "imagewarning", "false");
    EXPECT_EQ(PDF_load_image(p, "png", missing.c_str(), 0, ""), -1);
    EXPECT_EQ(PDF_get_errnum(p), pdf::kImageCannotLoad);
    EXPECT_NE(std::string(PDF_get_errmsg(p)).find(missing), std::string::npos);
    // The object goes on working after a -1.
    std::string good = (dir / "good.png").string();
    WritePng(good, 8, 8);
    EXPECT_GE(PDF_load_image(p, "png", good.c_str(), 0, ""), 0);
}

}  // namespace
}  // namespace velmora::test
