/*
 * Drives the file list panel. It owns the FileItemStore holding the records and the virtual
 * control that draws them on demand through GetCellText and GetRowIcon. Paths from drops and the
 * Add commands go through AddPaths to the PathsToAdd reader; each add's records come back through
 * a callback and join the store in one BeginAddItems/EndAddItems batch. After that batch, pending
 * PDF reads go to the PdfFactsWorker. Menu clicks, shortcut keys and page buttons all end in
 * SendCommand, which runs a store operation followed by ShowRows or a refresh. The selection is
 * read as RowStates before each store change and applied again afterwards, so it follows the
 * records the change moved.
 */
#include "filelists/ui/CDragDropFileListView.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "controls/ui/FittingColumnWidth.h"
#include "filelists/BuildListColumns.h"
#include "filelists/BuildListSort.h"
#include "filelists/FileSystemEntries.h"
#include "filelists/PdfFactsWorker.h"
#include "filelists/ui/BuildListDialogs.h"
#include "filelists/ui/BuildListHost.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/FileListInput.h"
#include "platform/Shell.h"
#include "resources/ids.h"

using velmora::FileItemStore;
using velmora::RowStates;

namespace {

using velmora::ListMenuItem;
using velmora::MenuEnabled;

using velmora::CtrlShortcut;

// Ctrl + key shortcuts of the list.
const CtrlShortcut kDropListShortcuts[] = {
    {'A', ids::kListSelectAll},   {'W', ids::kListInvertSelection}, {'R', ids::kListRemove},
    {'L', ids::kListClear},       {'F', ids::kListAddFiles},        {'D', ids::kListAddFolders},
    {'S', ids::kListPdfSettings}, {'E', ids::kRefreshFileList},     {'I', ids::kListFileFilter},
    {'1', ids::kListMoveUp},      {'2', ids::kListMoveDown},
};

}  // namespace

// Without given dialogs, plain wx dialogs are built whose file chooser asks the host for the
// folder the right-hand list shows; a null host gives an empty folder.
CDragDropFileListView::CDragDropFileListView(wxWindow* parent, BuildListHost* host, velmora::PdfInfoSource* pdfInfo,
                                             velmora::Shell* shell, std::unique_ptr<BuildListDialogs> dialogs,
                                             const velmora::FileListVariant& variant)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 200),
              wxTAB_TRAVERSAL | wxNO_BORDER | wxFULL_REPAINT_ON_RESIZE),
      variant_(variant),
      host_(host),
      shell_(shell),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<WxBuildListDialogs>([host] {
          return host ? host->FolderShown() : wxString();
      })),
      adds_(velmora::WindowThreadPost())
{
    filterDialog_.EnableAutoApplyOption(false);
    // A PDF-only variant ignores the dialog's values and filters to PDF files from the start, the
    // same choice OnFileFilterOptions makes later.
    store_.SetFilter(variant_.pdfOnly ? velmora::FileFilterValues::PdfOnly() : filterDialog_.GetValues());
    // The store asks this view's icon cache for icon indexes, and the control is given that
    // cache's image list, so the indexes match the icons it draws.
    store_.SetShell(shell, [this](const wxString& iconName) { return icons_.IndexOf(iconName); });
    store_.SetPdfInfoSource(pdfInfo);
    // With a PDF source the store defers facts. Added PDFs wait as pending reads for the worker,
    // whose results come back through the posting callback to ApplyPdfFacts, tagged with the store
    // generation they were queued under.
    if (pdfInfo) {
        store_.SetDeferPdfFacts(true);
        pdfWorker_ = std::make_unique<velmora::PdfFactsWorker>(
            *pdfInfo, velmora::WindowThreadPost(),
            [this](unsigned generation, std::vector<velmora::PdfFactsResult> results) {
                ApplyPdfFacts(generation, results);
            });
    }

    list_ = new CDragDropFileListCtrl(this, variant_.listCtrlId, variant_.acceptsDrops);
    list_->SetImageList(icons_.GetImageList(), wxIMAGE_LIST_SMALL);
    CreateColumns();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // A framed list sits one pixel inside the frame on every side.
    sizer->Add(list_, 1, wxEXPAND | wxALL, variant_.paintsFrame ? kFrameWidth : 0);
    SetSizer(sizer);
    // The frame is painted on the panel itself, in the margin the sizer leaves around the control.
    if (variant_.paintsFrame)
        Bind(wxEVT_PAINT, &CDragDropFileListView::OnPaintFrame, this);
    // Events are bound after list_ exists, since every handler uses it.
    BindEvents();
}

