// Small icons of the desktop's icon theme in one image list, each name loaded once.
#pragma once
#include <map>

#include <wx/imaglist.h>
#include <wx/string.h>

namespace velmora {

class IconCache {
public:
    IconCache();
    wxImageList* GetImageList() { return &images_; }
    // The image index of the named icon; the plain file icon (index 0) for an empty
    // or unknown name.
    int IndexOf(const wxString& iconName);

private:
    wxImageList images_;
    std::map<wxString, int> indices_;
};

}  // namespace velmora
