/*
 * Converts colours between RGB and HLS and filters 32-bit toolbar pixels with them. CRGBHSLColor
 * keeps both forms with a flag for each, and a getter converts from the other form only when its
 * own is stale. The greyscale and luminance filters walk the pixels through MapPixels, which
 * copies key-colour pixels whole. ApplyFilterChain runs the filters in order, each step writing a
 * fresh buffer filled with the background first.
 */
#include "app/ColorFilters.h"

#include <algorithm>
#include <cstring>

#include "settings/SettingsFields.h"

using velmora::ColourBlue;
using velmora::ColourGreen;
using velmora::ColourRed;
using velmora::MakeColour;

// RGB starts current and HLS stale (the member defaults), so the first HLS read computes it from
// these bytes.
CRGBHSLColor::CRGBHSLColor(std::uint32_t colorRef)
    : red_(ColourRed(colorRef)), green_(ColourGreen(colorRef)), blue_(ColourBlue(colorRef))
{
}

std::uint8_t CRGBHSLColor::GetRed() { UpdateRGB(); return red_; }
std::uint8_t CRGBHSLColor::GetGreen() { UpdateRGB(); return green_; }
std::uint8_t CRGBHSLColor::GetBlue() { UpdateRGB(); return blue_; }
float CRGBHSLColor::GetHue() { UpdateHLS(); return hue_; }
float CRGBHSLColor::GetSaturation() { UpdateHLS(); return saturation_; }
float CRGBHSLColor::GetLuminance() { UpdateHLS(); return luminance_; }

// Bringing HLS up to date first keeps hue and saturation matching the RGB before only the
// luminance is replaced; RGB is then stale until it is next read.
void CRGBHSLColor::SetLuminance(float luminance) { UpdateHLS(); luminance_ = luminance; rgbCurrent_ = false; }

void CRGBHSLColor::SetRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    red_ = red;
    green_ = green;
    blue_ = blue;
    rgbCurrent_ = true;
    hlsCurrent_ = false;
}

void CRGBHSLColor::UpdateHLS()
{
    if (hlsCurrent_)
        return;
    const int maxValue = std::max({red_, green_, blue_});
    const int minValue = std::min({red_, green_, blue_});
    // Luminance is (max + min) / 510, from 0 to 1: pure red 255,0,0 gives 0.5 and, with d = 255
    // and s = 255, a saturation of 1.
    luminance_ = static_cast<float>(maxValue + minValue) / 510.0f;
    if (maxValue == minValue) {
        saturation_ = 0;
        hue_ = 0;
    } else {
        const float d = static_cast<float>(maxValue - minValue);
        const float s = static_cast<float>(maxValue + minValue);
        saturation_ = luminance_ <= 0.5f ? d / s : d / (510.0f - s);
        const float rc = (maxValue - red_) / d;
        const float gc = (maxValue - green_) / d;
        const float bc = (maxValue - blue_) / d;
        // The three tests do not exclude each other, so when channels share the maximum the later
        // one wins: 255,255,0 first gets 420 from red, then 60 from green.
        if (red_ == maxValue)
            hue_ = (6 + bc - gc) * 60;
        if (green_ == maxValue)
            hue_ = (2 + rc - bc) * 60;
        if (blue_ == maxValue)
            hue_ = (4 + gc - rc) * 60;
        // Only the red case can pass 360 (its range is 300 to 420), so one subtraction is enough;
        // pure red keeps exactly 360.
        if (hue_ > 360)
            hue_ = hue_ - 360;
    }
    hlsCurrent_ = true;
}

