// The text of the Properties box for files and folders: each one's name, location,
// type, size and time. Reads every path, so it runs beside the window's thread.
#pragma once
#include <vector>

#include <wx/string.h>

namespace velmora {

class Shell;

// A path that cannot be read says "(not accessible)" after its type. Without a shell
// no type is told.
wxString ReadPropertiesText(const std::vector<wxString>& paths, const Shell* shell);

}  // namespace velmora
