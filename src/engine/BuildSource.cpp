/*
 * Gives a file name's extension key, which is the part from its last dot plus one blank
 * ("a.tar.gz" gives ".gz "), or an empty key when there is no dot.
 */
#include "engine/BuildSource.h"

namespace velmora {

wxString GetAllSupportedExtensions() { return ".jpg .jpeg .jp2 .jpf .tif .tiff .bmp .png .gif .pdf "; }

wxString GetExtensionKey(const wxString& fileName)
{
    const int dot = fileName.Find('.', true);
    if (dot == wxNOT_FOUND)
        return wxString();
    return "." + fileName.Mid(dot + 1) + " ";
}

}  // namespace velmora
