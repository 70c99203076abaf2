// Byte counts as short text the way the desktop's file windows have always shown them:
// "12 bytes", "980 KB", "1.50 MB", "15.2 MB", "152 MB". Units are powers of 1024, three
// significant digits, cut (never rounded) so a size is never shown larger than it is;
// the decimal point is always ".".
#pragma once
#include <cstdint>

#include <wx/string.h>

namespace velmora {

wxString FormatByteSize(std::uint64_t bytes);

}  // namespace velmora
