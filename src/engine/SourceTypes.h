// Source types by extension, and the image type name the PDF layer loads them as.
#pragma once
#include <wx/string.h>

namespace velmora {

// The seven extension groups, in the order a key is looked up.
struct ExtensionGroup {
    int sourceType;
    const char* extensions;  // ".jpg .jpeg ": a dot, the extension and a blank each
    const char* imageType;   // for PDF_load_image
};
extern const ExtensionGroup kExtensionGroups[7];

// The type of the first group that lists the key (compared without case); 1294 when
// none does, or the key is empty.
int GetSourceFileType(const wxString& extensionKey);
// "jpeg", "jpeg2000", "bmp", "gif", "png", "tiff"; "auto" for PDF and other codes.
const char* GetImageTypeName(int sourceType);
// True when the extension list holds the key, compared without case.
bool ExtensionListHas(const wxString& extensionList, const wxString& key);

}  // namespace velmora
