// What the PDF layer and its tests know of the program's temporary files beyond the
// OwnTemporary class of pdf.h.
#pragma once
#include <string_view>

namespace velmora::pdf {

// Whether a file name has the form of the program's temporary files.
bool IsOwnTemporaryName(std::string_view name);

}  // namespace velmora::pdf
