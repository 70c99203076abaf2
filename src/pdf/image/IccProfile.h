// Checks whether an embedded ICC profile can describe an image's colours.
#pragma once
#include <string>

namespace velmora::pdf {

// True when the profile is complete, is an ICC profile and has the colour space of
// `components` components (1 grey, 3 RGB, 4 CMYK).
bool IsUsableIccProfile(const std::string& profile, int components);

}  // namespace velmora::pdf
