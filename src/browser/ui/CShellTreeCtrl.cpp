/*
 * Fills a folder tree rooted at the desktop one level at a time, as the waiting base class asks
 * through FillItem when an item is first expanded. Each fill takes its children from the pre-read
 * mounts and subfolders when they hold an entry for the item, and otherwise starts a reading
 * beside the window. That reading's answer comes back through InsertChildren and FillRead.
 * readings_ keeps each item's reading ticket by item ID, so a fill from pre-read data, or the
 * item's deletion, drops a reading that is no longer wanted. Icons are added to the owned image
 * list once per name and their indices are cached.
 */
#include "browser/ui/CShellTreeCtrl.h"

#include <map>

#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/wupdlock.h>

#include "browser/BrowserPaths.h"

namespace {
const wxSize kTreeIconSize(16, 16);

// Falls back to the stock folder bitmap when the theme has no icon of that name, and rescales any
// other size to 16x16 because the image list holds only that size. As a last resort it returns a
// blank bitmap of that size, so Add is always given a bitmap.
wxBitmap TreeIcon(const wxString& name)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(name, wxART_OTHER, kTreeIconSize);
    if (!bitmap.IsOk())
        bitmap = wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, kTreeIconSize);
    if (bitmap.IsOk() && bitmap.GetSize() != kTreeIconSize)
        bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(kTreeIconSize.x, kTreeIconSize.y, wxIMAGE_QUALITY_HIGH));
    return bitmap.IsOk() ? bitmap : wxBitmap(kTreeIconSize.x, kTreeIconSize.y);
}
}  // namespace

CShellTreeCtrl::CShellTreeCtrl(wxWindow* parent, wxWindowID id, long style, velmora::Shell* shell)
    : CWaitingTreeCtrl(parent, id, style), shell_(shell)
{
    // AssignImageList hands the list to the tree, which deletes it; images_ is only kept for
    // adding icons.
    images_ = new wxImageList(kTreeIconSize.x, kTreeIconSize.y, true, 8);
    AssignImageList(images_);
    // Deleting an item, including through RefreshItem's DeleteChildren, must also end its reading;
    // the destructor unbinds this again.
    Bind(wxEVT_TREE_DELETE_ITEM, &CShellTreeCtrl::OnItemDeleted, this);
}

CShellTreeCtrl::~CShellTreeCtrl()
{
    // The items are deleted by the base class, after this class's members.
    Unbind(wxEVT_TREE_DELETE_ITEM, &CShellTreeCtrl::OnItemDeleted, this);
}

void CShellTreeCtrl::OnItemDeleted(wxTreeEvent& event)
{
    // Skipped so the base class's handler for the same event also runs and forgets the item's
    // pending open.
    event.Skip();
    const auto reading = readings_.find(event.GetItem().GetID());
    if (reading == readings_.end())
        return;
    // Dropping the ticket keeps the reading's answer from being applied to the erased item ID.
    reader_.Drop(reading->second);
    readings_.erase(reading);
}

bool CShellTreeCtrl::IsReading(const wxTreeItemId& item) const
{
    return readings_.count(item.GetID()) > 0;
}

int CShellTreeCtrl::IconOf(const wxString& iconName)
{
    auto found = iconIndices_.find(iconName);
    if (found != iconIndices_.end())
        return found->second;
    const int index = images_->Add(TreeIcon(iconName));
    iconIndices_[iconName] = index;
    return index;
}

const ShellTreeItemData* CShellTreeCtrl::GetItemRecord(const wxTreeItemId& item) const
{
    // An invalid ID or data of another type yields null rather than a bad cast.
    return item.IsOk() ? dynamic_cast<const ShellTreeItemData*>(GetItemData(item)) : nullptr;
}

wxString CShellTreeCtrl::GetItemPath(const wxTreeItemId& item) const
{
    const ShellTreeItemData* record = GetItemRecord(item);
    return record ? record->GetPath() : wxString();
}

