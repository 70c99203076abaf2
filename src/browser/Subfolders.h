// The subfolders directly inside one folder, as the folder tree shows them: by name,
// names beginning with "." only when asked for, links followed. Only the entries whose
// kind the folder's listing does not tell are looked at one by one, so a folder of
// many files is read about as fast as its names.
#pragma once
#include <functional>
#include <vector>

#include <wx/string.h>

namespace velmora {

struct Subfolder {
    wxString name;
    wxString path;
    bool hidden = false;
};

struct SubfolderList {
    std::vector<Subfolder> folders;
    // False when the folder could not be read at all.
    bool readable = false;
};

// `wanted` is asked between entries (every few dozen): once it says no, the reading
// stops (what it gives is then not used).
SubfolderList ReadSubfolders(const wxString& folder, bool withHidden, const std::function<bool()>& wanted);

}  // namespace velmora
