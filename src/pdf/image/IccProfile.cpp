/*
 * Accepts a profile only when its header holds together. The declared size at offset 0 must cover
 * the 128-byte header plus the tag count and must not exceed the data. The signature at offset 36
 * must be acsp, and the colour space at offset 16 must match the component count.
 */
#include "pdf/image/IccProfile.h"

#include <cstdint>

namespace velmora::pdf {

namespace {

uint32_t BigEndian32(const std::string& data, size_t at)
{
    return (uint32_t(uint8_t(data[at])) << 24) | (uint32_t(uint8_t(data[at + 1])) << 16) |
           (uint32_t(uint8_t(data[at + 2])) << 8) | uint32_t(uint8_t(data[at + 3]));
}

}  // namespace

bool IsUsableIccProfile(const std::string& profile, int components)
{
    constexpr size_t kHeaderAndTagCount = 132;
    if (profile.size() < kHeaderAndTagCount) return false;
    uint32_t declared = BigEndian32(profile, 0);
    if (declared < kHeaderAndTagCount || declared > profile.size()) return false;
    if (profile.compare(36, 4, "acsp") != 0) return false;
    std::string space = profile.substr(16, 4);
    switch (components) {
    case 1:
        return space == "GRAY";
    case 3:
        return space == "RGB ";
    case 4:
        return space == "CMYK";
    default:
        return false;
    }
}

}  // namespace velmora::pdf
