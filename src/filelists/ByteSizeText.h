// Byte sizes in the short form the lists show: "12 bytes", "980 KB", "1.50 MB".
#pragma once
#include <cstdint>

#include <wx/string.h>

namespace velmora {

// Below 1000 bytes the count of bytes; otherwise the size in the largest unit (KB, MB,
// GB, TB, PB, EB, each 1024 of the one before) in which it is at least 1, shown with
// three significant digits, cut rather than rounded; below zero "0 bytes".
wxString FormatByteSize(std::int64_t bytes);

}  // namespace velmora