void CRGBHSLColor::UpdateRGB()
{
    if (rgbCurrent_)
        return;
    if (saturation_ == 0) {
        red_ = green_ = blue_ = static_cast<std::uint8_t>(static_cast<int>(luminance_ * 255));
    } else {
        // Intermediate sums in double precision, as the toolbars' images always had
        // them: in single precision a full saturation would miss 255 by one.
        const double l = luminance_, s = saturation_;
        const float m2 = static_cast<float>(l <= 0.5 ? l * s + l : l + s - l * s);
        const float m1 = static_cast<float>(2 * l - m2);
        // The channels read the hue a third of a turn apart: for pure red (l 0.5, s 1) m2 is 1 and
        // m1 is 0, so red's 480 wraps to 120 and gives 255, while green's 360 and blue's 240 give
        // 0.
        red_ = static_cast<std::uint8_t>(HueToRGB(m1, m2, hue_ + 120));
        green_ = static_cast<std::uint8_t>(HueToRGB(m1, m2, hue_));
        blue_ = static_cast<std::uint8_t>(HueToRGB(m1, m2, hue_ - 120));
    }
    rgbCurrent_ = true;
}

int CRGBHSLColor::HueToRGB(float m1, float m2, float hue)
{
    // Only one wrap is made, and 360 itself is not wrapped: it falls into the last branch and
    // gives m1.
    if (hue > 360)
        hue = hue - 360;
    else if (hue < 0)
        hue = hue + 360;
    float v;
    if (hue < 60)
        v = static_cast<float>(m1 + (static_cast<double>(m2) - m1) * hue / 60);
    else if (hue < 180)
        v = m2;
    else if (hue < 240)
        v = static_cast<float>(m1 + (static_cast<double>(m2) - m1) * (240 - hue) / 60);
    else
        v = m1;
    // Truncated, not rounded; with m1 and m2 between 0 and 1 the result stays within 0 to 255.
    return static_cast<int>(v * 255);
}

// ------------------------------------------------------------------ filters

void CBitmapFilter::SetKeyColor(int red, int green, int blue)
{
    keyRed_ = red;
    keyGreen_ = green;
    keyBlue_ = blue;
    keyTest_ = true;
}

bool CBitmapFilter::IsKeyColor(const std::uint8_t* pixel) const
{
    // Pixels are stored blue, green, red, so byte 2 is compared with red; no pixel matches until
    // SetKeyColor has been called.
    return keyTest_ && pixel[2] == keyRed_ && pixel[1] == keyGreen_ && pixel[0] == keyBlue_;
}

bool CBitmapFilter::Apply(const velmora::PixelBuffer& source, velmora::PixelBuffer* destination) const
{
    // Copies only the bytes both buffers have, so a smaller destination is not overrun.
    const std::size_t count = std::min(source.bytes.size(), destination->bytes.size());
    std::memcpy(destination->bytes.data(), source.bytes.data(), count);
    return true;
}

namespace {
// Runs `change` over every pixel of the source that is not the key colour, writing the
// destination pixel; key-colour pixels are copied whole.
template <typename Change>
bool MapPixels(const CBitmapFilter& filter, const velmora::PixelBuffer& source, velmora::PixelBuffer* destination,
               Change change)
{
    // The destination is indexed at the source's coordinates, so it must be at least the source's
    // size.
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const std::uint8_t* in = source.Pixel(x, y);
            std::uint8_t* out = destination->Pixel(x, y);
            if (filter.IsKeyColor(in))
                std::memcpy(out, in, 4);
            else
                change(in, out);
        }
    }
    return true;
}
}  // namespace

bool CGreyscaleFilter::Apply(const velmora::PixelBuffer& source, velmora::PixelBuffer* destination) const
{
    return MapPixels(*this, source, destination, [](const std::uint8_t* in, std::uint8_t* out) {
        // Red, green and blue weigh 3, 6 and 1 tenths: 255,0,0 gives 76, and 255 in every channel
        // stays 255.
        const auto grey = static_cast<std::uint8_t>((3 * in[2] + 6 * in[1] + in[0]) / 10);
        out[0] = out[1] = out[2] = grey;
        out[3] = 0;
    });
}

