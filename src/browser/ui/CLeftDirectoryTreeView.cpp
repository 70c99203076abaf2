/*
 * Turns each navigation request into a background read of the way to a folder, then walks the tree
 * once that read comes back. NavigateTo, GoTo, GoToDropped, GoToTyped and StartAt each build a
 * WayPlaces with PlacesFor and pass it to ReadWay, which clears the previous request's callbacks,
 * raises a generation counter and starts the reader. The reader answers through OnWay or
 * WayFailed. OnWay ignores answers of an older generation and walks only when the person has not
 * moved in the tree since the request, lending the tree the folders read with the way for the
 * length of the walk. Walk, FindPathItem and FreshenStaleBranch all go down from the computer's
 * item through DeepestOnPath.
 */
#include "browser/ui/CLeftDirectoryTreeView.h"

#include <wx/sizer.h>

#include "browser/BrowserPaths.h"
#include "browser/ui/BrowserDialogs.h"
#include "browser/ui/BrowserHost.h"
#include "browser/ui/CRightFileListView.h"
#include "browser/ui/CShellFolderTreeCtrl.h"
#include "resources/ids.h"

// wayReader_ is declared last, so it is built after the callback and state members its handlers
// touch and is destroyed before them; without dialogs a WxBrowserDialogs is made, so dialogs_ is
// never null afterwards.
CLeftDirectoryTreeView::CLeftDirectoryTreeView(wxWindow* parent, BrowserHost* host, velmora::Shell* shell,
                                               std::unique_ptr<BrowserDialogs> dialogs)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 200), wxTAB_TRAVERSAL | wxNO_BORDER),
      host_(host),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<WxBrowserDialogs>()),
      wayReader_(
          velmora::WindowThreadPost(), [this](velmora::TreeWay way) { OnWay(std::move(way)); },
          [this](const wxString& message) { WayFailed(message); })
{
    // The tree uses the dialogs this panel owns through a plain pointer rather than owning them.
    tree_ = new CShellFolderTreeCtrl(this, ids::browser::kFolderTree,
                                     wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT, host, shell,
                                     dialogs_.get());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(tree_, 1, wxEXPAND);
    SetSizer(sizer);
    // The root is filled when it is first needed: a navigation, the start-up
    // folder's reading, or the person opening it.
    tree_->InsertDesktopRoot(ShellTreeItemData::kWithHidden);
    // Focus given to the panel is passed on to the tree, so keys reach the tree control.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { tree_->SetFocus(); });
}

CLeftDirectoryTreeView::~CLeftDirectoryTreeView() = default;

void CLeftDirectoryTreeView::DropReadings()
{
    tree_->DropReadings();
}

// The computer is found by IsComputerItem among the root's direct children, not by position;
// expanding a childless root fills it first. Returns an invalid item when there is no root or no
// such child.
wxTreeItemId CLeftDirectoryTreeView::ComputerItem()
{
    const wxTreeItemId root = tree_->GetRootItem();
    if (!root.IsOk())
        return wxTreeItemId();
    if (tree_->GetChildrenCount(root, false) == 0)
        tree_->Expand(root);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree_->GetFirstChild(root, cookie); child.IsOk();
         child = tree_->GetNextChild(root, cookie)) {
        if (tree_->IsComputerItem(child))
            return child;
    }
    return wxTreeItemId();
}

void CLeftDirectoryTreeView::SelectAndShow(const wxTreeItemId& item)
{
    // Selecting afresh, so that the list is filled even when the item was selected.
    tree_->Unselect();
    tree_->SelectItem(item);
    // Expanding shows the reached folder's subfolders, and scrolling brings the item into view.
    tree_->Expand(item);
    tree_->ScrollTo(item);
}

void CLeftDirectoryTreeView::NavigateTo(const wxString& path, Reached reached, velmora::WayPlaces::Goal goal)
{
    ReadWay(Purpose::kNavigate, PlacesFor(goal, path));
    // Set after ReadWay, because ReadWay clears every callback; the other order would lose it.
    reached_ = std::move(reached);
}

