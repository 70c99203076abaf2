// The checks a tool page runs before a run: enough sources, a usable destination, room
// on the disk, and sources that are still there. Each returns the message to show, or
// nothing when it passes; the first failing check ends a page's start. Those that read
// the disk may wait on a mount that does not answer: a page runs them beside the window
// (ReadDiskChecks).
#pragma once
#include <functional>
#include <vector>

#include <wx/string.h>

#include "engine/SourceItem.h"
#include "settings/SettingsPage.h"  // CheckResult
#include "tools/ToolTexts.h"

namespace velmora {

class Shell;

CheckResult CheckSourceCount(ToolKind kind, int count);

// The destination fields of a page as typed. Trims the name (or prefix) and the location
// in place. `nameRequired`: the merger's name, or a prefix in the prefix name mode; only
// then is the name checked. A name may not hold "/"; the location may not be empty.
CheckResult CheckDestination(ToolKind kind, wxString* name, wxString* location, bool nameRequired);

// The location must be an existing folder.
CheckResult CheckLocationExists(ToolKind kind, const wxString& location);

// location + "/" (unless it ends with one) + name + ".pdf".
wxString MakeDestinationPath(const wxString& location, const wxString& name);

// The merger's destination must not be one of its sources: the same path or the same
// file under another path.
CheckResult CheckDestinationNotSource(ToolKind kind, const wxString& destination,
                                      const std::vector<SourceItem>& sources);

// The sources' total size must be below the space free for the user at the location.
CheckResult CheckFreeSpace(ToolKind kind, const Shell& shell, const wxString& location,
                           const std::vector<SourceItem>& sources);

// Every source must have a path that names an existing file. `wanted` is asked between
// sources: once it says no, the looks stop (and the answer is not used).
CheckResult CheckSourcesAccessible(ToolKind kind, const std::vector<SourceItem>& sources,
                                   const std::function<bool()>& wanted);

// What the checks that read the disk look at, copied from the page: a reading beside the
// window shares nothing with it.
struct DiskChecks {
    ToolKind kind = ToolKind::kMerger;
    wxString location;         // trimmed
    wxString destinationPath;  // checked against the sources for the merger only
    std::vector<SourceItem> sources;
    const Shell* shell = nullptr;  // none: the free space is not checked
};

// The checks that read the disk, in their order: the location is a folder, the merger's
// destination is not a source, there is room on the disk, the sources are there. May
// wait on the disk: never on the window's thread. `wanted` is asked between sources.
CheckResult ReadDiskChecks(const DiskChecks& checks, const std::function<bool()>& wanted);

}  // namespace velmora
