/*
 * Formats doubles with std::to_chars, which ignores the process locale, so the decimal separator
 * is always a point.
 */
#include "engine/NumberText.h"

#include <charconv>

namespace velmora {

std::string FixedText(double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

}  // namespace velmora