void CLeftDirectoryTreeView::GoTo(const wxString& path)
{
    ReadWay(Purpose::kGoTo, PlacesFor(velmora::WayPlaces::Goal::kFolder, path));
}

void CLeftDirectoryTreeView::GoToDropped(const wxString& path)
{
    ReadWay(Purpose::kGoTo, PlacesFor(velmora::WayPlaces::Goal::kDropped, path));
}

void CLeftDirectoryTreeView::GoToTyped(const wxString& path, std::function<void()> found,
                                       std::function<void()> missing, std::function<void()> unread)
{
    ReadWay(Purpose::kTyped, PlacesFor(velmora::WayPlaces::Goal::kFolder, path));
    // As in NavigateTo, the callbacks are stored only after ReadWay has cleared the old ones.
    found_ = std::move(found);
    missing_ = std::move(missing);
    unread_ = std::move(unread);
}

void CLeftDirectoryTreeView::StartAt(const wxString& last, const wxString& desktop, const wxString& home)
{
    velmora::WayPlaces places = PlacesFor(velmora::WayPlaces::Goal::kStart, last);
    // The computer is recognised from the text itself, and the caller's desktop and home replace
    // those PlacesFor took from the shell.
    places.targetIsComputer = CShellFolderTreeCtrl::IsComputerFolderName(last);
    places.desktop = desktop;
    places.home = home;
    ReadWay(Purpose::kStart, places);
}

// The reading gets the list's current folder as a fallback place. With no shell, desktop, home and
// mounts keep their defaults; mounts are passed as a function, so they are listed only when the
// reader calls it.
velmora::WayPlaces CLeftDirectoryTreeView::PlacesFor(velmora::WayPlaces::Goal goal, const wxString& target) const
{
    velmora::WayPlaces places;
    places.goal = goal;
    places.target = target;
    if (CRightFileListView* list = host_ ? host_->GetRightFileListView() : nullptr)
        places.listFolder = list->GetCurrentFolder();
    places.withHidden = true;
    if (velmora::Shell* shell = tree_->GetShell()) {
        places.desktop = shell->GetSpecialFolder(velmora::SpecialFolder::Desktop);
        places.home = shell->GetSpecialFolder(velmora::SpecialFolder::Home);
        places.mounts = [shell] { return shell->ListMounts(); };
    }
    return places;
}

void CLeftDirectoryTreeView::ReadWay(Purpose purpose, const velmora::WayPlaces& places)
{
    // A walk asked for now wins over one whose way is still read.
    reached_ = {};
    found_ = {};
    missing_ = {};
    unread_ = {};
    purpose_ = purpose;
    goal_ = places.goal;
    wayReading_ = true;
    // The tree's own move count is noted now; OnWay compares it to decide whether the person moved
    // in the tree while the way was read.
    ownMovesAtRequest_ = tree_->OwnMoves();
    // Pre-increment gives each request a new number; a reply carrying an older number is dropped
    // in OnWay.
    wayReader_.Start(++wayGeneration_, places);
}

void CLeftDirectoryTreeView::WayFailed(const wxString& message)
{
    // Nothing moved: the tree and the list stay where they were, and the walk's
    // callbacks go with it.
    wayReading_ = false;
    reached_ = {};
    found_ = {};
    missing_ = {};
    // unread is moved out before the message box shows, so it still runs afterwards even if a
    // request made while the box is open resets unread_.
    const std::function<void()> unread = std::exchange(unread_, {});
    dialogs_->ShowMessage(this, message, "Error", wxOK | wxICON_ERROR);
    if (unread)
        unread();
}

