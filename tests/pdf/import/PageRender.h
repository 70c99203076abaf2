// Renders of PDF pages for comparing what an imported page looks like with its source.
#pragma once
#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace velmora::test {

struct GreyImage {
    int width = 0;
    int height = 0;
    std::string pixels;  // rows from the top, one byte per pixel

    unsigned char at(int x, int y) const { return static_cast<unsigned char>(pixels[static_cast<size_t>(y * width + x)]); }
};

// Renders one page's crop box, as a viewer shows it, with pdftoppm as an 8-bit grey
// image at `dpi`.
GreyImage RenderGreyPage(const std::filesystem::path& pdf, int page, const TempDir& dir,
                         const std::string& password = "", int dpi = 72);

// The share of pixels whose grey values differ by more than a little anti-aliasing; 1
// when the sizes differ.
double DifferingShare(const GreyImage& a, const GreyImage& b);

// The image turned a quarter counter-clockwise.
GreyImage TurnedLeft(const GreyImage& image);

void ExpectQpdfCheckPasses(const std::filesystem::path& pdf);

}  // namespace velmora::test
