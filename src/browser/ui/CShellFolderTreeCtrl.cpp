#include "browser/ui/CShellFolderTreeCtrl.h"

#include <wx/combobox.h>
#include <wx/menu.h>

#include "browser/BrowserPaths.h"
#include "browser/ui/BrowserHost.h"
#include "browser/ui/CAddressBar.h"
#include "browser/ui/CLeftDirectoryTreeView.h"
#include "browser/ui/CRightFileListCtrl.h"
#include "browser/ui/CRightFileListView.h"
#include "browser/ui/PaneFocus.h"
#include "filelists/ui/PathDropTarget.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "platform/Shell.h"
#include "resources/ids.h"

namespace {

constexpr const char* kShellMenuText = "&Shell";

}  // namespace

CShellFolderTreeCtrl::CShellFolderTreeCtrl(wxWindow* parent, wxWindowID id, long style, BrowserHost* host,
                                           velmora::Shell* shell, BrowserDialogs* dialogs)
    : CShellTreeCtrl(parent, id, style | wxTR_SINGLE, shell), host_(host), shellMenu_(shell, dialogs)
{
    currentPath_ = shell ? shell->GetSpecialFolder(velmora::SpecialFolder::Desktop) : wxString();
    if (currentPath_.empty())
        currentPath_ = "/";
    SetDropTarget(new velmora::PathDropTarget([this](const std::vector<wxString>& paths) { OnDroppedPaths(paths); }));
    Bind(wxEVT_TREE_SEL_CHANGED, &CShellFolderTreeCtrl::OnSelectionChanged, this);
    Bind(wxEVT_TREE_KEY_DOWN, &CShellFolderTreeCtrl::OnKeyDown, this);
    // A click or a key in the tree is the user's own move: no navigation is under way.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        ClearNavigationPath();
        event.Skip();
    });
    Bind(wxEVT_RIGHT_DOWN, &CShellFolderTreeCtrl::OnRightDown, this);
    // The Menu key: the menu of the selected item.
    Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent& event) {
        ShowItemMenu(event.GetItem(), event.GetPoint(), wxGetKeyState(WXK_CONTROL));
    });
    // Shift+F10 asks the window holding the focus for its menu: the selected item's,
    // shown beside it as for the Menu key. A click has its own handling above.
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        const wxTreeItemId item = GetSelection();
        if (event.GetPosition() != wxDefaultPosition || !item.IsOk()) {
            event.Skip();
            return;
        }
        wxRect label;
        const wxPoint at = GetBoundingRect(item, label, true) ? wxPoint(label.x, label.y + label.height / 2)
                                                              : wxPoint(0, 0);
        ShowItemMenu(item, at, wxGetKeyState(WXK_CONTROL));
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        if (event.GetId() >= ids::kShellContextFirst && event.GetId() <= ids::kShellContextLast)
            RunShellCommand(event.GetId());
        else
            event.Skip();
    });
}

bool CShellFolderTreeCtrl::IsComputerFolderName(const wxString& text)
{
    return text.CmpNoCase(GetComputerFolderName()) == 0;
}

void CShellFolderTreeCtrl::ClearNavigationPath()
{
    ++ownMoves_;
    if (CRightFileListView* list = host_ ? host_->GetRightFileListView() : nullptr)
        list->SetNavigationPath(wxString());
}

void CShellFolderTreeCtrl::ShowInAddressBar(const wxString& text)
{
    CAddressBar* bar = host_ ? host_->GetAddressBar() : nullptr;
    if (!bar)
        return;
    // No look at the folder here: it was read as a folder when its tree item was made,
    // and a folder that stopped answering must not hold up the window. The history
    // leaves out folders that are gone when it is saved.
    if (!text.empty())
        bar->GetHistoryCombo()->AddToHistory(text);
}

void CShellFolderTreeCtrl::OnSelectionChanged(wxTreeEvent& event)
{
    // Screen readers hear of the new selection from a handler of the base class.
    event.Skip();
    const wxTreeItemId item = event.GetItem();
    CRightFileListView* list = host_ ? host_->GetRightFileListView() : nullptr;
    if (!item.IsOk())
        return;
    currentPath_ = GetItemPath(item);
    if (!list)
        return;

    const wxString navigation = list->GetNavigationPath();
    if (!navigation.empty()) {
        // Levels passed on the way to the target are not listed.
        if (!currentPath_.empty() && currentPath_ == velmora::WithoutTrailingSlash(navigation))
            RefillFromFolder(currentPath_);
        return;
    }
    if (!currentPath_.empty()) {
        RefillFromFolder(currentPath_);
    } else if (IsComputerItem(item)) {
        list->SetCurrentFolder(wxString());
        list->FillFromDriveList();
        ShowInAddressBar(GetComputerFolderName());
        if (host_)
            host_->UpdateStatusBar();
        // The mounts come from a reading beside the window.
        list->WhenListed([list] {
            if (list->SelectedAndFocused() < 0)
                list->SelectRow(0);
        });
    }
}

