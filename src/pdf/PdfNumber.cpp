/*
 * Writes reals and byte strings in the form content-stream operands take.
 */
#include "pdf/PdfNumber.h"

#include <charconv>
#include <cmath>

namespace velmora::pdf {

std::string FormatNumber(double value)
{
    // NaN, infinities and values too small to show in four decimals become 0, so -0.00004 prints
    // "0".
    if (!std::isfinite(value) || std::fabs(value) < 0.00005)
        value = 0;
    char buffer[400];  // room for the largest double in fixed notation
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    // If to_chars fails, the text is empty.
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (text.find('.') != std::string::npos) {
        // "2.5000" becomes "2.5", and "3.0000" becomes "3." and then "3".
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string HexString(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "<";
    for (unsigned char byte : bytes) {
        // High nibble first: the byte 0xA3 gives "A3".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text + ">";
}

}  // namespace velmora::pdf