CDragDropFileListView::~CDragDropFileListView()
{
    // No facts or records reach the window once it goes; the worker stops after its
    // current file, and readings of adds end on their own.
    adds_.DropAll();
    pdfWorker_.reset();
}

// Outlines the whole client area with a kFrameWidth pen; with the sizer's border of the same
// width, the line falls in the gap around the control.
void CDragDropFileListView::OnPaintFrame(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetPen(wxPen(wxColour(127, 157, 185), kFrameWidth));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}

void CDragDropFileListView::CreateColumns()
{
    // Only the defaults follow the font: a width dragged by the person stays as it is.
    for (const velmora::ListColumn& column : variant_.columns) {
        // The heading and a typical cell text for the column are measured together, so the default
        // width fits both in the current font.
        const velmora::ColumnText text{column.heading, velmora::TypicalColumnText(column.storeColumn)};
        // Only the name column shows the row icons, so only its fit reserves the image list's icon
        // width.
        const int iconWidth = column.storeColumn == velmora::kColumnName ? icons_.GetImageList()->GetSize().GetWidth() : 0;
        list_->AppendColumn(column.heading, column.rightAligned ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                            velmora::FittingColumnWidth(*list_, column.width, text, iconWidth));
    }
    // The header arrow starts out matching whatever sort state the store reports.
    ShowStoreSortArrow();
}

void CDragDropFileListView::BindEvents()
{
    wxWindow* area = list_->ListArea();
    // Keys pressed in the list area reach OnKeyDownList, whose bool result tells whether the list
    // used the key.
    velmora::BindListKeys(area, [this](int keyCode, bool ctrlDown) { return OnKeyDownList(keyCode, ctrlDown); });
    // Bound last, so seen first: Tab and Shift+Tab go to the main window's next and
    // previous pane; a list in a window of its own passes them on to the next and
    // previous control of that window, never to the main window.
    area->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        // Alt+Tab is always passed on. Ctrl+Tab is taken only by lists whose Tab goes to the next
        // pane. Example: Ctrl+Tab in a list whose variant keeps Tab within its own window is
        // skipped, so that window's default handling sees it.
        if (event.GetKeyCode() != WXK_TAB || event.AltDown() || (event.ControlDown() && !variant_.tabGoesToNextPane)) {
            event.Skip();
            return;
        }
        const bool forward = !event.ShiftDown();
        if (!variant_.tabGoesToNextPane)
            list_->Navigate(forward ? wxNavigationKeyEvent::IsForward : wxNavigationKeyEvent::IsBackward);
        else if (host_)
            host_->FocusNextPane(forward);
    });
    // Releasing Ctrl clears the flag that OnKeyDownList set when Ctrl went down. For variants that
    // mark the build source, any key release also makes this list the build source.
    area->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_CONTROL)
            SetCtrlKeyDown(false);
        if (host_ && variant_.marksBuildSource)
            host_->UseBuildListAsBuildSource();
        event.Skip();
    });
    area->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        // The click is skipped so the control's own handling still runs; like a key release, it
        // marks this list as the build source for marking variants.
        event.Skip();
        if (host_ && variant_.marksBuildSource)
            host_->UseBuildListAsBuildSource();
    });
    list_->SetContextMenuHandler([this](const wxPoint& screenPosition) {
        // The build source is marked before the menu is built and shown.
        if (host_ && variant_.marksBuildSource)
            host_->UseBuildListAsBuildSource();
        ShowContextMenu(screenPosition);
    });
    // The status bar shows the build list's selection while the build list is the build source.
    if (variant_.marksBuildSource) {
        list_->SetSelectionListener([this] {
            if (host_)
                host_->ShowStatusTotals();
        });
    }
    // Activation, by double click or by the control's own Enter handling, opens the selected and
    // focused row.
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OpenItem(); });
    list_->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { OnColumnClick(event.GetColumn()); });
    list_->Bind(wxEVT_LIST_BEGIN_DRAG, [this](wxListEvent&) { OnBeginDrag(); });
    // Context menu ids come back here and pass the enabled check before SendCommand runs them.
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { ExecuteCommand(event.GetId()); });
}

