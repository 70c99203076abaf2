#include "browser/ui/CShellTreeCtrl.h"

#include <map>

#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include "browser/BrowserPaths.h"

namespace {
const wxSize kIconSize(16, 16);

wxBitmap TreeIcon(const wxString& name)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(name, wxART_OTHER, kIconSize);
    if (!bitmap.IsOk())
        bitmap = wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, kIconSize);
    if (bitmap.IsOk() && bitmap.GetSize() != kIconSize)
        bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(kIconSize.x, kIconSize.y, wxIMAGE_QUALITY_HIGH));
    return bitmap.IsOk() ? bitmap : wxBitmap(kIconSize.x, kIconSize.y);
}
}  // namespace

CShellTreeCtrl::CShellTreeCtrl(wxWindow* parent, wxWindowID id, long style, velmora::Shell* shell)
    : CWaitingTreeCtrl(parent, id, style), shell_(shell)
{
    images_ = new wxImageList(kIconSize.x, kIconSize.y, true, 8);
    AssignImageList(images_);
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
    const wxTreeItemId item = parent.IsOk() ? AppendItem(parent, text, image, selectedImage, data)
                                            : AddRoot(text, image, selectedImage, data);
    SetItemHasChildren(item, hasChildren);
    // Hidden folders are drawn dimmed.
    if (hidden)
        SetItemTextColour(item, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    return item;
}

void CShellTreeCtrl::InsertDesktopRoot(int fillFlags)
{
    wxString desktop = shell_ ? shell_->GetSpecialFolder(velmora::SpecialFolder::Desktop) : wxString();
    if (desktop.empty() || !velmora::PathExists(desktop))
        desktop = shell_ ? shell_->GetSpecialFolder(velmora::SpecialFolder::Home) : wxString("/");
    InsertItem(wxTreeItemId(), "Desktop", new ShellTreeItemData(ShellTreeItemData::kDesktop, desktop, fillFlags),
               true, false);
}

void CShellTreeCtrl::UsePreRead(const wxString& rootFolder, std::vector<velmora::MountInfo> mounts,
                                std::map<wxString, velmora::SubfolderList> subfolders)
{
    const wxTreeItemId root = GetRootItem();
    if (root.IsOk() && GetChildrenCount(root, false) == 0)
        if (auto* record = dynamic_cast<ShellTreeItemData*>(GetItemData(root)))
            record->SetPath(rootFolder);
    preReadMounts_ = std::move(mounts);
    preRead_ = std::move(subfolders);
}

void CShellTreeCtrl::ForgetPreRead()
{
    preReadMounts_.reset();
    preRead_.clear();
}

bool CShellTreeCtrl::FillItem(const wxTreeItemId& item)
{
    const ShellTreeItemData* record = GetItemRecord(item);
    if (!record)
        return true;
    const int flags = record->GetFillFlags() & 0xF;
    switch (record->GetKind()) {
    case ShellTreeItemData::kDesktop:
        InsertItem(item, GetComputerFolderName(), new ShellTreeItemData(ShellTreeItemData::kComputer, "", flags),
                   true, false);
        FillChildren(item, record->GetPath(), flags);
        return true;
    case ShellTreeItemData::kComputer:
        if (preReadMounts_ || shell_) {
            const std::vector<velmora::MountInfo> mounts = preReadMounts_ ? *preReadMounts_ : shell_->GetMounts();
            preReadMounts_.reset();
            for (const velmora::MountInfo& mount : mounts)
                InsertItem(item, mount.displayName,
                           new ShellTreeItemData(ShellTreeItemData::kMount, mount.rootPath, flags), true, false);
        }
        return true;
    case ShellTreeItemData::kMount:
    case ShellTreeItemData::kFolder:
        // A folder that cannot be read keeps its button: it may be readable later.
        return FillChildren(item, record->GetPath(), flags);
    }
    return true;
}

bool CShellTreeCtrl::FillChildren(const wxTreeItemId& item, const wxString& folder, int fillFlags)
{
    velmora::SubfolderList subfolders;
    const auto preRead = preRead_.find(velmora::WithoutTrailingSlash(folder));
    if (preRead != preRead_.end()) {
        subfolders = std::move(preRead->second);
        preRead_.erase(preRead);
    } else {
        subfolders = velmora::ReadSubfolders(folder, (fillFlags & ShellTreeItemData::kWithHidden) != 0);
    }
    if (!subfolders.readable)
        return false;
    for (const velmora::Subfolder& sub : subfolders.folders)
        InsertItem(item, sub.name, new ShellTreeItemData(ShellTreeItemData::kFolder, sub.path, fillFlags), true,
                   sub.hidden);
    return true;
}
