/*
 * Implements the PDF test helpers: shell commands run through RunCommand, pages rasterised by
 * pdftoppm into a binary PPM that is read back as RGB bytes, pdfimages listings split into fields,
 * colour comparison, and small documents built through the library's C-style calls. Render writes
 * its image beside the source as the source name plus ".render.ppm", so a later render of the same
 * PDF overwrites the earlier one. PlaceImage always writes placed.pdf in the given directory, so
 * repeated calls in one directory replace each other.
 */
#include "PdfTestSupport.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace velmora::test {

std::string Shell(const std::string& command, int* status)
{
    return RunCommand(command + " 2>&1", status);
}

Rgb Raster::atPoint(double x, double y) const
{
    // Points to pixels: at 36 dpi, x = 144 gives 144 * 36 / 72 = 72.
    int px = static_cast<int>(x * dpi / 72.0);
    // PPM rows run top down, so y is flipped: with height 100, y = 0 lands on row 99.
    int py = height - 1 - static_cast<int>(y * dpi / 72.0);
    // Any point off the image gives a default Rgb.
    if (px < 0 || py < 0 || px >= width || py >= height) return {};
    // Three bytes per pixel, rows stored one after another.
    const unsigned char* p = rgb.data() + (size_t(py) * width + px) * 3;
    return {p[0], p[1], p[2]};
}

Raster Render(const std::string& pdf, int page, double dpi)
{
    std::string base = pdf + ".render";
    int status = 0;
    std::string output = Shell("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                                   std::to_string(page) + " -singlefile " + ShellQuote(pdf) + " " + ShellQuote(base),
                               &status);
    Raster raster;
    raster.dpi = dpi;
    EXPECT_EQ(status, 0) << output;
    std::string bytes = ReadFileBytes(base + ".ppm");
    std::istringstream in(bytes);
    std::string magic;
    int max = 0;
    in >> magic >> raster.width >> raster.height >> max;
    // Skips the single whitespace byte that ends the header, so the read starts at the first
    // pixel.
    in.get();
    raster.rgb.resize(size_t(raster.width) * raster.height * 3);
    in.read(reinterpret_cast<char*>(raster.rgb.data()), static_cast<std::streamsize>(raster.rgb.size()));
    return raster;
}

std::vector<std::vector<std::string>> ListImages(const std::string& pdf)
{
    std::istringstream lines(RunCommand("pdfimages -list " + ShellQuote(pdf) + " 2>/dev/null"));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n) {
        // Skips the first two lines of pdfimages -list, which hold the column titles and a rule.
        if (n < 2) continue;
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string field; fields >> field;) row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

bool Near(Rgb a, Rgb b, int tolerance)
{
    // Each channel must be within tolerance on its own, inclusive.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Rgb c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

std::string PlaceImage(const TempDir& dir, const std::string& image, const std::string& type, double w, double h,
                       double x, double y, const std::string& options, const std::string& compatibility)
{
    std::string out = (dir / "placed.pdf").string();
    PdfObject p;
    // A library error is recorded as a test failure, and the path is returned anyway.
    try {
        PDF_set_parameter(p, "compatibility", compatibility.c_str());
        EXPECT_EQ(PDF_begin_document(p, out.c_str(), 0, ""), 1);
        PDF_begin_page(p, w, h);
        int handle = PDF_load_image(p, type.c_str(), image.c_str(), 0, "");
        PDF_fit_image(p, handle, x, y, options.c_str());
        PDF_close_image(p, handle);
        PDF_end_page(p);
        PDF_close(p);
    } catch (const PdfLibError& e) {
        ADD_FAILURE() << image << ": " << e.number() << " " << e.what();
    }
    return out;
}

bool PlaceImportedPage(PDF* p, int doc, int n, const std::string& fitOptions, double x, double y, double width,
                       double height)
{
    // The output page is begun first and sized width x height; with "adjustpage" the fit call
    // resizes it to the imported page.
    PDF_begin_page(p, width, height);
    const int page = PDF_open_pdi_page(p, doc, n, "");
    // PDF_get_errmsg supplies the reason when the page cannot be opened.
    EXPECT_GE(page, 0) << PDF_get_errmsg(p);
    if (page < 0) return false;
    PDF_fit_pdi_page(p, page, x, y, fitOptions.c_str());
    PDF_close_pdi_page(p, page);
    PDF_end_page(p);
    return true;
}

}  // namespace velmora::test
