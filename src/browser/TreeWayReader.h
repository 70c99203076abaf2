// Reads, beside the window's thread, what the folder tree needs to walk to a folder:
// whether the folder is there, the tree's root folder and its subfolders, the mounts,
// the subfolders of every folder on the way from the mount holding it down to it, and
// the same for the nearest existing folder of the list's folder (where the tree goes
// back to when the folder is not there). The tree walks once the answer comes; a
// folder on a mount that stopped answering holds up only that walk, never the window.
//
// At start-up the folder is the last one if it is still there, else the desktop; a
// dropped file stands for the folder that holds it; a folder read again (a refresh,
// after a rename) gives way to its nearest existing folder when it has gone.
//
// Each reading carries its generation; a newer reading or a stop drops the answer of
// the one before, which is left to end by itself.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "platform/ReadingsBesideWindow.h"
#include "browser/Subfolders.h"
#include "platform/Shell.h"

namespace velmora {

struct WayPlaces {
    enum class Goal {
        kStart,    // `target` is the address bar's last text: gone to if still there, else the desktop
        kFolder,   // `target` is the folder to go to; empty for the computer
        kDropped,  // `target` was dropped: the folder itself, or the folder holding a file
        kNearest,  // `target` if still there, else the nearest existing folder above it;
                   // the computer when there is none
    };
    Goal goal = Goal::kFolder;
    wxString target;
    // The target names the computer (the address bar's last text at start-up).
    bool targetIsComputer = false;
    // The folder the list shows; its nearest existing folder is read too.
    wxString listFolder;
    wxString desktop;
    wxString home;
    bool withHidden = false;
    // The mounts, read on the reading's thread.
    std::function<std::vector<MountInfo>()> mounts;
};

struct TreeWay {
    unsigned generation = 0;
    // The tree's root folder: the desktop, or the home folder when there is none.
    wxString rootFolder;
    std::vector<MountInfo> mounts;
    // The folder to go to; empty for the computer.
    wxString target;
    // Whether the target is there (always for the computer).
    bool targetExists = false;
    // The list folder when it is there, else its nearest existing folder above.
    wxString listAnchor;
    // By folder path (no trailing slash): the root folder's and the ways' subfolders.
    std::map<wxString, SubfolderList> subfolders;
};

class TreeWayReader {
public:
    // Called on the window's thread, only while the reading is wanted.
    using Deliver = std::function<void(TreeWay way)>;

    // `post` hands work to the window's thread; `failed` is told there why a way could
    // not be read (no thread for it, or what the reading met).
    TreeWayReader(ReadingsBesideWindow::Post post, Deliver deliver, ReadingsBesideWindow::Failed failed)
        : deliver_(std::move(deliver)), failed_(std::move(failed)), readings_(std::move(post))
    {
    }
    TreeWayReader(const TreeWayReader&) = delete;
    TreeWayReader& operator=(const TreeWayReader&) = delete;

    // Stops the reading under way and starts this one.
    void Start(unsigned generation, const WayPlaces& places);
    // No answer of a reading under way is delivered.
    void Stop() { readings_.DropAll(); }

private:
    Deliver deliver_;
    ReadingsBesideWindow::Failed failed_;
    ReadingsBesideWindow readings_;
};

}  // namespace velmora
