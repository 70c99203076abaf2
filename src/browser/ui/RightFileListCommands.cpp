// The right-hand file list's commands, keys, menu, file operations and drag and drop.

#include <wx/combobox.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "browser/BrowserPaths.h"
#include "browser/FileRename.h"
#include "browser/ui/BrowserHost.h"
#include "browser/ui/CAddressBar.h"
#include "browser/ui/CLeftDirectoryTreeView.h"
#include "browser/ui/CPDFDocInfoFindDlg.h"
#include "browser/ui/CRightFileListCtrl.h"
#include "browser/ui/CRightFileListView.h"
#include "browser/ui/CShellFolderTreeCtrl.h"
#include "browser/ui/PaneFocus.h"
#include "browser/ui/TrashOrDelete.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "filelists/ui/FileListInput.h"
#include "platform/Shell.h"
#include "platform/ui/FileClipboard.h"
#include "resources/ids.h"

using velmora::FolderListing;
using velmora::RowStates;

namespace {

namespace b = ids::browser;

// When a command of the menu is enabled.
enum class Enabled { kAlways, kSomeSelected, kHasRows, kHasRecords };

// One top-level entry of the context menu: its command id, its label with any shortcut after a
// tab, and the rule for enabling it.
struct MenuCommand {
    int id;
    const char* text;
    Enabled enabled;
};

// The menu, top to bottom; id 0 is a separator, id -1 the rotation submenu, -2 the
// sort submenu, -3 the view submenu.
const MenuCommand kMenu[] = {
    {ids::kListOpenFile, "&Open", Enabled::kSomeSelected},
    {0, nullptr, Enabled::kAlways},
    {ids::kListSelectAll, "Select &all\tCtrl+A", Enabled::kHasRows},
    {b::kSearchPdfInfo, "&Search PDF document info...\tCtrl+F", Enabled::kAlways},
    {0, nullptr, Enabled::kAlways},
    {ids::kListPdfSettings, "PDF &settings...\tCtrl+S", Enabled::kAlways},
    {ids::kListBuildAll, "&Build all files to PDF", Enabled::kHasRows},
    {ids::kListBuildSelected, "&Build selected files to PDF", Enabled::kSomeSelected},
    {ids::kSubfolderSwitch, "Enable &subfolders recursive building", Enabled::kAlways},
    {0, nullptr, Enabled::kAlways},
    {-1, "Set &rotation degrees", Enabled::kAlways},
    {b::kFileFilterOptions, "F&ile filter options...\tCtrl+I", Enabled::kHasRecords},
    {0, nullptr, Enabled::kAlways},
    {b::kMenuMoveUp, "Move &up\tCtrl+1", Enabled::kSomeSelected},
    {b::kMenuMoveDown, "Move &down\tCtrl+2", Enabled::kSomeSelected},
    {b::kMenuRemove, "&Remove from list\tCtrl+R", Enabled::kSomeSelected},
    {0, nullptr, Enabled::kAlways},
    {ids::kRefreshFileList, "R&efresh\tF5", Enabled::kAlways},
    {b::kDeleteFiles, "&Delete files\tDel", Enabled::kSomeSelected},
    {b::kRenameFile, "&Rename file\tCtrl+N", Enabled::kSomeSelected},
    {0, nullptr, Enabled::kAlways},
    {-2, "&Sort by", Enabled::kAlways},
    {-3, "&View as", Enabled::kAlways},
};

// A view style the list can show, tied to the command that selects it.
struct ViewCommand {
    int id;
    const char* text;  // nullptr: no menu item
    int style;
};
// Small icons has no menu item, but IsCommandChecked and ExecuteCommand still find it by id.
const ViewCommand kViews[] = {
    {b::kViewTiles, "&Tiles", CRightFileListView::kIcon},
    {b::kViewSmallIcons, nullptr, CRightFileListView::kSmallIcon},
    {b::kViewList, "&List", CRightFileListView::kList},
    {b::kViewDetails, "&Details", CRightFileListView::kReport},
};

// Ctrl + key shortcuts of the list.
const velmora::CtrlShortcut kCtrlShortcuts[] = {
    {'A', ids::kListSelectAll},     {'S', ids::kListPdfSettings},     {'N', b::kRenameFile},
    {'R', ids::kRightListRemove},   {'I', b::kFileFilterOptions},     {'1', ids::kRightListMoveUp},
    {'2', ids::kRightListMoveDown}, {'F', b::kSearchPdfInfo},
};

// A linear search over kMenu. Any id that is not there returns null, which IsCommandEnabled treats
// as always enabled.
const MenuCommand* FindMenuCommand(int id)
{
    for (const MenuCommand& c : kMenu) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------------ commands

bool CRightFileListView::IsCommandEnabled(int id) const
{
    const MenuCommand* command = FindMenuCommand(id);
    // Commands not in kMenu count as always enabled, such as sort, view, rotation, shell and the
    // kRightList ids.
    switch (command ? command->enabled : Enabled::kAlways) {
    case Enabled::kAlways: return true;
    case Enabled::kSomeSelected: return list_->GetSelectedItemCount() > 0;
    case Enabled::kHasRows: return HasRowsBesideParent();
    case Enabled::kHasRecords: return listing_.GetRecordCount() > 0;
    }
    return true;
}

bool CRightFileListView::IsCommandChecked(int id) const
{
    // The subfolder switch follows the host's recursive-build flag and is off when there is no
    // host.
    if (id == ids::kSubfolderSwitch)
        return host_ && host_->IsRecursiveBuild();
    for (int column = 0; column < velmora::kRightColumnCount; ++column) {
        // A sort command is checked while its column has any sort state but kNotSorted, whichever
        // the direction.
        if (b::kSortByColumn[column] == id)
            return listing_.GetSortState(column) != FolderListing::kNotSorted;
    }
    for (const ViewCommand& view : kViews) {
        if (view.id == id)
            return view.style == viewStyle_;
    }
    return false;
}

std::unique_ptr<wxMenu> CRightFileListView::CreateContextMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    for (const MenuCommand& c : kMenu) {
        // Entries with special ids turn into separators or submenus here; every other id becomes
        // an item.
        if (c.id == 0) {
            menu->AppendSeparator();
        } else if (c.id == -1) {
            menu->AppendSubMenu(velmora::NewRotationMenu(), c.text);
        } else if (c.id == -2) {
            // The sort submenu is rebuilt each time the menu is made, so its checks show the
            // listing's sort state at that moment. The parent menu owns it once appended.
            auto* sort = new wxMenu;
            for (int column = 0; column < velmora::kRightColumnCount; ++column) {
                const int id = b::kSortByColumn[column];
                sort->AppendCheckItem(id, velmora::kRightListColumns[static_cast<size_t>(column)].sortMenuText);
                sort->Check(id, IsCommandChecked(id));
            }
            menu->AppendSubMenu(sort, c.text);
        } else if (c.id == -3) {
            auto* views = new wxMenu;
            for (const ViewCommand& v : kViews) {
                // Entries with no text are skipped, so the view submenu lists three of the four
                // views.
                if (!v.text)
                    continue;
                views->AppendCheckItem(v.id, v.text);
                views->Check(v.id, IsCommandChecked(v.id));
            }
            menu->AppendSubMenu(views, c.text);
        } else if (c.id == ids::kSubfolderSwitch) {
            menu->AppendCheckItem(c.id, c.text);
            menu->Check(c.id, IsCommandChecked(c.id));
        } else {
            menu->Append(c.id, c.text);
            // Enabled states are worked out once, when the menu is built.
            menu->Enable(c.id, IsCommandEnabled(c.id));
        }
    }
    return menu;
}

void CRightFileListView::ShowContextMenu(const wxPoint& screenPosition)
{
    std::unique_ptr<wxMenu> menu = CreateContextMenu();
    // The list's own menu holds no file commands: the shell menu adds nothing here.
    shellMenu_.QueryContextMenu(menu.get(), 0, ids::kShellContextFirst, ids::kShellContextLast);
    // The shell menu is attached to this window only while the popup is open, because PopupMenu
    // returns once the menu closes.
    shellMenu_.AttachToWindow(this, host_);
    PopupMenu(menu.get(), ScreenToClient(screenPosition));
    shellMenu_.AttachToWindow(nullptr, nullptr);
}

void CRightFileListView::ExecuteCommand(int id)
{
    // Every command, whether from the menu, a key or a shortcut, is checked first. With no row
    // selected, a selection-only command does nothing.
    if (!IsCommandEnabled(id))
        return;
    for (int column = 0; column < velmora::kRightColumnCount; ++column) {
        if (b::kSortByColumn[column] == id) {
            // Sort commands go the same way as a click on the column's header.
            OnColumnClick(column);
            return;
        }
    }
    // A non-null result means the id is one of the rotation commands.
    if (const char* degrees = velmora::RotationDegreesOf(id)) {
        SetRotation(degrees);
        return;
    }
    for (const ViewCommand& view : kViews) {
        if (view.id == id) {
            SetViewStyle(view.style);
            return;
        }
    }
    if (id >= ids::kShellContextFirst && id <= ids::kShellContextLast) {
        shellMenu_.InvokeCommand(id, this);
        return;
    }
    switch (id) {
    case ids::kListOpenFile: OpenRow(); break;
    case ids::kListSelectAll: list_->SelectAll(); break;
    case b::kSearchPdfInfo: ShowSearchDialog(); break;
    case ids::kListPdfSettings:
        if (host_)
            host_->OpenSettings();
        break;
    case ids::kListBuildAll:
    case ids::kListBuildSelected:
        // The list's own commands build this list, wherever the focus was when the
        // menu opened.
        if (host_)
            host_->StartBuildOfRightList(id == ids::kListBuildAll);
        break;
    case ids::kSubfolderSwitch:
        if (host_)
            host_->ToggleRecursiveBuild();
        break;
    case b::kFileFilterOptions: OnFileFilterOptions(); break;
    // The menu's Move and Remove entries run again as the kRightList commands, which are absent
    // from kMenu and so pass the second enable check.
    case b::kMenuMoveUp: ExecuteCommand(ids::kRightListMoveUp); break;
    case b::kMenuMoveDown: ExecuteCommand(ids::kRightListMoveDown); break;
    case b::kMenuRemove: ExecuteCommand(ids::kRightListRemove); break;
    case ids::kRightListMoveUp: MoveRows(true); break;
    case ids::kRightListMoveDown: MoveRows(false); break;
    case ids::kRightListRemove: RemoveRows(); break;
    case ids::kRightListDropFiltered: DropFilteredRows(); break;
    case ids::kRefreshFileList: RefreshFolder(); break;
    case b::kDeleteFiles: DeleteSelected(); break;
    case b::kRenameFile: StartRename(); break;
    case b::kShellVerbProperties: RunShellVerb("properties"); break;
    case b::kShellVerbCopy: RunShellVerb("copy"); break;
    default: break;
    }
}

void CRightFileListView::OnListUserInput()
{
    // Any user input makes the build use this list rather than the drag-drop list, then the status
    // bar is updated.
    source_.SetBuildFromDragDropList(false);
    if (host_)
        host_->UpdateStatusBar();
}

// ------------------------------------------------------------------ keys

bool CRightFileListView::OnKeyDownList(int keyCode, bool ctrlDown)
{
    // A lone Ctrl press only records the state and is left for others to handle.
    if (keyCode == WXK_CONTROL) {
        ctrlDown_ = true;
        return false;
    }
    ctrlDown_ = ctrlDown;
    switch (keyCode) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: OpenRow(); return true;
    case WXK_BACK: UpOneLevel(); return true;
    case WXK_DELETE: ExecuteCommand(b::kDeleteFiles); return true;
    case WXK_F5: ExecuteCommand(ids::kRefreshFileList); return true;
    default: break;
    }
    // Function keys not handled above are swallowed with no action.
    if (keyCode >= WXK_F1 && keyCode <= WXK_F24)
        return true;
    if (ctrlDown_) {
        if (const int command = velmora::ShortcutCommand(kCtrlShortcuts, keyCode)) {
            // Ctrl+A selects all directly, without the kHasRows check that ExecuteCommand would
            // apply.
            if (command == ids::kListSelectAll)
                list_->SelectAll();
            else
                ExecuteCommand(command);
            return true;
        }
    }
    const wxChar typed = velmora::TypeAheadCharacter(keyCode);
    // Keys that type no character are left unhandled.
    if (typed == 0)
        return false;
    TypeAhead(typed);
    return true;
}

