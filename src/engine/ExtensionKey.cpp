/*
 * Matches file names to type groups by looking for the name's key in a group's text of
 * blank-separated extensions, ignoring case.
 */
#include "engine/ExtensionKey.h"

namespace velmora {

const std::array<const char*, kTypeGroupCount> kTypeGroupExtensions = {
    ".jpg .jpeg ", ".jp2 .jpf ", ".tif .tiff ", ".bmp ", ".png ", ".gif ", ".pdf ",
};

wxString GetExtensionKey(const wxString& name)
{
    const size_t dot = name.rfind('.');
    if (dot == wxString::npos)
        return wxString();
    const wxString extension = name.substr(dot + 1);
    if (extension.find(' ') != wxString::npos)
        return wxString();
    // The dot and the blank bound the match: ".jp " is not found in ".jpg .jpeg ", so a partial
    // extension never matches.
    return "." + extension + " ";
}

bool KeyOccursIn(const wxString& key, const wxString& text)
{
    return !key.empty() && text.Lower().find(key.Lower()) != wxString::npos;
}

bool IsPdfName(const wxString& name)
{
    return KeyOccursIn(GetExtensionKey(name), kTypeGroupExtensions[static_cast<size_t>(TypeGroup::kPdf)]);
}

}  // namespace velmora
