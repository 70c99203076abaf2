// Where a list gets the desktop's type name and icon of a path from (the file-type
// service of the platform in the program; a fake in tests). Called on the user-interface
// thread, lazily, the first time an entry is drawn or sorted by type.
#pragma once
#include <wx/string.h>

namespace velmora {

struct FileTypeInfo {
    wxString typeName;  // such as "PDF document"
    wxString iconName;  // an icon theme name such as "application-pdf"; may be empty
};

class FileTypeSource {
public:
    virtual ~FileTypeSource() = default;
    virtual FileTypeInfo Describe(const wxString& path, bool isFolder) = 0;
};

}  // namespace velmora