// ------------------------------------------------------------------ rows and states

void CDragDropFileListView::ShowRows(const RowStates& states)
{
    // The item count is set before the states are applied, so that rows added or removed exist in
    // the control when their selection is restored.
    list_->SetItemCount(store_.GetCount());
    ApplyRowStates(states);
    list_->Refresh();
}

int CDragDropFileListView::GetSelectedCount() const
{
    return list_->GetSelectedItemCount();
}

// ------------------------------------------------------------------ add batches

void CDragDropFileListView::BeginAddItems()
{
    store_.BeginAddItems();
}

void CDragDropFileListView::EndAddItems()
{
    // The selection is read before the batch ends and handed to the store, which may change it.
    // The rows then show with that selection, and the batch's new PDFs are queued for the worker.
    RowStates states = ReadRowStates();
    store_.EndAddItems(&states);
    ShowRows(states);
    StartPdfFactsReading();
}

void CDragDropFileListView::OnDroppedPaths(const std::vector<wxString>& paths)
{
    // Our own drag dropped back onto this list: nothing to add.
    if (!dragSource_) {
        std::vector<velmora::PathToAdd> adds;
        for (const wxString& path : paths) {
            if (!path.empty())
                adds.push_back({path, velmora::PathGiven::kDropped});
        }
        AddPaths(std::move(adds));
    }
    // The flag is cleared whether or not the drop came from this list, and the host clears the
    // other lists' flags, so the next drop from elsewhere is added.
    dragSource_ = false;
    if (host_)
        host_->ClearOtherDragSourceFlags();
}

void CDragDropFileListView::AddPaths(std::vector<velmora::PathToAdd> paths)
{
    // The callback gets one add's records; per the reader, adds arrive in the order they were
    // made.
    adds_.Add(std::move(paths), [this](std::vector<velmora::FileListItem> records) {
        // An add that found nothing leaves the rows and their selection alone.
        if (!records.empty()) {
            BeginAddItems();
            for (velmora::FileListItem& record : records)
                store_.AddItem(std::move(record));
            EndAddItems();
        }
        ShowAddsUnderWay();
    });
    // Called at once so the wait cursor appears while this add is read; the callback calls it
    // again, so the cursor clears once nothing is under way.
    ShowAddsUnderWay();
}

void CDragDropFileListView::DropReadings()
{
    // Both the chooser's folder look and the pending adds are dropped, then the cursor is updated
    // to match.
    startFolderLook_.DropAll();
    adds_.DropAll();
    ShowAddsUnderWay();
}

void CDragDropFileListView::ShowAddsUnderWay()
{
    if (variant_.showsWaitCursor)
        list_->ListArea()->SetCursor(adds_.UnderWay() ? wxCursor(wxCURSOR_ARROWWAIT) : wxNullCursor);
}

wxString CDragDropFileListView::GetCellText(int row, int column)
{
    // A row or column outside the store or the variant's columns gives empty text rather than
    // reaching the store.
    if (row < 0 || row >= store_.GetCount() || column < 0 || column >= static_cast<int>(variant_.columns.size()))
        return wxString();
    velmora::FileListItem& record = store_.GetItem(row);
    const int storeColumn = variant_.columns[column].storeColumn;
    // The type is worked out only when a row's type column is drawn, not when the record is added.
    if (storeColumn == velmora::kColumnType)
        store_.EnsureTypeKnown(record);
    return velmora::BuildListColumnText(record, storeColumn);
}

