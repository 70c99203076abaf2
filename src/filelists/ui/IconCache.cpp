#include "filelists/ui/IconCache.h"

#include <wx/artprov.h>

namespace velmora {

namespace {

const wxSize kIconSize(16, 16);

wxBitmap LoadIcon(const wxString& name)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(name, wxART_LIST, kIconSize);
    if (bitmap.IsOk() && bitmap.GetSize() != kIconSize)
        bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(kIconSize.x, kIconSize.y, wxIMAGE_QUALITY_HIGH));
    return bitmap;
}

}  // namespace

IconCache::IconCache() : images_(kIconSize.x, kIconSize.y, true, 8)
{
    wxBitmap file = LoadIcon(wxART_NORMAL_FILE);
    if (!file.IsOk())
        file = wxBitmap(kIconSize.x, kIconSize.y);
    images_.Add(file);
}

int IconCache::IndexOf(const wxString& iconName)
{
    if (iconName.empty())
        return 0;
    auto found = indices_.find(iconName);
    if (found != indices_.end())
        return found->second;
    const wxBitmap bitmap = LoadIcon(iconName);
    const int index = bitmap.IsOk() ? images_.Add(bitmap) : 0;
    indices_[iconName] = index < 0 ? 0 : index;
    return indices_[iconName];
}

}  // namespace velmora
