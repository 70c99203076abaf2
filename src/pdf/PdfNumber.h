// Numbers and strings as content streams hold them.
#pragma once
#include <string>
#include <string_view>

namespace velmora::pdf {

// A real in the C locale with at most four decimals and no trailing zeros ("12.5",
// "-3", "0.0125"), whatever the process locale is.
std::string FormatNumber(double value);

// Bytes as a hexadecimal string operand ("<00A3>").
std::string HexString(std::string_view bytes);

}  // namespace velmora::pdf
