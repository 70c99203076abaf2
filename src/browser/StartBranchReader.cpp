/*
 * Reads the start branch on a detached thread. Shared is owned jointly by the reader and each
 * thread, and holds the deliver callback, the wanted generation and the stop flag. ReadBranch
 * checks Wanted between its slow steps (the root's subfolders, the mounts, each folder on the way)
 * and delivers only while its generation is still wanted. Start passes deep copies of the places,
 * so the thread shares no string data with the window's thread.
 */
#include "browser/StartBranchReader.h"

#include <sys/stat.h>

#include <atomic>
#include <thread>

#include <wx/strconv.h>

#include "browser/BrowserPaths.h"

namespace velmora {

struct StartBranchReader::Shared {
    Deliver deliver;
    std::atomic<unsigned> wanted{0};
    std::atomic<bool> stopped{true};

    // A newer Start changes wanted, so an older thread's checks fail even after stopped has been
    // cleared again.
    bool Wanted(unsigned generation) const { return !stopped && wanted == generation; }
};

namespace {

// stat follows links. The result is false for an empty path, for a name that cannot be converted,
// or when stat fails; isFolder is set only on success.
bool Exists(const wxString& path, bool* isFolder = nullptr)
{
    if (path.empty())
        return false;
    const wxCharBuffer native = path.mb_str(*wxConvFileName);
    struct stat info {};
    if (!native.data() || ::stat(native.data(), &info) != 0)
        return false;
    if (isFolder)
        *isFolder = S_ISDIR(info.st_mode);
    return true;
}

// The mount the tree would walk down from: the deepest one holding the path.
wxString MountHolding(const std::vector<MountInfo>& mounts, const wxString& path)
{
    // The longest root wins: with mounts /mnt and /mnt/usb, the path /mnt/usb/a gives /mnt/usb. No
    // match gives an empty string, which leaves the way empty.
    wxString best;
    for (const MountInfo& mount : mounts) {
        const wxString root = WithoutTrailingSlash(mount.rootPath);
        if (!root.empty() && IsSameOrBelow(path, root) && root.length() > best.length())
            best = root;
    }
    return best;
}

void ReadBranch(const std::shared_ptr<StartBranchReader::Shared>& shared, unsigned generation,
                const StartPlaces& places)
{
    StartBranch branch;
    branch.generation = generation;
    bool desktopIsFolder = false;
    // The desktop becomes the root only when it exists and is a folder; otherwise the home folder
    // is used.
    branch.rootFolder = Exists(places.desktop, &desktopIsFolder) && desktopIsFolder ? places.desktop : places.home;
    branch.subfolders[WithoutTrailingSlash(branch.rootFolder)] = ReadSubfolders(branch.rootFolder, places.withHidden);
    if (!shared->Wanted(generation))
        return;
    // Reading the mounts may block on an unresponsive mount, so it is done here rather than on the
    // window's thread.
    if (places.mounts)
        branch.mounts = places.mounts();
    if (!shared->Wanted(generation))
        return;

    // The last folder if it is still there (a file there is gone to, and found not to
    // be a folder, as a typed one would be); else the desktop.
    if (places.lastIsComputer)
        branch.target = wxString();
    else
        branch.target = Exists(places.last) ? places.last : places.desktop;
    // An empty target, meaning the computer, or a target that has gone reads no way.
    bool targetIsFolder = false;
    if (!branch.target.empty() && Exists(branch.target, &targetIsFolder)) {
        const wxString target = WithoutTrailingSlash(branch.target);
        const wxString mount = MountHolding(branch.mounts, target);
        std::vector<wxString> way;
        // Walks up from the target (or from the folder holding a file) until the mount is reached;
        // the folders are then read from the mount down, and the reading stops as soon as it is no
        // longer wanted.
        for (wxString folder = targetIsFolder ? target : ParentFolder(target);
             !folder.empty() && !mount.empty() && IsSameOrBelow(folder, mount); folder = ParentFolder(folder)) {
            way.push_back(folder);
            if (folder == mount)
                break;
        }
        for (auto folder = way.rbegin(); folder != way.rend() && shared->Wanted(generation); ++folder)
            branch.subfolders[*folder] = ReadSubfolders(*folder, places.withHidden);
    }
    if (shared->Wanted(generation))
        shared->deliver(std::move(branch));
}

StartPlaces Cloned(const StartPlaces& places)
{
    // The mounts function is copied as it is; only the strings are cloned.
    StartPlaces copy = places;
    copy.last = places.last.Clone();
    copy.desktop = places.desktop.Clone();
    copy.home = places.home.Clone();
    return copy;
}

}  // namespace

StartBranchReader::StartBranchReader(Deliver deliver) : shared_(std::make_shared<Shared>())
{
    shared_->deliver = std::move(deliver);
}

StartBranchReader::~StartBranchReader()
{
    // Only sets the flag; a detached thread still blocked in a file call goes on until that call
    // returns.
    Stop();
}

void StartBranchReader::Start(unsigned generation, const StartPlaces& places)
{
    // The generation is stored before the reader is marked running, so a thread is never wanted
    // under a stale generation.
    shared_->wanted = generation;
    shared_->stopped = false;
    // A reading stuck on a mount that does not answer holds its own share of the
    // state and delivers nothing once stopped.
    std::thread([shared = shared_, generation, places = Cloned(places)] { ReadBranch(shared, generation, places); })
        .detach();
}

void StartBranchReader::Stop()
{
    shared_->stopped = true;
}

}  // namespace velmora