void CRightFileListView::TypeAhead(wxChar typed)
{
    // The search starts after the current row and wraps to the top; with no current row (-1) it
    // starts at row 0. Example: rows "a1", "b", "a2" with "a1" current, and 'a' finds "a2".
    const int anchor = SelectedAndFocused();
    int found = listing_.FindByFirstCharacter(anchor + 1, typed);
    if (found < 0)
        found = listing_.FindByFirstCharacter(0, typed);
    if (found < 0)
        return;
    SelectRow(found);
    // The old row is cleared of both states after the new one is chosen. The anchor is updated
    // only when the choice moved.
    if (anchor >= 0 && anchor != found) {
        list_->SetItemState(anchor, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        typeAheadAnchor_ = found;
    }
}

// ------------------------------------------------------------------ open, up, refresh

void CRightFileListView::OpenRow()
{
    const int row = SelectedAndFocused();
    if (row < 0)
        return;
    const velmora::FileListItem& item = listing_.GetItem(row);
    if (!item.IsFolder()) {
        wxString ignored;  // a file the desktop cannot open is its own business
        if (shell_)
            shell_->OpenWithDefaultApplication(item.FullPath(), &ignored);
        return;
    }
    // The ".." row goes up through UpOneLevel, so the folder just left gets selected again.
    if (item.name == "..") {
        UpOneLevel();
        return;
    }
    NavigateTo(item.FullPath());
    SelectNamedRow(wxString());
}

void CRightFileListView::UpOneLevel()
{
    // The name of the folder being left, selected again once the parent folder is listed.
    const wxString left = velmora::LastComponent(GetCurrentFolder());
    if (listing_.FirstRowIsParent()) {
        // The selection waits for two callbacks: first the navigation, then the listing.
        NavigateTo(listing_.GetItem(0).FullPath(), [this, left] { WhenListed([this, left] { SelectNamedRow(left); }); });
        return;
    }
    NavigateTo(wxString());
}

void CRightFileListView::RefreshFolder()
{
    if (GetCurrentFolder().empty()) {
        NavigateTo(wxString());
        return;
    }
    // The row to keep is the current one, or row 0 without one. An empty listing keeps an empty
    // name.
    int row = SelectedAndFocused();
    if (row < 0)
        row = 0;
    const wxString remembered = row < listing_.GetCount() ? listing_.GetItem(row).name : wxString();

    SetNavigationPath(GetCurrentFolder());
    CLeftDirectoryTreeView* tree = host_ ? host_->GetLeftDirectoryTreeView() : nullptr;
    // The whole tree is refreshed from its root before the list's folder is read again.
    if (tree)
        tree->GetTreeCtrl()->RefreshItem(tree->GetTreeCtrl()->GetRootItem());
    // A folder gone meanwhile gives way to its nearest existing folder, found beside
    // the window with the way there.
    NavigateTo(
        GetCurrentFolder(), [this, remembered] { WhenListed([this, remembered] { SelectNamedRow(remembered); }); },
        velmora::WayPlaces::Goal::kNearest);
}

// ------------------------------------------------------------------ rows

void CRightFileListView::SetRotation(const wxString& degrees)
{
    // The rotation goes to the rows the current states pick, then the rows are repainted.
    listing_.SetRotation(ReadRowStates(), degrees);
    list_->RefreshRows();
}

void CRightFileListView::MoveRows(bool up)
{
    RowStates states = ReadRowStates();
    // MoveUp and MoveDown update the states in place. False means nothing moved, so nothing is
    // applied or repainted.
    if (!(up ? listing_.MoveUp(&states) : listing_.MoveDown(&states)))
        return;
    ApplyRowStates(states);
    // After a move up the topmost selected row is shown; after a move down the bottommost, the one
    // leading the move.
    list_->ShowRow(up ? states.selected.front() : states.selected.back());
    list_->RefreshRows();
}

void CRightFileListView::RemoveRows()
{
    RowStates states = ReadRowStates();
    if (!listing_.Remove(&states))
        return;
    // The new count is set before the states are applied, so the moved indexes refer to rows that
    // exist.
    list_->ShowRowCount(listing_.GetCount());
    ApplyRowStates(states);
    if (!states.selected.empty())
        list_->ShowRow(states.selected.front());
    list_->Refresh();
}

void CRightFileListView::DropFilteredRows()
{
    RowStates states = ReadRowStates();
    if (!listing_.DropFiltered(source_.GetFilterSnapshot(), &states))
        return;
    list_->ShowRowCount(listing_.GetCount());
    // States are applied only when some rows remain.
    if (listing_.GetCount() > 0)
        ApplyRowStates(states);
    list_->Refresh();
}

void CRightFileListView::OnFileFilterOptions()
{
    if (dialogs_->ShowFileFilter(filterDialog_, this) != wxID_OK)
        return;
    // The filter takes effect only when the dialog is closed with OK, and then the folder is read
    // again.
    source_.SetFilterSnapshot(filterDialog_.GetValues());
    ExecuteCommand(ids::kRefreshFileList);
}

void CRightFileListView::SetShowPdfOnly(bool pdfOnly)
{
    velmora::FileFilterValues& values = filterDialog_.Values();
    // PDF only applies criteria with just the PDF group shown. Off shows all files, with every
    // group flag cleared either way.
    values.SetFilterType(pdfOnly ? velmora::FileFilterValues::kApplyCriteria : velmora::FileFilterValues::kShowAllFiles);
    for (size_t g = 0; g < velmora::kTypeGroupCount; ++g)
        values.SetShow(static_cast<velmora::TypeGroup>(g), false);
    values.SetShow(velmora::TypeGroup::kPdf, pdfOnly);
    // Auto-apply is set on, and its option enabled, in both cases.
    values.SetAutoApply(true);
    filterDialog_.EnableAutoApplyOption(true);
    source_.SetFilterSnapshot(values);
    ExecuteCommand(ids::kRefreshFileList);
}

// ------------------------------------------------------------------ file operations

void CRightFileListView::StartRename()
{
    const int row = SelectedAndFocused();
    if (row >= 0)
        list_->EditLabel(row);
}

// A row outside the current listing renames nothing.
void CRightFileListView::OnEndLabelEdit(int row, const wxString& text)
{
    if (row >= 0 && row < listing_.GetCount())
        RenameItem(GetCurrentFolder(), listing_.GetItem(row), text);
}

void CRightFileListView::RenameItem(const wxString& folderOfItem, const velmora::FileListItem& item,
                                    const wxString& text)
{
    // An empty or unchanged name does nothing.
    if (text.empty() || text == item.name)
        return;
    if (folderOfItem.empty()) {
        dialogs_->ShowMessage(this, "Can't rename " + item.name, "Error", wxOK | wxICON_ERROR);
        return;
    }
    wxString oldPath = folderOfItem;
    velmora::AddTrailingSlash(oldPath);
    oldPath += item.name;
    // NotFound shows a message but still reads the folder again; Failed shows one and returns.
    switch (velmora::RenameInFolder(oldPath, text)) {
    case velmora::RenameOutcome::Renamed: break;
    case velmora::RenameOutcome::NotFound:
        dialogs_->ShowMessage(this, "Path \"" + oldPath + "\" is not accessible", "Error", wxOK | wxICON_ERROR);
        break;
    case velmora::RenameOutcome::Failed:
        dialogs_->ShowMessage(this, "Can't rename " + oldPath, "Error", wxOK | wxICON_ERROR);
        return;
    }

    // The list's folder is read again, or its nearest existing folder when it is gone.
    const wxString folder = GetCurrentFolder();
    constexpr velmora::WayPlaces::Goal kNearest = velmora::WayPlaces::Goal::kNearest;
    CLeftDirectoryTreeView* tree = host_ ? host_->GetLeftDirectoryTreeView() : nullptr;
    auto selectRenamed = [this, text] { WhenListed([this, text] { SelectNamedRow(text); }); };
    // For a renamed folder the tree walks to the list's folder, refreshes the branch it reached,
    // and then selects the new name. The list follows through SetNavigationPath instead of its own
    // NavigateTo.
    if (item.IsFolder() && tree) {
        // The renamed folder's branch is read again where the walk ends.
        SetNavigationPath(folder);
        tree->NavigateTo(
            folder,
            [tree, selectRenamed](const wxTreeItemId& reached) {
                if (reached.IsOk())
                    tree->GetTreeCtrl()->RefreshItem(reached);
                selectRenamed();
            },
            kNearest);
        return;
    }
    // A renamed file, or any rename with no tree, reads the list's folder again and selects the
    // new name.
    NavigateTo(folder, selectRenamed, kNearest);
}

void CRightFileListView::DeleteSelected()
{
    std::vector<int> selected = ReadRowStates().selected;
    // Only the first selected row is checked for "..", as the parent row can only lead the list.
    if (!selected.empty() && listing_.GetItem(selected.front()).name == "..")
        selected.erase(selected.begin());
    std::vector<wxString> paths;
    for (int row : selected)
        paths.push_back(listing_.GetItem(row).FullPath());
    // Nothing is deleted without paths, a shell, and the person's confirmation.
    if (paths.empty() || !shell_ || !dialogs_->ConfirmTrash(this, paths))
        return;

    // The outcomes tell what went: no look at the files afterwards, which a folder
    // that stopped answering would hold up.
    bool anyDeleted = false;
    for (const wxString& path : paths) {
        wxString error;
        const velmora::DeleteOutcome outcome = velmora::TrashOrDelete(*shell_, *dialogs_, this, path, &error);
        // anyDeleted records whether any path was deleted.
        anyDeleted = anyDeleted || outcome == velmora::DeleteOutcome::Deleted;
        // The first failure shows its error and stops, so later paths are not tried.
        if (outcome != velmora::DeleteOutcome::Failed)
            continue;
        dialogs_->ShowMessage(this, "Access violation. Can't delete current object.\n" + error, "Delete",
                              wxOK | wxICON_ERROR);
        break;
    }
    // The folder is read again only when something was deleted.
    if (anyDeleted)
        ExecuteCommand(ids::kRefreshFileList);
}

void CRightFileListView::RunShellVerb(const wxString& verb)
{
    std::vector<int> selected = ReadRowStates().selected;
    if (!selected.empty() && listing_.GetItem(selected.front()).name == "..")
        selected.erase(selected.begin());
    std::vector<wxString> paths;
    for (int row : selected)
        paths.push_back(listing_.GetItem(row).FullPath());
    if (paths.empty())
        return;
    if (verb == "properties")
        shellMenu_.ShowProperties(paths, this);
    else if (verb == "copy")
        velmora::CopyFilesToClipboard(paths);
}

CPDFDocInfoFindDlg& CRightFileListView::GetSearchDialog()
{
    // The dialog is made on first use with this window as its parent, then reused for later
    // searches.
    if (!searchDialog_)
        searchDialog_ = new CPDFDocInfoFindDlg(this, this, shell_);
    return *searchDialog_;
}

void CRightFileListView::ShowSearchDialog()
{
    GetSearchDialog().ShowModal();
}

// ------------------------------------------------------------------ drag and drop

void CRightFileListView::OnDroppedPaths(const std::vector<wxString>& paths)
{
    // A drop is ignored when this list started the drag. Otherwise the list goes to the first
    // dropped path, and the others are not used.
    if (!dragSource_ && !paths.empty() && !paths.front().empty())
        NavigateTo(paths.front(), {}, velmora::WayPlaces::Goal::kDropped);
    // The drag-source flags of this list, the build list and the host's other panes are cleared
    // after every drop.
    dragSource_ = false;
    if (host_) {
        if (CDragDropFileListView* buildList = host_->GetDragDropFileListView())
            buildList->SetDragSource(false);
        host_->ClearOtherDragSourceFlags();
    }
}

void CRightFileListView::OnBeginDrag()
{
    std::vector<wxString> paths;
    for (int row : ReadRowStates().selected)
        paths.push_back(listing_.GetItem(row).FullPath());
    // The flag's address lets the drag mark this list as its source, which OnDroppedPaths checks.
    velmora::DragPathsOut(list_->ListArea(), paths, &dragSource_);
}
