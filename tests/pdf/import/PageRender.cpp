/*
 * Test helpers that render one PDF page to a greyscale image with pdftoppm, measure how much two
 * images differ, turn an image a quarter turn, and run qpdf --check on a file. Failures are
 * reported as gtest expectations rather than thrown, so a caller still gets an image it can
 * compare.
 */
#include "PageRender.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velmora::test {

GreyImage RenderGreyPage(const std::filesystem::path& pdf, int page, const TempDir& dir, const std::string& password,
                         int dpi)
{
    const auto prefix = dir / ("render-" + std::to_string(page));
    // The old image is removed first, so a render that fails cannot leave an image from an earlier
    // call to be read as this one.
    std::filesystem::remove(prefix.string() + ".pgm");
    int status = 0;
    const std::string n = std::to_string(page);
    const std::string opw = password.empty() ? "" : " -opw " + ShellQuote(password);
    RunCommand("pdftoppm -r " + std::to_string(dpi) + " -cropbox -gray -singlefile" + opw + " -f " + n + " -l " + n +
                   " " + ShellQuote(pdf.string()) + " " + ShellQuote(prefix.string()) + " 2>&1",
               &status);
    EXPECT_EQ(status, 0) << "pdftoppm failed on page " << page << " of " << pdf;
    std::ifstream in(prefix.string() + ".pgm", std::ios::binary);
    GreyImage image;
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    in.get();
    image.pixels.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(magic, "P5");
    EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    return image;
}

double DifferingShare(const GreyImage& a, const GreyImage& b)
{
    // Images of different sizes, or empty ones, count as wholly different.
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return 1.0;
    size_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const int d = static_cast<unsigned char>(a.pixels[i]) - static_cast<unsigned char>(b.pixels[i]);
        // A pixel counts only when the values differ by more than 48 of 255: 200 against 160
        // differs by 40 and is not counted.
        if (d > 48 || d < -48)
            ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

GreyImage TurnedLeft(const GreyImage& image)
{
    GreyImage turned;
    turned.width = image.height;
    turned.height = image.width;
    turned.pixels.resize(image.pixels.size());
    // The old top right corner becomes the new top left one.
    for (int y = 0; y < turned.height; ++y)
        for (int x = 0; x < turned.width; ++x)
            turned.pixels[static_cast<size_t>(y * turned.width + x)] = static_cast<char>(image.at(image.width - 1 - y, x));
    return turned;
}

void ExpectQpdfCheckPasses(const std::filesystem::path& pdf)
{
    int status = 0;
    const std::string out = RunCommand("qpdf --check " + ShellQuote(pdf.string()) + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
}

}  // namespace velmora::test
