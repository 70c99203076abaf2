#include "engine/BuildDiskChecks.h"

#include "engine/DestinationNaming.h"
#include "platform/Shell.h"

namespace velmora {

BuildDiskAnswer ReadBuildDiskChecks(const BuildDiskChecks& checks, const Shell& shell,
                                    const std::function<bool()>& wanted)
{
    BuildDiskAnswer answer;
    // A folder still to be made is measured on the mount that will hold it; that it is
    // missing is for the begin step to say.
    answer.drive = shell.GetMountPoint(checks.folder);
    std::optional<std::uint64_t> free = shell.GetFreeBytes(checks.folder);
    if (!free)
        free = shell.GetFreeBytes(answer.drive);
    answer.available = free.value_or(0);
    for (std::size_t i = 0; i < checks.sources.size(); ++i) {
        if (i % 256 == 255 && wanted && !wanted())
            break;
        if (checks.sources[i].empty() || !FileExists(checks.sources[i])) {
            answer.firstMissing = i;
            break;
        }
    }
    return answer;
}

}  // namespace velmora