void CShellFolderTreeCtrl::RefillFromFolder(const wxString& path)
{
    CRightFileListView* list = host_->GetRightFileListView();
    list->SetCurrentFolder(path);
    list->FillFromFolder(path);
    ShowInAddressBar(path);
    host_->UpdateStatusBar();
    // The rows come in batches: the first row is selected once there is one (the
    // parent entry is there at once), unless the person chose another meanwhile.
    list->SelectRow(0);
    list->WhenListed([list] {
        if (list->SelectedAndFocused() < 0)
            list->SelectRow(0);
    });
}

void CShellFolderTreeCtrl::OnRightDown(wxMouseEvent& event)
{
    // The tree itself would select the item under the pointer, and the selection would
    // list it: a right click on an item only opens that item's menu.
    ClearNavigationPath();
    int where = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), where);
    if (!item.IsOk())
        return;
    constexpr int kOnItem = wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMSTATEICON;
    if (where & kOnItem)
        ShowItemMenu(item, event.GetPosition(), event.ControlDown());
    else
        SelectItem(item);  // beside the item's label: a plain selection, no menu
}

void CShellFolderTreeCtrl::OnKeyDown(wxTreeEvent& event)
{
    ClearNavigationPath();
    const int key = event.GetKeyCode();
    CRightFileListView* list = host_ ? host_->GetRightFileListView() : nullptr;
    if (key == WXK_TAB) {
        if (host_)
            velmora::FocusNeighbourPane(*host_, velmora::Pane::FolderTree, !event.GetKeyEvent().ShiftDown());
        return;
    }
    if (key == WXK_F5 && list) {
        list->ExecuteCommand(ids::kRefreshFileList);
        return;
    }
    event.Skip();
}

std::unique_ptr<wxMenu> CShellFolderTreeCtrl::CreateItemMenu(const wxTreeItemId& item, bool ctrlDown)
{
    if (!item.IsOk())
        return nullptr;
    // Without Ctrl the file commands stand directly in the menu; with Ctrl they sit in
    // a "&Shell" submenu, which a separator follows.
    auto menu = std::make_unique<wxMenu>();
    wxMenu* target = menu.get();
    if (ctrlDown) {
        target = new wxMenu;
        menu->AppendSubMenu(target, kShellMenuText);
        menu->AppendSeparator();
    }
    shellMenu_.SetContextMenu(GetItemPath(item), true);  // the tree holds folders only
    const bool added = shellMenu_.QueryContextMenu(target, 0, ids::kShellContextFirst, ids::kShellContextLast);
    if (!added && ctrlDown) {
        target->Append(ids::browser::kEmptyShellMenu, "(empty)");
        target->Enable(ids::browser::kEmptyShellMenu, false);
    }
    if (!added && !ctrlDown)
        return nullptr;
    return menu;
}

void CShellFolderTreeCtrl::ShowItemMenu(const wxTreeItemId& item, const wxPoint& point, bool ctrlDown)
{
    std::unique_ptr<wxMenu> menu = CreateItemMenu(item, ctrlDown);
    if (!menu)
        return;
    shellMenu_.AttachToWindow(this, host_);
    PopupMenu(menu.get(), point);
    shellMenu_.AttachToWindow(nullptr, nullptr);
    if (host_)
        host_->ShowMenuHelp(wxString());  // the help text of the last highlighted item goes with the menu
}

void CShellFolderTreeCtrl::RunShellCommand(int id)
{
    const bool done = shellMenu_.InvokeCommand(id, this);
    if (done && shellMenu_.GetCommandOffset(id) == CShellContextMenu::kTrashOffset) {
        if (CRightFileListView* list = host_ ? host_->GetRightFileListView() : nullptr)
            list->ExecuteCommand(ids::kRefreshFileList);
    }
}

void CShellFolderTreeCtrl::OnDroppedPaths(const std::vector<wxString>& paths)
{
    if (paths.empty() || paths.front().empty() || !host_)
        return;
    if (CLeftDirectoryTreeView* pane = host_->GetLeftDirectoryTreeView())
        pane->GoToDropped(paths.front());
}
