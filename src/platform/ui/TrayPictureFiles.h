// The pictures of a StatusNotifierItem as PNG files: a panel loads the item's picture
// by name from the item's own icon folder, at the size and scale it draws. So each
// picture is written once into a private folder (mode 0700, in the user's runtime
// folder) and named after its content: at every size a panel asks for (16 to 48 pixels,
// also at scale 2) as an icon theme lays them out (hicolor/32x32/apps/NAME.png,
// hicolor/16x16@2/apps/NAME.png), and once beside them for panels that read the folder
// itself. Every file of a picture is whole before its name is handed out. The folder
// goes with the object.
#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/bmpbndl.h>

namespace velmora {

class TrayPictureFiles {
public:
    // The sizes written, in pixels at scale 1; each is written at scale 2 as well.
    static const std::vector<int>& Sizes();

    TrayPictureFiles();
    ~TrayPictureFiles();
    TrayPictureFiles(const TrayPictureFiles&) = delete;
    TrayPictureFiles& operator=(const TrayPictureFiles&) = delete;

    // The folder; empty when it could not be made.
    const std::string& Folder() const { return folder_; }
    // The name (without ".png") under which `picture` lies in the folder; empty when it
    // could not be written.
    std::string NameOf(const wxBitmapBundle& picture);

private:
    bool WriteIndex();
    bool WriteWhole(const std::string& relative, const std::string& bytes);

    std::string folder_;
    std::set<std::string> written_;
    // The pictures named so far (held, so that none is taken for another).
    std::vector<std::pair<wxBitmapBundle, std::string>> known_;
    bool indexWritten_ = false;
};

}  // namespace velmora
