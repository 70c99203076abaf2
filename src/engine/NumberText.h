// Numbers for PDF option lists, always in the C locale whatever the process locale is.
#pragma once
#include <string>

namespace velmora {

// value with exactly `decimals` digits after the point ("195.8", "1.00").
std::string FixedText(double value, int decimals);

}  // namespace velmora
