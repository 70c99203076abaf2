// The checks a tool page runs before a run: enough sources, a usable destination, room
// on the disk, and sources that are still there. Each returns the message to show, or
// nothing when it passes; the first failing check ends a page's start.
#pragma once
#include <vector>

#include <wx/string.h>

#include "engine/SourceItem.h"
#include "settings/SettingsPage.h"  // CheckResult
#include "tools/ToolTexts.h"

namespace velmora {

class Shell;

CheckResult CheckSourceCount(ToolKind kind, int count);

// The destination fields of a page. Trims the name (or prefix) and the location in
// place. `nameRequired`: the merger's name, or a prefix in the prefix name mode; only
// then is the name checked. A name may not hold "/"; the location must be an existing
// folder.
CheckResult CheckDestination(ToolKind kind, wxString* name, wxString* location, bool nameRequired);

// location + "/" (unless it ends with one) + name + ".pdf".
wxString MakeDestinationPath(const wxString& location, const wxString& name);

// The merger's destination must not be one of its sources: the same path or the same
// file under another path.
CheckResult CheckDestinationNotSource(ToolKind kind, const wxString& destination,
                                      const std::vector<SourceItem>& sources);

// The sources' total size must be below the space free for the user at the location.
CheckResult CheckFreeSpace(ToolKind kind, const Shell& shell, const wxString& location,
                           const std::vector<SourceItem>& sources);

// Every source must have a path that names an existing file.
CheckResult CheckSourcesAccessible(ToolKind kind, const std::vector<SourceItem>& sources);

}  // namespace velmora
