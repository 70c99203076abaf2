// What the right-hand list's build-source adaptor reads of the drag-and-drop build list
// when that list is the source of a build. The build list's window stands behind it.
#pragma once
#include <vector>

#include <wx/string.h>

#include "filelists/FileListItem.h"

namespace velmora {

class BuildListAccess {
public:
    virtual ~BuildListAccess() = default;
    virtual int GetRowCount() const = 0;
    virtual const FileListItem& GetRow(int row) const = 0;
    // Selected rows, ascending.
    virtual std::vector<int> GetSelectedRows() const = 0;
    virtual wxString GetAcceptedExtensions() const = 0;
};

// The rows the right-hand list's window has selected, ascending.
class RowSelection {
public:
    virtual ~RowSelection() = default;
    virtual std::vector<int> GetSelectedRows() const = 0;
};

}  // namespace velmora
