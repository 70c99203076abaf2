/*
 * Loads named theme icons through wxArtProvider into a 16-pixel image list, and into a 32-pixel
 * list when asked, caching each name's index. The constructor puts the file icon at index 0 of
 * each list, and IndexOf falls back to that index. Adding to both lists together keeps their
 * indices in step.
 */
#include "filelists/ui/IconCache.h"

#include <wx/artprov.h>

namespace velmora {

namespace {

const wxSize kIconSize(16, 16);
const wxSize kLargeIconSize(32, 32);

wxBitmap LoadIcon(const wxString& name, const wxSize& size)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(name, wxART_LIST, size);
    // A bitmap of another size, such as 24×24, is rescaled to fit the list it goes into.
    if (bitmap.IsOk() && bitmap.GetSize() != size)
        bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
    return bitmap;
}

// The file icon that stands for every icon the theme lacks.
wxBitmap FileIcon(const wxSize& size)
{
    wxBitmap file = LoadIcon(wxART_NORMAL_FILE, size);
    // A blank bitmap still fills index 0 when even the file icon is missing.
    return file.IsOk() ? file : wxBitmap(size.x, size.y);
}

}  // namespace

IconCache::IconCache(bool withLargeIcons) : images_(kIconSize.x, kIconSize.y, true, 8)
{
    images_.Add(FileIcon(kIconSize));
    if (withLargeIcons) {
        largeImages_ = std::make_unique<wxImageList>(kLargeIconSize.x, kLargeIconSize.y, true, 8);
        largeImages_->Add(FileIcon(kLargeIconSize));
    }
}

int IconCache::IndexOf(const wxString& iconName)
{
    // An empty name returns index 0 without entering the map.
    if (iconName.empty())
        return 0;
    auto found = indices_.find(iconName);
    if (found != indices_.end())
        return found->second;
    const wxBitmap bitmap = LoadIcon(iconName, kIconSize);
    int index = 0;
    if (bitmap.IsOk()) {
        // Add returns -1 on failure, which is clamped to the file icon.
        index = std::max(images_.Add(bitmap), 0);
        // A large icon is added only after a real small one, so both lists grow together.
        if (largeImages_ && index > 0) {
            // Both lists keep the same indices: a theme without the large size shows
            // the small icon scaled up.
            wxBitmap large = LoadIcon(iconName, kLargeIconSize);
            if (!large.IsOk())
                large = wxBitmap(bitmap.ConvertToImage().Rescale(kLargeIconSize.x, kLargeIconSize.y));
            largeImages_->Add(large);
        }
    }
    // Names that failed are cached too, so they are not loaded again.
    indices_[iconName] = index;
    return index;
}

}  // namespace velmora
