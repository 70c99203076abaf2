/*
 * Starts one look per path and keeps each answer for Keeps.
 */
#include "browser/HistoryEntryChecks.h"

#include "browser/BrowserPaths.h"

namespace velmora {

void HistoryEntryChecks::Check(const wxString& path)
{
    if (path.empty() || looking_.count(path))
        return;
    // The answer ends the look, so a later Check of the path starts a new one.
    looking_[path] = readings_.Start<bool>(
        path, [path = path.Clone()](const ReadingsBesideWindow::Ticket&) { return PathExists(path); },
        [this, path](bool there) {
            looking_.erase(path);
            there_[path] = there;
        });
}

bool HistoryEntryChecks::Keeps(const wxString& path) const
{
    // A path never answered counts as there.
    const auto known = there_.find(path);
    return known == there_.end() || known->second;
}

}  // namespace velmora
