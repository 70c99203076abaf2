// Whether the address history's folders are still there, looked at beside the window's
// thread when an entry is read at start or added, so that saving the history at the
// program's end uses what is known and never waits for a folder: one on a mount that
// stopped answering holds up only its own look.
//
// An entry is dropped only when its last look found it gone; one whose look has not
// answered (yet, or ever) is kept.
#pragma once
#include <functional>
#include <map>

#include <wx/string.h>

#include "platform/ReadingsBesideWindow.h"

namespace velmora {

class HistoryEntryChecks {
public:
    // Hands work to the window's thread (a UiCaller's Post).
    using Post = std::function<void(std::function<void()>)>;

    explicit HistoryEntryChecks(Post post) : readings_(std::move(post)) { readings_.NobodyWaits(); }
    HistoryEntryChecks(const HistoryEntryChecks&) = delete;
    HistoryEntryChecks& operator=(const HistoryEntryChecks&) = delete;

    // Looks whether the path is there, unless a look at it is still under way; its
    // answer replaces what was known.
    void Check(const wxString& path);
    // False only when the last answered look found the path gone.
    bool Keeps(const wxString& path) const;

private:
    // By path: whether the last answered look found it.
    std::map<wxString, bool> there_;
    // By path: the look under way.
    std::map<wxString, unsigned> looking_;
    ReadingsBesideWindow readings_;
};

}  // namespace velmora