void CLeftDirectoryTreeView::OnWay(velmora::TreeWay way)
{
    // A reply to a superseded request, or one arriving after the reading was finished, changes
    // nothing.
    if (!wayReading_ || way.generation != wayGeneration_)
        return;
    wayReading_ = false;
    // Callbacks are moved out before the walk, which may show a message, so a request made
    // meanwhile cannot see or clear them.
    const Reached reached = std::exchange(reached_, {});
    const std::function<void()> found = std::exchange(found_, {});
    const std::function<void()> missing = std::exchange(missing_, {});
    unread_ = {};
    // The person moved in the tree meanwhile: where they went stands.
    if (tree_->OwnMoves() != ownMovesAtRequest_)
        return;
    // The folders read with the way serve this walk only; ForgetPreRead below ends their use.
    tree_->UsePreRead(way.rootFolder, std::move(way.mounts), std::move(way.subfolders));
    CRightFileListView* list = host_ ? host_->GetRightFileListView() : nullptr;
    wxTreeItemId item;
    // Start walks without a stale check; a typed path that is missing does not walk at all; GoTo
    // and Navigate freshen and keep the reached item for the callback.
    switch (purpose_) {
    case Purpose::kStart:
        if (list)
            list->SetNavigationPath(way.target);
        Walk(way.target);
        break;
    case Purpose::kTyped:
        FreshenStaleBranch(way.target, way.targetExists, way.listAnchor);
        if (!way.targetExists)
            break;
        if (found)
            found();
        if (list)
            list->SetNavigationPath(way.target);
        Walk(way.target);
        break;
    case Purpose::kGoTo:
    case Purpose::kNavigate:
        // The list's own navigation to a folder set its path already; where a goal
        // was found by the reading, the list follows it there.
        if (list && (purpose_ == Purpose::kGoTo || goal_ != velmora::WayPlaces::Goal::kFolder))
            list->SetNavigationPath(way.target);
        FreshenStaleBranch(way.target, way.targetExists, way.listAnchor);
        item = Walk(way.target);
        break;
    }
    tree_->ForgetPreRead();
    // missing runs only after the stale branch was read again and the pre-read folders dropped.
    if (purpose_ == Purpose::kTyped && !way.targetExists && missing)
        missing();
    // reached gets an invalid item when the walk failed, including after Walk's fallback
    // selection.
    if (reached)
        reached(item);
}

wxTreeItemId CLeftDirectoryTreeView::Walk(const wxString& path)
{
    const wxTreeItemId computer = ComputerItem();
    if (!computer.IsOk())
        return wxTreeItemId();
    // An empty path means the computer itself.
    if (path.empty()) {
        SelectAndShow(computer);
        return computer;
    }
    tree_->Expand(computer);
    wxTreeItemIdValue cookie;
    const wxTreeItemId firstMount = tree_->GetFirstChild(computer, cookie);
    if (!firstMount.IsOk())
        return wxTreeItemId();
    const wxTreeItemId found = FindAndExpand(firstMount, path, true);
    if (found.IsOk()) {
        SelectAndShow(found);
        return found;
    }

    // On failure the selection falls back to the anchor folder when it is still in the tree, else
    // to the first mount with the list's path cleared; the return stays invalid either way.
    dialogs_->ShowMessage(this, wxString::Format("Path \"%s\" is not accessible", path), "Error",
                          wxOK | wxICON_ERROR);
    CRightFileListView* list = host_ ? host_->GetRightFileListView() : nullptr;
    wxTreeItemId fallback = anchorPath_.empty() ? wxTreeItemId() : FindPathItem(anchorPath_);
    if (fallback.IsOk()) {
        if (list)
            list->SetNavigationPath(anchorPath_);
    } else {
        if (list)
            list->SetNavigationPath(wxString());
        fallback = tree_->GetFirstChild(computer, cookie);
    }
    SelectAndShow(fallback);
    return wxTreeItemId();
}

// Only an exact match counts; a partial deepest item on the path is discarded.
wxTreeItemId CLeftDirectoryTreeView::FindAndExpand(const wxTreeItemId& first, const wxString& path, bool select)
{
    bool reached = false;
    const wxTreeItemId deepest = DeepestOnPath(first, path, select, &reached);
    return reached ? deepest : wxTreeItemId();
}

