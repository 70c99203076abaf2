// The sources of a build: the right-hand file list, or the drag-and-drop build list
// when the list points its build-source accessors at it. Called on the UI thread
// before the worker starts (the engine copies what the worker needs), except
// Refresh and FreeRecursiveItems at the end of a run, which implementations hand
// to the UI thread.
#pragma once
#include "engine/ExtensionKey.h"
#include <vector>

#include <wx/string.h>

#include "engine/SourceItem.h"
#include "engine/SourceList.h"

namespace velmora {

class BuildSource {
public:
    virtual ~BuildSource() = default;

    virtual SourceItem GetBuildItem(int index) const = 0;
    virtual int GetFileCount() const = 0;
    virtual int GetSelectedCount() const = 0;
    virtual std::vector<int> GetAllBuildIndices() const = 0;
    virtual std::vector<int> GetSelectedBuildIndices() const = 0;
    virtual int GetShellListCount() const = 0;
    virtual std::vector<int> GetShellListIndices() const = 0;
    // The file manager's list as a sequence the engine reads on its own thread, item by
    // item, instead of the indices above; none when the list is copied as usual.
    virtual SourceSequence* GetShellListSequence() const { return nullptr; }
    virtual int GetRecursiveItemCount() const = 0;
    virtual std::vector<int> GetRecursiveIndicesForAll() const = 0;
    virtual std::vector<int> GetRecursiveIndicesForSelection() const = 0;
    virtual void FreeRecursiveItems() = 0;
    // Extension keys (".jpg .jpeg ...", each followed by one blank) the list accepts.
    virtual wxString GetAcceptedExtensions() const = 0;
    virtual wxString GetCurrentFolder() const = 0;
    // Reads the shown folder again.
    virtual void Refresh() = 0;
};

// All ten extensions any build source supports.
inline wxString GetAllSupportedExtensions() { return kAllSupportedExtensions; }

}  // namespace velmora
