#include "browser/TreeWayReader.h"

#include <sys/stat.h>

#include <wx/strconv.h>

#include "browser/BrowserPaths.h"

namespace velmora {

namespace {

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
    wxString best;
    for (const MountInfo& mount : mounts) {
        const wxString root = WithoutTrailingSlash(mount.rootPath);
        if (!root.empty() && IsSameOrBelow(path, root) && root.length() > best.length())
            best = root;
    }
    return best;
}

// The subfolders of every folder from the mount holding `folder` down to it (the
// folder holding it, for a file); what is read already is not read again.
void ReadWay(const ReadingsBesideWindow::Ticket& ticket, const WayPlaces& places, TreeWay& way, const wxString& path)
{
    bool isFolder = false;
    if (path.empty() || !Exists(path, &isFolder))
        return;
    const wxString target = WithoutTrailingSlash(path);
    const wxString mount = MountHolding(way.mounts, target);
    std::vector<wxString> folders;
    for (wxString folder = isFolder ? target : ParentFolder(target);
         !folder.empty() && !mount.empty() && IsSameOrBelow(folder, mount); folder = ParentFolder(folder)) {
        folders.push_back(folder);
        if (folder == mount)
            break;
    }
    for (auto folder = folders.rbegin(); folder != folders.rend() && ticket.Wanted(); ++folder)
        if (!way.subfolders.count(*folder))
            way.subfolders[*folder] = ReadSubfolders(*folder, places.withHidden, [&ticket] { return ticket.Wanted(); });
}

void ReadTreeWay(const ReadingsBesideWindow::Ticket& ticket, unsigned generation, const WayPlaces& places,
                 const TreeWayReader::Deliver& deliver)
{
    TreeWay way;
    way.generation = generation;
    bool desktopIsFolder = false;
    way.rootFolder = Exists(places.desktop, &desktopIsFolder) && desktopIsFolder ? places.desktop : places.home;
    way.subfolders[WithoutTrailingSlash(way.rootFolder)] = ReadSubfolders(way.rootFolder, places.withHidden, [&ticket] { return ticket.Wanted(); });
    if (!ticket.Wanted())
        return;
    if (places.mounts)
        way.mounts = places.mounts();
    if (!ticket.Wanted())
        return;

    bool targetIsFolder = false;
    switch (places.goal) {
    case WayPlaces::Goal::kStart:
        // The last folder if it is still there (a file there is gone to, and found not
        // to be a folder, as a typed one would be); else the desktop.
        way.target = places.targetIsComputer ? wxString() : Exists(places.target) ? places.target : places.desktop;
        way.targetExists = true;
        break;
    case WayPlaces::Goal::kFolder:
        way.target = places.target;
        way.targetExists = places.target.empty() || Exists(places.target);
        break;
    case WayPlaces::Goal::kDropped:
        way.target = Exists(places.target, &targetIsFolder) && targetIsFolder ? WithoutTrailingSlash(places.target)
                                                                               : ParentFolder(places.target);
        way.targetExists = Exists(way.target);
        break;
    case WayPlaces::Goal::kNearest:
        way.target = NearestExistingFolder(places.target);
        way.targetExists = true;
        break;
    }
    // A folder that is not there: the way as far as it leads, where the tree is looked
    // at for a stale branch.
    ReadWay(ticket, places, way, way.targetExists ? way.target : NearestExistingFolder(way.target));
    if (!places.listFolder.empty() && ticket.Wanted()) {
        way.listAnchor = GetExistingAncestor(places.listFolder);
        ReadWay(ticket, places, way, way.listAnchor);
    }
    if (ticket.Wanted())
        ticket.Answer([deliver, way = std::move(way)]() mutable { deliver(std::move(way)); });
}

WayPlaces Cloned(const WayPlaces& places)
{
    WayPlaces copy = places;
    copy.target = places.target.Clone();
    copy.listFolder = places.listFolder.Clone();
    copy.desktop = places.desktop.Clone();
    copy.home = places.home.Clone();
    return copy;
}

}  // namespace

void TreeWayReader::Start(unsigned generation, const WayPlaces& places)
{
    readings_.DropAll();
    // The lane of the folder gone to: one that does not answer holds up only walks there.
    readings_.Start(places.target, [generation, places = Cloned(places),
                                    deliver = deliver_](const ReadingsBesideWindow::Ticket& ticket) {
        ReadTreeWay(ticket, generation, places, deliver);
    }, failed_);
}

}  // namespace velmora