bool CShellTreeCtrl::IsComputerItem(const wxTreeItemId& item) const
{
    const ShellTreeItemData* record = GetItemRecord(item);
    return record && record->GetKind() == ShellTreeItemData::kComputer;
}

wxTreeItemId CShellTreeCtrl::InsertItem(const wxTreeItemId& parent, const wxString& text, ShellTreeItemData* data,
                                        bool hasChildren, bool hidden)
{
    // Folders show a closed icon and an open one when selected; the desktop, the computer and
    // mounts use one icon for both.
    wxString icon = "folder";
    wxString openIcon = "folder-open";
    switch (data->GetKind()) {
    case ShellTreeItemData::kDesktop: icon = openIcon = "user-desktop"; break;
    case ShellTreeItemData::kComputer: icon = openIcon = "computer"; break;
    case ShellTreeItemData::kMount: icon = openIcon = "drive-harddisk"; break;
    case ShellTreeItemData::kFolder: break;
    }
    const int image = IconOf(icon);
    const int selectedImage = IconOf(openIcon);
    // With no valid parent the item becomes the root; the tree takes the data and deletes it with
    // the item.
    const wxTreeItemId item = parent.IsOk() ? AppendItem(parent, text, image, selectedImage, data)
                                            : AddRoot(text, image, selectedImage, data);
    // Every caller here passes true, so each new item shows a button until its first fill;
    // ShowFilled then sets it from the children found.
    SetItemHasChildren(item, hasChildren);
    // Hidden folders are drawn dimmed.
    if (hidden)
        SetItemTextColour(item, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    return item;
}

void CShellTreeCtrl::InsertDesktopRoot(int fillFlags)
{
    // No look at the folder here: the way read beside the window tells whether it is there.
    wxString desktop = shell_ ? shell_->GetSpecialFolder(velmora::SpecialFolder::Desktop) : wxString();
    // The home folder stands in when the shell names no desktop; "/" is used only when there is no
    // shell at all.
    if (desktop.empty())
        desktop = shell_ ? shell_->GetSpecialFolder(velmora::SpecialFolder::Home) : wxString("/");
    InsertItem(wxTreeItemId(), "Desktop", new ShellTreeItemData(ShellTreeItemData::kDesktop, desktop, fillFlags),
               true, false);
}

void CShellTreeCtrl::UsePreRead(const wxString& rootFolder, std::vector<velmora::MountInfo> mounts,
                                std::map<wxString, velmora::SubfolderList> subfolders)
{
    const wxTreeItemId root = GetRootItem();
    // Only a root with no children yet gets the new path, so children already inserted still
    // belong to the folder they were read from.
    if (root.IsOk() && GetChildrenCount(root, false) == 0)
        if (auto* record = dynamic_cast<ShellTreeItemData*>(GetItemData(root)))
            record->SetPath(rootFolder);
    // These stay in force until ForgetPreRead, and FillItem consults them on every fill in the
    // meantime.
    preReadMounts_ = std::move(mounts);
    preRead_ = std::move(subfolders);
}

void CShellTreeCtrl::ForgetPreRead()
{
    preReadMounts_.reset();
    preRead_.clear();
}

CWaitingTreeCtrl::Filled CShellTreeCtrl::FillItem(const wxTreeItemId& item)
{
    const ShellTreeItemData* record = GetItemRecord(item);
    // An item without a record gets no children, and kSetButton lets the base class take its
    // button away.
    if (!record)
        return Filled::kSetButton;
    Children children;
    if (record->GetKind() == ShellTreeItemData::kComputer) {
        // An unset optional, not an empty vector, means the mounts were not pre-read; an empty
        // pre-read list inserts no mounts and starts no reading.
        if (!preReadMounts_)
            return StartReading(item, *record);
        children.mounts = *preReadMounts_;
    } else {
        // The keys carry no trailing slash, so the record's path is stripped the same way before
        // the lookup.
        const auto preRead = preRead_.find(velmora::WithoutTrailingSlash(record->GetPath()));
        if (preRead == preRead_.end())
            return StartReading(item, *record);
        children.subfolders = preRead->second;
    }
    return InsertChildren(item, children);
}

CWaitingTreeCtrl::Filled CShellTreeCtrl::StartReading(const wxTreeItemId& item, const ShellTreeItemData& record)
{
    // A second expansion while the first reading runs starts nothing new; the base class still
    // opens the item when the answer comes.
    if (IsReading(item))
        return Filled::kReading;
    const bool computer = record.GetKind() == ShellTreeItemData::kComputer;
    const bool withHidden = (record.GetFillFlags() & ShellTreeItemData::kWithHidden) != 0;
    // The reading lambda captures copies, a cloned path and the shell pointer, so it needs nothing
    // from this window or the item's record.
    const velmora::Shell* shell = shell_;
    // A deleted item drops its reading, so the answer only ever meets a live item.
    readings_[item.GetID()] = reader_.Start<Children>(
        record.GetPath(),
        [computer, withHidden, shell, folder = record.GetPath().Clone()](const velmora::ReadingsBesideWindow::Ticket& ticket) {
            // The computer only lists mounts; any other item reads its subfolders, and
            // ticket.Wanted is handed to that read so it can ask whether it is still wanted.
            Children children;
            if (!computer)
                children.subfolders = velmora::ReadSubfolders(folder, withHidden, [&ticket] { return ticket.Wanted(); });
            else if (shell)
                children.mounts = shell->ListMounts();
            return children;
        },
        [this, item](Children children) {
            // Erased before InsertChildren so that call does not drop the very reading that is
            // answering now.
            readings_.erase(item.GetID());
            wxWindowUpdateLocker frozen(this);
            // FillRead, not ShowFilled, so an item whose expansion was vetoed while reading opens
            // now.
            FillRead(item, InsertChildren(item, children));
        });
    return Filled::kReading;
}

CWaitingTreeCtrl::Filled CShellTreeCtrl::InsertChildren(const wxTreeItemId& item, const Children& children)
{
    // Filled from what was read beforehand: a reading of its own is no longer wanted.
    if (const auto reading = readings_.find(item.GetID()); reading != readings_.end()) {
        reader_.Drop(reading->second);
        readings_.erase(reading);
    }
    const ShellTreeItemData* record = GetItemRecord(item);
    // Only the low four bits pass to the children, which keeps both fill flags; flags 3 (files and
    // hidden) reach every descendant unchanged.
    const int flags = record->GetFillFlags() & 0xF;
    switch (record->GetKind()) {
    case ShellTreeItemData::kDesktop:
        // The desktop's first child is always the computer item, with an empty path; the break
        // then lets the desktop's own subfolders follow it.
        InsertItem(item, GetComputerFolderName(), new ShellTreeItemData(ShellTreeItemData::kComputer, "", flags),
                   true, false);
        break;
    case ShellTreeItemData::kComputer:
        for (const velmora::MountInfo& mount : children.mounts)
            InsertItem(item, mount.displayName, new ShellTreeItemData(ShellTreeItemData::kMount, mount.rootPath, flags),
                       true, false);
        // The computer has only mounts, so it returns before the subfolder loop.
        return Filled::kSetButton;
    case ShellTreeItemData::kMount:
    case ShellTreeItemData::kFolder:
        // A folder that cannot be read keeps its button: it may be readable later.
        if (!children.subfolders.readable)
            return Filled::kKeepButton;
        break;
    }
    for (const velmora::Subfolder& sub : children.subfolders.folders)
        InsertItem(item, sub.name, new ShellTreeItemData(ShellTreeItemData::kFolder, sub.path, flags), true,
                   sub.hidden);
    // Subfolders go in the order of the list read, with hidden ones dimmed by InsertItem.
    return Filled::kSetButton;
}
