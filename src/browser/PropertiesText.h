// The text of the Properties box for files and folders: each one's name, location,
// type, size and time. Reads every path, so it runs beside the window's thread.
#pragma once
#include <functional>
#include <vector>

#include <wx/string.h>

namespace velmora {

class Shell;

// A path that cannot be read says "(not accessible)" after its type. Without a shell
// no type is told.
// `wanted` is asked between paths: once it says no, the reading stops (what it gives
// is then not used).
wxString ReadPropertiesText(const std::vector<wxString>& paths, const Shell* shell, const std::function<bool()>& wanted);

}  // namespace velmora