int CDragDropFileListView::GetRowIcon(int row)
{
    if (row < 0 || row >= store_.GetCount())
        return -1;
    velmora::FileListItem& record = store_.GetItem(row);
    // The icon depends on the type, so the type is made known before the index is read; a row out
    // of range gives -1.
    store_.EnsureTypeKnown(record);
    return record.iconIndex;
}

// ------------------------------------------------------------------ PDF facts

void CDragDropFileListView::StartPdfFactsReading()
{
    // The pending reads are taken from the store and tagged with its current generation; without a
    // worker they stay in the store.
    if (pdfWorker_)
        pdfWorker_->Enqueue(store_.Generation(), store_.TakePendingPdfReads());
}

void CDragDropFileListView::ApplyPdfFacts(unsigned generation, const std::vector<velmora::PdfFactsResult>& results)
{
    // Results from an older generation are discarded, because their array indexes may no longer
    // point at the same records. Example: reads queued at generation 3 that arrive after the store
    // has moved to 4 are ignored.
    if (generation != store_.Generation())
        return;
    for (const velmora::PdfFactsResult& result : results)
        store_.SetPdfFacts(result.arrayIndex, result.info);
    // One refresh for the whole batch, not one per record.
    list_->Refresh();
}

bool CDragDropFileListView::IsReadingPdfFacts() const
{
    return pdfWorker_ && !pdfWorker_->IsIdle();
}

// ------------------------------------------------------------------ commands

bool CDragDropFileListView::Handles(int id) const
{
    const std::vector<int>& unhandled = variant_.unhandledCommands;
    // A variant lists the commands it leaves out; every other id counts as handled.
    return std::find(unhandled.begin(), unhandled.end(), id) == unhandled.end();
}

bool CDragDropFileListView::IsCommandEnabled(int id) const
{
    // An id not in the variant's menu is always enabled. When an id appears more than once, the
    // last entry decides.
    MenuEnabled enabled = MenuEnabled::kAlways;
    for (const ListMenuItem& item : variant_.menu) {
        if (item.id == id)
            enabled = item.enabled;
    }
    switch (enabled) {
    case MenuEnabled::kAlways: return true;
    case MenuEnabled::kSomeSelected: return list_->GetSelectedItemCount() > 0;
    case MenuEnabled::kHasEntries: return list_->GetItemCount() > 0;
    // kHasEntries asks the control's row count, while kHasRecords asks the store's record count.
    case MenuEnabled::kHasRecords: return store_.GetRecordCount() > 0;
    }
    return true;
}

std::unique_ptr<wxMenu> CDragDropFileListView::CreateContextMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    for (const ListMenuItem& item : variant_.menu) {
        // Special ids in the menu description stand for a separator and the two submenus; every
        // other id becomes a plain item enabled through IsCommandEnabled.
        if (item.id == ListMenuItem::kSeparator) {
            menu->AppendSeparator();
        } else if (item.id == ListMenuItem::kRotationSubmenu) {
            menu->AppendSubMenu(velmora::NewRotationMenu(), item.text);
        } else if (item.id == ListMenuItem::kSortSubmenu) {
            auto* sort = new wxMenu;
            for (const velmora::SortMenuItem& entry : variant_.sortMenu) {
                // Each sort entry uses its store column's sort id and is checked whenever the
                // store reports a sort state other than not sorted for that column.
                const int id = ids::kListSortByColumn[entry.storeColumn];
                sort->AppendCheckItem(id, entry.text);
                sort->Check(id, store_.GetSortState(entry.storeColumn) != FileItemStore::kNotSorted);
            }
            menu->AppendSubMenu(sort, item.text);
        } else {
            menu->Append(item.id, item.text);
            menu->Enable(item.id, IsCommandEnabled(item.id));
        }
    }
    return menu;
}

void CDragDropFileListView::ShowContextMenu(const wxPoint& screenPosition)
{
    std::unique_ptr<wxMenu> menu = CreateContextMenu();
    // The menu stays owned here and is freed after PopupMenu returns; the click position is turned
    // from screen into this panel's coordinates.
    PopupMenu(menu.get(), ScreenToClient(screenPosition));
}

