// Reads, beside the window's thread, what the folder tree needs to show the folder the
// window starts in: which folder that is (the last one if it is still there, else the
// desktop), the desktop's subfolders, the mounts and the subfolders of every folder on
// the way from the mount holding it down to it. The window shows at once and fills its
// tree when the answer comes; a folder on a mount that stopped answering holds up only
// the tree's filling, never the window.
//
// Each reading carries its generation; a newer reading or a stop drops the answer of
// the one before, which is left to end by itself.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "browser/Subfolders.h"
#include "platform/Shell.h"

namespace velmora {

struct StartPlaces {
    // The address bar's last text, and whether it names the computer.
    wxString last;
    bool lastIsComputer = false;
    wxString desktop;
    wxString home;
    bool withHidden = false;
    // The mounts, read on the reading's thread (they may ask a mount for its space).
    std::function<std::vector<MountInfo>()> mounts;
};

struct StartBranch {
    unsigned generation = 0;
    // The tree's root folder: the desktop, or the home folder when there is none.
    wxString rootFolder;
    std::vector<MountInfo> mounts;
    // The folder to go to; empty for the computer.
    wxString target;
    // By folder path (no trailing slash): the root folder's and the branch's subfolders.
    std::map<wxString, SubfolderList> subfolders;
};

class StartBranchReader {
public:
    // Called on the reading's thread; a window passes the answer on to its own thread.
    using Deliver = std::function<void(StartBranch branch)>;

    explicit StartBranchReader(Deliver deliver);
    // Stops; never waits for a folder that does not answer.
    ~StartBranchReader();
    StartBranchReader(const StartBranchReader&) = delete;
    StartBranchReader& operator=(const StartBranchReader&) = delete;

    void Start(unsigned generation, const StartPlaces& places);
    // No answer of a reading under way is delivered.
    void Stop();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace velmora
