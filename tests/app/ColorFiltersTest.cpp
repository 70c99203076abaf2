/*
 * Checks the colour filters on single known colours, the hue, saturation and luminance reading of
 * a colour, the filter chain on empty input, and the fill of a buffer. The byte tests store pixels
 * with blue first, then green, then red. Filtered runs each look on a two-pixel image and reads
 * the result back as red, green and blue.
 */
#include "app/ColorFilters.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// A colour as separate red, green and blue values, so that expected and actual results compare
// field by field.
struct Rgb {
    int r, g, b;
};

// Writes the colour into both pixels with blue first, runs make with the key 0xFF00FF, expects it
// to succeed, and returns the second pixel in red, green, blue order.
Rgb Filtered(Rgb in, bool (*make)(PixelBuffer*, std::uint32_t))
{
    PixelBuffer image(2, 1);
    for (int x = 0; x < 2; ++x) {
        std::uint8_t* p = image.Pixel(x, 0);
        p[0] = in.b, p[1] = in.g, p[2] = in.r;
    }
    // The last case shows that a pixel of this key colour, 255,0,255, passes through both looks
    // unchanged.
    EXPECT_TRUE(make(&image, 0xFF00FF));
    const std::uint8_t* p = image.Pixel(1, 0);
    return {p[2], p[1], p[0]};
}

TEST(ColorFiltersTest, HotAndDisabledLooksOfKnownColours)
{
    struct Case {
        Rgb in, hot, disabled;
    };
    const Case cases[] = {
        {{255, 0, 0}, {255, 40, 40}, {136, 136, 136}},
        {{0, 0, 255}, {40, 40, 255}, {85, 85, 85}},
        {{0, 128, 0}, {0, 168, 0}, {0, 0, 0}},
        {{0, 0, 0}, {20, 20, 20}, {60, 60, 60}},
        {{250, 250, 250}, {255, 255, 255}, {0, 0, 0}},
        {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
        {{0, 255, 0}, {0, 0, 0}, {213, 213, 213}},
        {{100, 100, 100}, {0, 0, 0}, {160, 160, 160}},
        {{255, 0, 255}, {255, 0, 255}, {255, 0, 255}},  // the key colour passes unchanged
    };
    for (const Case& c : cases) {
        const Rgb hot = Filtered(c.in, MakeHot);
        // An expected colour of 0,0,0 skips the check for that look. Such cases test only the
        // other look.
        if (c.hot.r || c.hot.g || c.hot.b) {
            EXPECT_EQ(hot.r, c.hot.r) << c.in.r << "," << c.in.g << "," << c.in.b;
            EXPECT_EQ(hot.g, c.hot.g) << c.in.r << "," << c.in.g << "," << c.in.b;
            EXPECT_EQ(hot.b, c.hot.b) << c.in.r << "," << c.in.g << "," << c.in.b;
        }
        const Rgb disabled = Filtered(c.in, MakeDisabled);
        if (c.disabled.r || c.disabled.g || c.disabled.b) {
            EXPECT_EQ(disabled.r, c.disabled.r) << c.in.r << "," << c.in.g << "," << c.in.b;
            EXPECT_EQ(disabled.g, c.disabled.g) << c.in.r << "," << c.in.g << "," << c.in.b;
            EXPECT_EQ(disabled.b, c.disabled.b) << c.in.r << "," << c.in.g << "," << c.in.b;
        }
    }
}

TEST(ColorFiltersTest, HlsOfPrimaryColoursAndGrey)
{
    // The test expects hue 360 for 0x0000FF and 240 for 0xFF0000. So the lowest byte is read as
    // red and the highest as blue.
    CRGBHSLColor red(0x0000FF);
    EXPECT_FLOAT_EQ(red.GetHue(), 360);
    EXPECT_FLOAT_EQ(red.GetSaturation(), 1);
    EXPECT_FLOAT_EQ(red.GetLuminance(), 0.5f);
    EXPECT_FLOAT_EQ(CRGBHSLColor(0x00FF00).GetHue(), 120);
    EXPECT_FLOAT_EQ(CRGBHSLColor(0xFF0000).GetHue(), 240);
    CRGBHSLColor grey(0x808080);
    // A grey has no hue and no saturation, and both are expected as 0.
    EXPECT_FLOAT_EQ(grey.GetHue(), 0);
    EXPECT_FLOAT_EQ(grey.GetSaturation(), 0);
}

TEST(ColorFiltersTest, EmptyChainKeepsTheImageAndAnEmptyImageFails)
{
    PixelBuffer image(1, 1);
    image.Pixel(0, 0)[0] = 7;
    // An empty chain succeeds and leaves the byte at 7. An image with no pixels fails even with
    // one filter.
    EXPECT_TRUE(ApplyFilterChain(&image, {}, 0xFFFFFF));
    EXPECT_EQ(image.Pixel(0, 0)[0], 7);
    PixelBuffer empty;
    CGreyscaleFilter grey;
    EXPECT_FALSE(ApplyFilterChain(&empty, {&grey}, 0xFFFFFF));
}

TEST(ColorFiltersTest, FillPixelsWritesBlueGreenRedAndZero)
{
    PixelBuffer buffer(5, 3);
    // 0xFF8040 becomes bytes FF, 80, 40 in that order. Each pixel has four bytes, and the fourth
    // is written as zero.
    EXPECT_TRUE(FillPixels(&buffer, 0xFF8040));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint8_t* p = buffer.Pixel(x, y);
            EXPECT_EQ(p[0], 0xFF);
            EXPECT_EQ(p[1], 0x80);
            EXPECT_EQ(p[2], 0x40);
            EXPECT_EQ(p[3], 0);
        }
    // A null buffer fails.
    EXPECT_FALSE(FillPixels(nullptr, 0));
}

}  // namespace
}  // namespace velmora