void CDragDropFileListView::ExecuteCommand(int id)
{
    if (IsCommandEnabled(id))
        SendCommand(id);
}

void CDragDropFileListView::SendCommand(int id)
{
    // The enabled states belong to the menu: a key or the list itself sends its command
    // whatever the menu would show, and each command checks what it needs.
    if (!Handles(id))
        return;
    // Sort ids are checked first. The store column is found from the id, then each shown column
    // holding that store column gets a header click. A sort id whose column this variant does not
    // show does nothing.
    for (int column = 0; column < FileItemStore::kColumnCount; ++column) {
        if (ids::kListSortByColumn[column] != id)
            continue;
        // A sort command acts as a click on the header of the column showing it.
        for (size_t shown = 0; shown < variant_.columns.size(); ++shown) {
            if (variant_.columns[shown].storeColumn == column)
                OnColumnClick(static_cast<int>(shown));
        }
        return;
    }
    // A rotation id gives its degrees text, which SetRotation applies to the current selection.
    if (const char* degrees = velmora::RotationDegreesOf(id)) {
        SetRotation(degrees);
        return;
    }
    switch (id) {
    case ids::kListAddFiles: OnAddFiles(); break;
    case ids::kListAddFolders: OnAddFolders(); break;
    case ids::kListOpenFile: OpenItem(); break;
    case ids::kListOpenLocation: OpenItemLocation(); break;
    case ids::kListSelectAll: list_->SelectAll(); break;
    case ids::kListInvertSelection: InvertSelection(); break;
    case ids::kListPdfSettings:
        if (host_)
            host_->OpenSettings();
        break;
    case ids::kListBuildAll:
    case ids::kListBuildSelected:
        // This list's own commands build this list, wherever the focus was when the
        // menu opened.
        if (host_)
            host_->StartBuildOfBuildList(id == ids::kListBuildAll);
        break;
    case ids::kListFileFilter: OnFileFilterOptions(); break;
    case ids::kListMoveUp: MoveSelection(true); break;
    case ids::kListMoveDown: MoveSelection(false); break;
    case ids::kListRemove: OnRemoveFromList(); break;
    case ids::kRefreshFileList: OnRestoreFileList(); break;
    case ids::kListClear: OnClearList(); break;
    // Ids with no case here are ignored.
    default: break;
    }
}

void CDragDropFileListView::OpenItem()
{
    // Only a row that is both selected and focused opens; with none (-1), nothing happens.
    const int row = list_->SelectedAndFocused();
    if (row >= 0)
        OpenPath(store_.GetItem(row).FullPath());
}

void CDragDropFileListView::OpenItemLocation()
{
    const int row = list_->SelectedAndFocused();
    if (row >= 0)
        OpenPath(store_.GetItem(row).Folder());
}

void CDragDropFileListView::OpenPath(const wxString& path)
{
    // The list reports nothing when the desktop cannot open the file.
    wxString ignored;
    if (shell_)
        shell_->OpenWithDefaultApplication(path, &ignored);
}

