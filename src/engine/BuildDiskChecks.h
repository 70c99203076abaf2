// What the checks before a build need from the disk: the free space of the mount that
// takes the outputs, and whether each source is still there. It is read beside the
// window (a folder that does not answer must not hold up the window), and the checks
// then use the answer on the window's thread, in their own order and with their own
// messages.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <wx/string.h>

namespace velmora {

class Shell;

struct BuildDiskChecks {
    // The folder the outputs go to (it may still have to be made).
    wxString folder;
    // The sources to find, in the run's order; none when they are not looked at.
    std::vector<wxString> sources;
};

struct BuildDiskAnswer {
    // The mount point holding the folder, as messages name it, and its free bytes.
    wxString drive;
    std::uint64_t available = 0;
    // The position of the first source not found, if any.
    std::optional<std::size_t> firstMissing;
};

// Reads the answer; `wanted` is asked between sources, and the reading stops once it
// says no (its answer is then not used).
BuildDiskAnswer ReadBuildDiskChecks(const BuildDiskChecks& checks, const Shell& shell,
                                    const std::function<bool()>& wanted);

}  // namespace velmora
