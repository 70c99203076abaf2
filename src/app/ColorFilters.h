// Colour filters that make a toolbar's hot and disabled images from its normal image
// strip: a colour held as RGB and HLS, a greyscale and a luminance filter over 32-bit
// pixel buffers, and the two filter chains of the toolbars. Pixels of a key colour
// (the strip's transparent magenta) pass every filter unchanged.
#pragma once
#include <cstdint>
#include <vector>

// A colour in RGB and in hue, luminance and saturation, each side converted from the
// other only when it is read while stale.
class CRGBHSLColor {
public:
    // 0x00BBGGRR, red in the low byte.
    explicit CRGBHSLColor(std::uint32_t colorRef = 0);

    std::uint8_t GetRed();
    std::uint8_t GetGreen();
    std::uint8_t GetBlue();
    float GetHue();
    float GetSaturation();
    float GetLuminance();

    void SetLuminance(float luminance);
    void SetRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    static int HueToRGB(float m1, float m2, float hue);

private:
    void UpdateHLS();
    void UpdateRGB();

    std::uint8_t red_ = 0, green_ = 0, blue_ = 0;
    float hue_ = 0, saturation_ = 0, luminance_ = 0;
    bool rgbCurrent_ = true;
    bool hlsCurrent_ = false;
};

namespace velmora {

// Pixels top-down, row after row; each pixel's bytes are blue, green, red and a
// fourth, reserved byte.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    PixelBuffer() = default;
    PixelBuffer(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* Pixel(int x, int y) { return &bytes[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* Pixel(int x, int y) const { return &bytes[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Fills every pixel with a colour (0x00BBGGRR), the fourth byte 0 (0xFF for white).
bool FillPixels(PixelBuffer* buffer, std::uint32_t colorRef);

}  // namespace velmora

class CBitmapFilter {
public:
    virtual ~CBitmapFilter() = default;
    void SetKeyColor(int red, int green, int blue);
    bool IsKeyColor(const std::uint8_t* pixel) const;
    // Every filter here keeps the size.
    virtual void GetOutputSize(int* width, int* height) const { (void)width, (void)height; }
    // Filters the source into the destination (of the output size); false on failure.
    virtual bool Apply(const velmora::PixelBuffer& source, velmora::PixelBuffer* destination) const;

private:
    bool keyTest_ = false;
    int keyRed_ = 0, keyGreen_ = 0, keyBlue_ = 0;
};

class CGreyscaleFilter : public CBitmapFilter {
public:
    bool Apply(const velmora::PixelBuffer& source, velmora::PixelBuffer* destination) const override;
};

class CLuminanceFilter : public CBitmapFilter {
public:
    explicit CLuminanceFilter(float delta) : delta_(delta) {}
    bool Apply(const velmora::PixelBuffer& source, velmora::PixelBuffer* destination) const override;

private:
    float delta_;
};

// An ordered list of filters; the same filter may stand in it several times. It does
// not own them.
using CBitmapFilterArray = std::vector<const CBitmapFilter*>;

namespace velmora {

// Runs the chain over the image; on failure the image stays as it was. The work
// buffer is filled with the background colour before each step.
bool ApplyFilterChain(PixelBuffer* image, const CBitmapFilterArray& chain, std::uint32_t background);
// The disabled look: grey, then three steps lighter. The hot look: two steps lighter.
bool MakeDisabled(PixelBuffer* image, std::uint32_t keyColor);
bool MakeHot(PixelBuffer* image, std::uint32_t keyColor);

}  // namespace velmora