void CDragDropFileListView::InvertSelection()
{
    // Each row's selected bit is flipped; the mask leaves the focus and the other states
    // untouched.
    for (long row = 0; row < list_->GetItemCount(); ++row) {
        const bool selected = list_->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
        list_->SetItemState(row, selected ? 0 : wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
}

void CDragDropFileListView::SetRotation(const wxString& degrees)
{
    // The store sets the degrees on the rows of the current selection; the refresh redraws their
    // texts.
    store_.SetRotation(ReadRowStates(), degrees);
    list_->Refresh();
}

bool CDragDropFileListView::WindowHidden() const
{
    // wxGetTopLevelParent takes a non-const window, hence the cast; nothing is changed. A view
    // with no top-level parent counts as shown.
    const wxWindow* window = wxGetTopLevelParent(const_cast<CDragDropFileListView*>(this));
    return window && !window->IsShown();
}

void CDragDropFileListView::OnAddFiles()
{
    // A button pressed from the keyboard reports its click a moment later: the sheet may
    // have been closed meanwhile, and a hidden window opens no chooser.
    if (WindowHidden())
        return;
    // The chooser's start folder is looked at beside the window first: one on a mount
    // that does not answer holds up this chooser only. Asked again meanwhile, the first
    // goes on.
    const wxString folder = dialogs_->FolderToLookAt();
    if (folder.empty()) {
        ChooseAndAddFiles();
        return;
    }
    if (startFolderLook_.AnyWanted())
        return;
    // The folder is cloned into the check's lambda, so the reading beside the window holds its own
    // string. Its bool comes back to the second lambda, which hands it to the dialogs and then
    // opens the chooser.
    startFolderLook_.Start<bool>(
        folder, [folder = folder.Clone()](const velmora::ReadingsBesideWindow::Ticket&) { return wxDirExists(folder); },
        [this, folder](bool there) {
            dialogs_->FolderFound(folder, there);
            ChooseAndAddFiles();
        });
}

void CDragDropFileListView::ChooseAndAddFiles()
{
    std::vector<velmora::PathToAdd> adds;
    // Cancel gives no paths; empty paths are skipped, and with none left no add starts.
    for (const wxString& path : dialogs_->ChooseFiles(this)) {
        if (!path.empty())
            adds.push_back({path, velmora::PathGiven::kFile});
    }
    if (!adds.empty())
        AddPaths(std::move(adds));
}

void CDragDropFileListView::OnAddFolders()
{
    if (WindowHidden())
        return;
    // A path that is no folder gives no files.
    const wxString folder = dialogs_->ChooseFolder(this);
    // Cancel gives an empty folder and no add.
    if (!folder.empty())
        AddPaths({{folder, velmora::PathGiven::kFolder}});
}

void CDragDropFileListView::OnFileFilterOptions()
{
    if (filterDialog_.DoModal(this) != wxID_OK)
        return;
    // A PDF-only list keeps showing PDF files only, whatever the dialog said.
    store_.SetFilter(variant_.pdfOnly ? velmora::FileFilterValues::PdfOnly() : filterDialog_.GetValues());
    // The refresh goes through SendCommand, so a variant that leaves out the refresh command keeps
    // its rows as they are until another change.
    SendCommand(ids::kRefreshFileList);
}

void CDragDropFileListView::OnRestoreFileList()
{
    wxBusyCursor wait;
    RowStates states = ReadRowStates();
    // The store rebuilds its rows, adjusting the selection handed in, and ShowRows then brings the
    // control's count and selection into line.
    store_.RestoreAllItems(&states);
    ShowRows(states);
}

void CDragDropFileListView::OnRemoveFromList()
{
    RowStates states = ReadRowStates();
    // When the store removes nothing, nothing is redrawn. Otherwise the first row still selected
    // afterwards is scrolled into view.
    if (!store_.Remove(&states))
        return;
    ShowRows(states);
    if (!states.selected.empty())
        list_->EnsureVisible(states.selected.front());
}

void CDragDropFileListView::OnClearList()
{
    // Adds still being read are cleared too: the list stays empty.
    adds_.DropAll();
    ShowAddsUnderWay();
    // Queued PDF reads are dropped as well, so no facts are read for freed records.
    if (pdfWorker_)
        pdfWorker_->DropQueued();
    store_.FreeItems();
    // An empty RowStates leaves no row selected.
    ShowRows(RowStates{});
    // The status bar's totals are brought up to date for the now empty list.
    if (host_)
        host_->ShowStatusTotals();
}

void CDragDropFileListView::MoveSelection(bool up)
{
    RowStates states = ReadRowStates();
    // When the store reports no move, the selection and display stay as they were.
    if (!(up ? store_.MoveUp(&states) : store_.MoveDown(&states)))
        return;
    ApplyRowStates(states);
    // Moving up scrolls to the first selected row and moving down to the last, so the leading edge
    // of the moved block stays in view.
    list_->EnsureVisible(up ? states.selected.front() : states.selected.back());
    list_->Refresh();
}

// ------------------------------------------------------------------ keys

bool CDragDropFileListView::OnKeyDownList(int keyCode, bool ctrlDown)
{
    // Ctrl alone only sets the flag and is passed on.
    if (keyCode == WXK_CONTROL) {
        SetCtrlKeyDown(true);
        return false;
    }
    // Every other key sets the flag from the key's own Ctrl state.
    ctrlKeyDown_ = ctrlDown;
    if (keyCode == WXK_RETURN || keyCode == WXK_NUMPAD_ENTER) {
        OpenItem();
        return true;
    }
    // All function keys are taken by the list, but only F5 does anything: a refresh.
    if (keyCode >= WXK_F1 && keyCode <= WXK_F24) {
        if (keyCode == WXK_F5)
            SendCommand(ids::kRefreshFileList);
        return true;
    }
    // A key with no type-ahead character goes on to the control's default handling.
    const wxChar typed = velmora::TypeAheadCharacter(keyCode);
    if (typed == 0)
        return false;
    // With Ctrl down, a key in the shortcut table sends its command. A Ctrl key not in the table
    // falls through to type-ahead: Ctrl+R removes, but Ctrl+Q searches for that letter.
    if (ctrlKeyDown_) {
        if (const int command = velmora::ShortcutCommand(kDropListShortcuts, keyCode)) {
            SendCommand(command);
            return true;
        }
    }
    TypeAheadStep(typed);
    return true;
}

void CDragDropFileListView::TypeAheadStep(wxChar typed)
{
    // The step starts after the selected and focused entry; that entry gives up its
    // selection to the hit, other selected entries keep theirs.
    const int anchor = list_->SelectedAndFocused();
    const wxString text(typed);
    // The search starts at the row after the anchor, then wraps to the top, so repeated presses
    // cycle through matches. Example: rows a1, b1, a2 where 'a' matches a1 and a2, with a1
    // focused. 'a' finds a2; pressed again, nothing follows a2, so it wraps to a1.
    int hit = store_.FindByName(anchor + 1, text, true);
    if (hit < 0)
        hit = store_.FindByName(0, text, true);
    if (hit < 0)
        return;
    list_->SetItemState(hit, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list_->EnsureVisible(hit);
    // With no anchor (-1), the search starts at row 0 and no row is deselected.
    if (anchor >= 0 && hit != anchor)
        list_->SetItemState(anchor, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// ------------------------------------------------------------------ sorting

void CDragDropFileListView::OnColumnClick(int column)
{
    // A column index outside the variant's columns is ignored.
    if (column < 0 || column >= static_cast<int>(variant_.columns.size()))
        return;
    wxBusyCursor wait;
    // The arrow and the rows are redrawn only when the store reports that it sorted.
    if (!store_.SortByColumn(variant_.columns[column].storeColumn))
        return;
    ShowStoreSortArrow();
    list_->Refresh();
}

void CDragDropFileListView::ShowStoreSortArrow()
{
    const int storeColumn = store_.GetSortColumn();
    // The store's sort column is mapped to the first shown column that holds it. A sort column
    // this variant does not show removes the arrow.
    for (size_t shown = 0; shown < variant_.columns.size(); ++shown) {
        if (variant_.columns[shown].storeColumn == storeColumn) {
            ShowSortArrow(static_cast<int>(shown), store_.GetSortState(storeColumn));
            return;
        }
    }
    ShowSortArrow(-1, FileItemStore::kNotSorted);
}

void CDragDropFileListView::ShowSortArrow(int displayColumn, int storeSortState)
{
    // The header's own sort indicator until the shared sort header takes its place.
    if (displayColumn < 0 || storeSortState == FileItemStore::kNotSorted)
        list_->RemoveSortIndicator();
    else
        list_->ShowSortIndicator(displayColumn, storeSortState == FileItemStore::kAscending);
}

// ------------------------------------------------------------------ drag out

void CDragDropFileListView::OnBeginDrag()
{
    std::vector<wxString> paths;
    // The full paths of the selected rows are dragged. DragPathsOut gets the flag's address, so
    // OnDroppedPaths can recognise a drop back on this list.
    for (int row : ReadRowStates().selected)
        paths.push_back(store_.GetItem(row).FullPath());
    velmora::DragPathsOut(list_->ListArea(), paths, &dragSource_);
}
