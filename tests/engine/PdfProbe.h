// Test images made with ImageMagick, and what independent readers (poppler, qpdf) see
// in a written PDF.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

// A solid image of `width` x `height` pixels in `colour` ("red", "#00ff00"), written in
// the format of the file's extension (".jp2" as JPEG 2000), at 72 dpi.
void MakeImage(const std::filesystem::path& path, int width, int height, const std::string& colour = "red");

// An image with the fixtures' four coloured quadrants in the format its extension
// names (.jpg .jpeg .png .gif .bmp .tif .tiff .jp2 .jpf).
void MakePatternImage(const std::filesystem::path& path, int width, int height);

struct PageBox {
    double width = 0;
    double height = 0;
};

int PdfPageCount(const std::filesystem::path& pdf);
std::string PdfVersion(const std::filesystem::path& pdf, const std::string& password = "");
PageBox PdfPageSize(const std::filesystem::path& pdf, int page);
// "llx lly urx ury" of the page's crop box as pdfinfo prints it.
std::string PdfCropBox(const std::filesystem::path& pdf, int page);
// Every line of `pdfimages -list` after the header, blank-separated columns.
std::vector<std::vector<std::string>> PdfImages(const std::filesystem::path& pdf, const std::string& password = "");
std::string QpdfJson(const std::filesystem::path& pdf);
std::string QpdfEncryption(const std::filesystem::path& pdf, const std::string& password);
bool QpdfCheckPasses(const std::filesystem::path& pdf, const std::string& password = "");
// The RGB colour (as "#rrggbb") at (x, y) points from the top left of a page, rendered at 72 dpi.
std::string PixelAt(const std::filesystem::path& pdf, int page, int x, int y);

}  // namespace velmora::test

namespace velmora::test {
// The text of every page as pdftotext reads it, trimmed: the fixtures' page labels.
std::vector<std::string> PdfPageTexts(const std::filesystem::path& pdf);
}  // namespace velmora::test

namespace velmora::test {

// One word of a page as `pdftotext -bbox` finds it; y grows downward from the top.
struct PdfWord {
    std::string text;
    double xMin, yMin, xMax, yMax;
};
std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf, int page);
// The page's words joined by blanks, in reading order.
std::string PdfPageText(const std::filesystem::path& pdf, int page);

// Each font `pdffonts` lists: its name and whether it is embedded.
struct PdfFontRow {
    std::string name;
    bool embedded;
};
std::vector<PdfFontRow> PdfFonts(const std::filesystem::path& pdf);

// Every URI link of the document with its rectangle.
struct PdfLink {
    std::string uri;
    double llx, lly, urx, ury;
};
std::vector<PdfLink> PdfLinks(const std::filesystem::path& pdf);

// How many pixels of a region (points from the top left, rendered at 72 dpi) have
// exactly the colour "#rrggbb".
int CountPixels(const std::filesystem::path& pdf, int page, int x, int y, int width, int height,
                const std::string& colour);

}  // namespace velmora::test
