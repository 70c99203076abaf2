/*
 * Converts file names between system bytes and shown text, using one shared UTF-8 converter that
 * maps each invalid byte to a private-use character and back.
 */
#include "platform/NativePath.h"

#include <wx/strconv.h>

namespace velmora {

namespace {
const wxMBConvUTF8& Conversion()
{
    static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}
}  // namespace

wxString FromNativePath(const char* bytes, std::size_t length)
{
    // Zero bytes give empty text without calling the converter.
    if (length == 0)
        return wxString();
    return wxString(bytes, Conversion(), length);
}

std::string ToNativePath(const wxString& path)
{
    if (path.empty())
        return std::string();
    const wxCharBuffer bytes = path.mb_str(Conversion());
    return std::string(bytes.data(), bytes.length());
}

}  // namespace velmora
