// File names as the system holds them (bytes) and as the program shows them (text).
// Names that are not UTF-8 keep every byte: each stray byte becomes a private-use
// character on the way in and the same byte again on the way out, so a name read from
// outside opens the very file it named.
#pragma once
#include <string>

#include <wx/string.h>

namespace velmora {

wxString FromNativePath(const char* bytes, std::size_t length);
inline wxString FromNativePath(const std::string& bytes) { return FromNativePath(bytes.data(), bytes.size()); }
std::string ToNativePath(const wxString& path);

}  // namespace velmora
