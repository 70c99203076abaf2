/*
 * Maps an extension key to a source type by scanning the groups in table order, and a source type
 * back to its image type name.
 */
#include "engine/SourceTypes.h"

#include "resources/ids.h"

namespace velmora {

const ExtensionGroup kExtensionGroups[7] = {
    {ids::source::kJpeg, ".jpg .jpeg ", "jpeg"},   {ids::source::kJpeg2000, ".jp2 .jpf ", "jpeg2000"},
    {ids::source::kTiff, ".tif .tiff ", "tiff"},   {ids::source::kBmp, ".bmp ", "bmp"},
    {ids::source::kPng, ".png ", "png"},           {ids::source::kGif, ".gif ", "gif"},
    {ids::source::kPdf, ".pdf ", "auto"},
};

bool ExtensionListHas(const wxString& extensionList, const wxString& key)
{
    // A substring match after lowercasing both sides; an empty key never matches, so
    // GetSourceFileType falls through to kOther.
    return !key.empty() && extensionList.Lower().Find(key.Lower()) != wxNOT_FOUND;
}

int GetSourceFileType(const wxString& extensionKey)
{
    for (const ExtensionGroup& group : kExtensionGroups)
        if (ExtensionListHas(group.extensions, extensionKey))
            return group.sourceType;
    return ids::source::kOther;
}

const char* GetImageTypeName(int sourceType)
{
    for (const ExtensionGroup& group : kExtensionGroups)
        if (group.sourceType == sourceType)
            return group.imageType;
    // No group carries this type, so it gets the same "auto" default that the PDF group lists.
    return "auto";
}

}  // namespace velmora
