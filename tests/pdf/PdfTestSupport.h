// Helpers for the PDF layer's tests: an owned PDF object, renders through pdftoppm and
// the output of the command-line readers.
#pragma once
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"
#include "pdf/pdf.h"
#include "support/TempDir.h"

namespace velmora::test {

class PdfObject {
public:
    PdfObject() : p_(PDF_new()) {}
    ~PdfObject() { PDF_delete(p_); }
    PdfObject(const PdfObject&) = delete;
    PdfObject& operator=(const PdfObject&) = delete;
    operator PDF*() const { return p_; }

private:
    PDF* p_;
};

// Runs a command with its standard error joined to the output.
std::string Shell(const std::string& command, int* status = nullptr);

struct Raster {
    int width = 0, height = 0;
    double dpi = 0;
    std::vector<unsigned char> rgb;
    // The pixel at (x, y) in points from the page's lower left corner.
    Rgb atPoint(double x, double y) const;
};

// Page n of the imported document `doc` on a sheet of its own (width x height points,
// which "adjustpage" changes to the page's size), placed at (x, y) with `fitOptions`;
// false (with a test failure) when the page cannot be opened.
bool PlaceImportedPage(PDF* p, int doc, int n, const std::string& fitOptions = "adjustpage", double x = 0, double y = 0,
                       double width = 595, double height = 842);

// Renders one page with pdftoppm.
Raster Render(const std::string& pdf, int page = 1, double dpi = 36);

// The rows of `pdfimages -list`, split into fields (page num type width height color
// comp bpc enc interp object ID x-ppi y-ppi size ratio).
std::vector<std::vector<std::string>> ListImages(const std::string& pdf);

bool Near(Rgb a, Rgb b, int tolerance = 48);
std::string Describe(Rgb c);

// Writes a one-page document of size w x h with the image placed at (x, y) with the
// option list; returns the output path. Fails the test on any error.
std::string PlaceImage(const TempDir& dir, const std::string& image, const std::string& type,
                       double w, double h, double x, double y, const std::string& options,
                       const std::string& compatibility = "1.7");

}  // namespace velmora::test
