// The pictures of a StatusNotifierItem as PNG files: a host loads the item's picture
// by name from the item's own icon folder, so each picture the icon shows is written
// once into a private folder (mode 0700, in the user's runtime folder) and named after
// its content. The folder goes with the object.
#pragma once
#include <set>
#include <string>

#include <wx/icon.h>

namespace velmora {

class TrayPictureFiles {
public:
    TrayPictureFiles();
    ~TrayPictureFiles();
    TrayPictureFiles(const TrayPictureFiles&) = delete;
    TrayPictureFiles& operator=(const TrayPictureFiles&) = delete;

    // The folder; empty when it could not be made.
    const std::string& Folder() const { return folder_; }
    // The name (without ".png") under which `icon` lies in the folder; empty when it
    // could not be written.
    std::string NameOf(const wxIcon& icon);

private:
    std::string folder_;
    std::set<std::string> written_;
};

}  // namespace velmora