// Example: mounts "/" and "/home/u", wanted "/home/u/docs": both hold the path, the longer
// "/home/u" (7 characters against 1) wins, and its children are searched next. The loop stops at
// an exact match, a level where no sibling holds the path, or an item without children.
wxTreeItemId CLeftDirectoryTreeView::DeepestOnPath(const wxTreeItemId& first, const wxString& path, bool select,
                                                   bool* reached)
{
    const wxString wanted = velmora::WithoutTrailingSlash(path);
    wxTreeItemId deepest;
    for (wxTreeItemId level = first; level.IsOk();) {
        // The sibling that holds the path; among mounts the deepest one (home before "/").
        wxTreeItemId best;
        size_t bestLength = 0;
        for (wxTreeItemId item = level; item.IsOk(); item = tree_->GetNextSibling(item)) {
            const wxString itemPath = velmora::WithoutTrailingSlash(tree_->GetItemPath(item));
            // Items without a path are skipped, and so are those the wanted path is not at or
            // below.
            if (itemPath.empty() || !velmora::IsSameOrBelow(wanted, itemPath))
                continue;
            if (!best.IsOk() || itemPath.length() > bestLength) {
                best = item;
                bestLength = itemPath.length();
            }
        }
        if (!best.IsOk())
            break;
        deepest = best;
        if (velmora::WithoutTrailingSlash(tree_->GetItemPath(best)) == wanted) {
            if (reached)
                *reached = true;
            break;
        }
        // With select, each item passed on the way is selected; the final item is left for the
        // caller to select.
        if (select)
            tree_->SelectItem(best);
        if (!tree_->ItemHasChildren(best))
            break;
        tree_->Expand(best);
        wxTreeItemIdValue cookie;
        level = tree_->GetFirstChild(best, cookie);
    }
    return deepest;
}

wxTreeItemId CLeftDirectoryTreeView::FindPathItem(const wxString& path)
{
    const wxTreeItemId computer = ComputerItem();
    if (!computer.IsOk())
        return wxTreeItemId();
    tree_->Expand(computer);
    // An empty path gives the computer, after it was expanded.
    if (path.empty())
        return computer;
    wxTreeItemIdValue cookie;
    const wxTreeItemId firstMount = tree_->GetFirstChild(computer, cookie);
    return firstMount.IsOk() ? FindAndExpand(firstMount, path, false) : wxTreeItemId();
}

void CLeftDirectoryTreeView::FreshenStaleBranch(const wxString& path, bool exists, const wxString& anchor)
{
    if (path.empty())
        return;
    const bool inTree = FindPathItem(path).IsOk();
    // The tree agrees with the reading, so nothing is read again.
    if (exists == inTree)
        return;
    // Remembered for Walk's fallback when the path turns out not to be accessible.
    anchorPath_ = anchor;
    // The tree has gone stale. A folder made after its parent's branch was read: read
    // again the deepest branch shown on its path, which is where it is missing.
    if (exists) {
        const wxTreeItemId computer = ComputerItem();
        wxTreeItemIdValue cookie;
        const wxTreeItemId firstMount = computer.IsOk() ? tree_->GetFirstChild(computer, cookie) : wxTreeItemId();
        const wxTreeItemId deepest = firstMount.IsOk() ? DeepestOnPath(firstMount, path, false) : wxTreeItemId();
        if (deepest.IsOk()) {
            tree_->RefreshItem(deepest);
            return;
        }
    }
    // A folder gone: read the branch of the list's folder again.
    const wxTreeItemId anchorItem = anchorPath_.empty() ? wxTreeItemId() : FindPathItem(anchorPath_);
    tree_->RefreshItem(anchorItem.IsOk() ? anchorItem : tree_->GetRootItem());
}