bool CLuminanceFilter::Apply(const velmora::PixelBuffer& source, velmora::PixelBuffer* destination) const
{
    return MapPixels(*this, source, destination, [this](const std::uint8_t* in, std::uint8_t* out) {
        CRGBHSLColor color;
        color.SetRGB(in[2], in[1], in[0]);
        const float luminance = color.GetLuminance();
        // Luminance is clamped to 0 to 1 and left alone when already at the limit it moves toward;
        // hue and saturation carry over, and the fourth byte keeps what the background fill wrote.
        if (delta_ > 0 && luminance < 1)
            color.SetLuminance(std::min(luminance + delta_, 1.0f));
        else if (delta_ < 0 && luminance > 0)
            color.SetLuminance(std::max(luminance + delta_, 0.0f));
        out[0] = color.GetBlue();
        out[1] = color.GetGreen();
        out[2] = color.GetRed();
    });
}

namespace velmora {

bool FillPixels(PixelBuffer* buffer, std::uint32_t colorRef)
{
    if (!buffer)
        return false;
    // Black and white are plain byte fills; white also sets the fourth byte to 0xFF, and both
    // 0xFFFFFF and 0xFFFFFFFF count as white.
    if (colorRef == 0) {
        std::fill(buffer->bytes.begin(), buffer->bytes.end(), 0);
        return true;
    }
    if (colorRef == 0xFFFFFF || colorRef == 0xFFFFFFFF) {
        std::fill(buffer->bytes.begin(), buffer->bytes.end(), 0xFF);
        return true;
    }
    const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(ColourBlue(colorRef)),
                                   static_cast<std::uint8_t>(ColourGreen(colorRef)),
                                   static_cast<std::uint8_t>(ColourRed(colorRef)), 0};
    // Bytes past the last whole pixel are left unchanged.
    for (std::size_t at = 0; at + 4 <= buffer->bytes.size(); at += 4)
        std::memcpy(&buffer->bytes[at], pixel, 4);
    return true;
}

bool ApplyFilterChain(PixelBuffer* image, const CBitmapFilterArray& chain, std::uint32_t background)
{
    if (!image || image->bytes.empty())
        return false;
    if (chain.empty())
        return true;
    // Works on a copy so the image is replaced only after every step succeeded; a filter listed
    // twice reads the previous step's output each time.
    PixelBuffer input = *image;
    for (const CBitmapFilter* filter : chain) {
        int width = input.width, height = input.height;
        filter->GetOutputSize(&width, &height);
        PixelBuffer output(width, height);
        FillPixels(&output, background);
        if (!filter->Apply(input, &output))
            return false;
        input = std::move(output);
    }
    *image = std::move(input);
    return true;
}

namespace {
// The steps as the toolbars have always used them (single-precision values).
constexpr float kDisabledStep = 0.08f;
constexpr float kHotStep = 0.04f;
constexpr std::uint32_t kWhite = 0xFFFFFF;

void SetKey(CBitmapFilter& filter, std::uint32_t key)
{
    filter.SetKeyColor(ColourRed(key), ColourGreen(key), ColourBlue(key));
}
}  // namespace

bool MakeDisabled(PixelBuffer* image, std::uint32_t keyColor)
{
    CGreyscaleFilter grey;
    CLuminanceFilter lighter(kDisabledStep);
    SetKey(grey, keyColor);
    SetKey(lighter, keyColor);
    // A grey of 76 after the first step has luminance 152/510, about 0.298; one lighter step lifts
    // it to about 0.378, which becomes 96.
    return ApplyFilterChain(image, {&grey, &lighter, &lighter, &lighter}, kWhite);
}

bool MakeHot(PixelBuffer* image, std::uint32_t keyColor)
{
    CLuminanceFilter lighter(kHotStep);
    SetKey(lighter, keyColor);
    return ApplyFilterChain(image, {&lighter, &lighter}, kWhite);
}

}  // namespace velmora
