// Icons of the desktop's icon theme in image lists, each name loaded once. Small icons
// always; large ones too when asked for, under the same indices, for the lists that
// show large icons.
#pragma once
#include <map>
#include <memory>

#include <wx/imaglist.h>
#include <wx/string.h>

namespace velmora {

class IconCache {
public:
    explicit IconCache(bool withLargeIcons = false);
    wxImageList* GetImageList() { return &images_; }
    // The large icons; null without them.
    wxImageList* GetLargeImageList() { return largeImages_.get(); }
    // The image index of the named icon; the plain file icon (index 0) for an empty
    // or unknown name.
    int IndexOf(const wxString& iconName);

private:
    wxImageList images_;
    std::unique_ptr<wxImageList> largeImages_;
    std::map<wxString, int> indices_;
};

}  // namespace velmora
