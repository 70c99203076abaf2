#include "browser/ui/CRightFileListView.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include <wx/dnd.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "browser/BrowserPaths.h"
#include "browser/LauncherRequestFile.h"
#include "browser/ui/BrowserHost.h"
#include "browser/ui/CLeftDirectoryTreeView.h"
#include "browser/ui/CRecursiveBuildingDlg.h"
#include "browser/ui/CRightFileListCtrl.h"
#include "browser/ui/PaneFocus.h"
#include "controls/ui/FittingColumnWidth.h"
#include "filelists/BuildListColumns.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "filelists/ui/FileListInput.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "resources/ids.h"

using velmora::FolderListing;
using velmora::RowStates;

namespace {

constexpr const char* kFilterSection = "File Filter";
constexpr const char* kFilterPrefix = "Criteria";
constexpr const char* kViewModeEntry = "%s_FileListViewMode";

// The list control's layout of each view style, in style order.
constexpr long kViewLayouts[] = {wxLC_ICON, wxLC_SMALL_ICON, wxLC_LIST, wxLC_REPORT};

// The view-mode command of each view style, in style order.
constexpr int kViewModeCommands[] = {ids::browser::kViewModeIcon, ids::browser::kViewModeSmallIcon,
                                     ids::browser::kViewModeList, ids::browser::kViewModeReport};

// The build list as the adaptor reads it when it is a build's source.
class BuildListViewAccess : public velmora::BuildListAccess {
public:
    explicit BuildListViewAccess(CDragDropFileListView* view) : view_(view) {}
    int GetRowCount() const override { return view_->GetFileCount(); }
    const velmora::FileListItem& GetRow(int row) const override { return *view_->GetItem(row); }
    std::vector<int> GetSelectedRows() const override { return view_->GetSelectedIndices(); }
    wxString GetAcceptedExtensions() const override { return view_->GetAcceptedExtensions(); }

private:
    CDragDropFileListView* view_;
};

}  // namespace

CRightFileListView::CRightFileListView(wxWindow* parent, BrowserHost* host, velmora::Shell* shell,
                                       velmora::Profile* profile, velmora::PdfInfoSource* pdfInfo, int launchMode,
                                       std::unique_ptr<BrowserDialogs> dialogs)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 200), wxTAB_TRAVERSAL | wxNO_BORDER),
      host_(host),
      shell_(shell),
      profile_(profile),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<WxBrowserDialogs>()),
      launchMode_(launchMode),
      source_(listing_, *this, request_),
      filterDialog_(this),
      shellMenu_(shell, dialogs_.get())
{
    listing_.SetPdfInfoSource(pdfInfo);
    if (pdfInfo) {
        // The window's thread never opens a PDF: the facts are read beside it.
        listing_.SetDeferPdfFacts(true);
        pdfWorker_ = std::make_unique<velmora::PdfFactsWorker>(
            *pdfInfo, velmora::WindowThreadPost(),
            [this](unsigned generation, std::vector<velmora::PdfFactsResult> results) {
                ApplyPdfFacts(generation, results);
            });
    }
    // Nor does it read a folder: the entries come in batches from beside it.
    folderReader_ = std::make_unique<velmora::FolderReader>(
        velmora::WindowThreadPost(),
        [this](velmora::FolderBatch batch) { RunPiece([&] { OnFolderBatch(batch); }); },
        [this](const wxString& message) { ListingFailed(message); });
    listing_.SetShell(shell, [this](const wxString& iconName) { return icons_.IndexOf(iconName); });
    source_.SetShellListMode(launchMode == ids::launch::kExplorerOneToOne ||
                             launchMode == ids::launch::kExplorerAllToOne);
    source_.SetUiPost([caller = uiCalls_.GetCaller()](std::function<void()> work) { caller.Post(std::move(work)); });
    source_.SetRefreshAction([this] { ExecuteCommand(ids::kRefreshFileList); });
    if (profile_)
        filterDialog_.Values().LoadFromProfile(*profile_, kFilterSection, kFilterPrefix);
    source_.SetFilterSnapshot(filterDialog_.GetValues());

    list_ = new CRightFileListCtrl(this, ids::browser::kRightListCtrl);
    list_->SetImageList(icons_.GetImageList(), wxIMAGE_LIST_SMALL);
    list_->SetImageList(icons_.GetLargeImageList(), wxIMAGE_LIST_NORMAL);
    CreateColumns();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list_, 1, wxEXPAND);
    sizer->Add(list_->IconGrid(), 1, wxEXPAND);  // shown instead of the list in the icon and list views
    SetSizer(sizer);
    BindEvents();
}

CRightFileListView::~CRightFileListView()
{
    // No facts reach the window once it goes; the readers stop after their files.
    resortTimer_.Stop();
    uiCalls_.Close();
    folderReader_.reset();
    pdfWorker_.reset();
    shellMenu_.AttachToWindow(nullptr, nullptr);
}

void CRightFileListView::CreateColumns()
{
    // Only the defaults follow the font: a width dragged by the person stays as it is.
    for (int column = 0; column < velmora::kRightColumnCount; ++column) {
        const velmora::RightListColumnInfo& info = velmora::kRightListColumns[static_cast<size_t>(column)];
        const velmora::ColumnText text{info.heading, velmora::TypicalColumnText(velmora::SameBuildListColumn(column))};
        const int width = velmora::FittingColumnWidth(*list_, info.width, text, column == 0 ? icons_.GetImageList()->GetSize().GetWidth() : 0);
        list_->AppendColumn(info.heading, info.rightAligned ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, width);
    }
    ShowSortArrow();
}

void CRightFileListView::BindEvents()
{
    for (wxWindow* area : list_->RowAreas()) {
        velmora::BindListKeys(area, [this](int keyCode, bool ctrlDown) { return OnKeyDownList(keyCode, ctrlDown); });
        // Bound last, so seen first: Tab and Shift+Tab go round the main window's panes.
        area->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() != WXK_TAB || event.AltDown() || !host_) {
                event.Skip();
                return;
            }
            velmora::FocusNeighbourPane(*host_, velmora::Pane::RightList, !event.ShiftDown());
        });
        area->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_CONTROL)
                ctrlDown_ = false;
            OnListUserInput();
            event.Skip();
        });
        area->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
            event.Skip();
            const int anchor = SelectedAndFocused();
            typeAheadAnchor_ = anchor < 0 ? 0 : anchor;
            OnListUserInput();
        });
    }
    list_->SetContextMenuHandler([this](const wxPoint& screenPosition) {
        OnListUserInput();
        ShowContextMenu(screenPosition);
    });
    list_->SetSelectionListener([this] {
        if (host_)
            host_->UpdateStatusBar();
    });
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OpenRow(); });
    list_->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { OnColumnClick(event.GetColumn()); });
    list_->Bind(wxEVT_LIST_BEGIN_DRAG, [this](wxListEvent&) { OnBeginDrag(); });
    list_->Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, [this](wxListEvent& event) {
        const long row = event.GetIndex();
        if (row < 0 || row >= listing_.GetCount() || listing_.GetItem(static_cast<int>(row)).name == "..") {
            event.Veto();
            return;
        }
        editedItem_ = listing_.GetItem(static_cast<int>(row));
        editedFolder_ = GetCurrentFolder();
    });
    list_->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& event) {
        event.Veto();  // the new name comes from the refill
        if (!event.IsEditCancelled())
            CallAfter([this, folder = editedFolder_, item = editedItem_, text = event.GetLabel()] {
                RenameItem(folder, item, text);
            });
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { ExecuteCommand(event.GetId()); });
    resortTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ResortForLaterFacts(); });
    // A folder's rows, and many rows sorted again, are put in their places a slice at
    // each pass of the event loop: keys, hover and paints are handled between the slices.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        if (!listingInProgress_ && !listing_.ShowingNew())
            return;
        bool more = false;
        RunPiece([&] { more = GrowRows(); });
        if (more)
            event.RequestMore();
    });
}

// ------------------------------------------------------------------ fills

void CRightFileListView::FillFromFolder(const wxString& folder)
{
    list_->ShowRowCount(0);
    whenListed_.clear();
    resortTimer_.Stop();
    listing_.BeginFill(folder);
    if (pdfWorker_)
        pdfWorker_->DropQueued();  // the facts of the rows freed are no longer wanted
    listingInProgress_ = true;
    listingRead_ = listingGone_ = false;
    pace_.Restart();
    ShowRows();
    folderReader_->Start(velmora::WithoutTrailingSlash(folder));
}

void CRightFileListView::OnFolderBatch(velmora::FolderBatch& batch)
{
    // The batches of a reading a later fill replaced are not delivered.
    if (!listingInProgress_)
        return;
    // With the filter applied at every fill, rows it hides never show, not even briefly.
    const velmora::FileFilterValues& filter = filterDialog_.GetValues();
    if (filter.GetAutoApply())
        std::erase_if(batch.entries,
                      [&](const velmora::FolderEntry& entry) { return !filter.Shows(entry.name, entry.IsFolder()); });
    const bool first = pace_.NothingShown();
    listing_.AppendEntries(batch);
    if (batch.last) {
        listingRead_ = true;
        listingGone_ = batch.gone;
    }
    StartPdfFactsReading();
    if (first) {
        // The first rows show at once: the first batch is small.
        if (listing_.BeginShowingNew()) {
            while (!listing_.ShowNewStep(std::numeric_limits<size_t>::max())) {
            }
        }
        ShowGrownRows();
        pace_.Shown(listing_.GetCount(), velmora::GrowingRowsPace::Clock::now());
    }
    // The rest goes on between the window's events, at each pass of its idle handling.
    GrowRows();
}

bool CRightFileListView::GrowRows()
{
    if (!listingInProgress_ && !listing_.ShowingNew())
        return false;
    const auto now = velmora::GrowingRowsPace::Clock::now();
    if (!listing_.ShowingNew()) {
        if (listing_.GetUnshownCount() == 0) {
            if (listingRead_)
                EndListing();
            return false;
        }
        // More rows show at the pace's rhythm, and all once the folder is read.
        const int rows = listing_.GetCount() + listing_.GetUnshownCount();
        if (!listingRead_ && !pace_.ShowsBatch(rows, now))
            return false;
        pace_.Shown(rows, now);
        listing_.BeginShowingNew();
    }
    // A slice: comparisons in hundreds between looks at the clock. The merged rows show
    // in a slice of their own.
    constexpr size_t kComparisons = 512;
    if (listing_.ShowNewStep(0)) {
        // Rows sorted again after the listing: a rename being typed is not cancelled
        // for them; they show once it ends.
        if (!listingInProgress_ && list_->GetEditControl())
            return false;
        ShowGrownRows();
        if (!listingInProgress_)
            list_->RefreshRows();
    } else {
        while (!listing_.ShowNewStep(kComparisons) && velmora::GrowingRowsPace::Clock::now() - now < kRowsSlice) {
        }
    }
    // Once the folder is read, and while rows are sorted again, the slices follow each
    // other; before, the next batch brings the next.
    return listing_.ShowingNew() || (listingInProgress_ && listingRead_);
}

void CRightFileListView::EndListing()
{
    listingInProgress_ = false;
    listing_.EndFill();
    // The filter hid its rows as they came (OnFolderBatch): nothing is left to drop, and
    // looking along every row for it would stop the window. The first row ends selected
    // and focused, as a drop leaves it.
    if (filterDialog_.GetValues().GetAutoApply() && listing_.GetCount() > 0)
        ApplyRowStates(RowStates{{0}, 0});
    StartPdfFactsReading();
    for (std::function<void()>& action : std::exchange(whenListed_, {}))
        action();
    if (host_)
        host_->UpdateStatusBar();
    if (listingGone_)  // renamed or removed while read: the list goes where it now is
        CallAfter([this] { ExecuteCommand(ids::kRefreshFileList); });
}

void CRightFileListView::ListingFailed(const wxString& message)
{
    // Nothing waits for a listing that never began: the list ends empty and says why.
    whenListed_.clear();
    listingRead_ = true;
    EndListing();
    wxLogError("%s", message);
}

void CRightFileListView::RunPiece(const std::function<void()>& piece)
{
    if (pieceWatch_)
        pieceWatch_(piece);
    else
        piece();
}

void CRightFileListView::ShowGrownRows()
{
    // The selection stays on the files selected, wherever the new rows put them.
    RowStates states = ReadRowStates();
    if (listing_.ShowingNew())
        listing_.EndShowingNew(&states);
    else
        listing_.SortItems(&states);
    list_->ShowRowCount(listing_.GetCount());
    list_->ApplyRowStates(states);
}

void CRightFileListView::WhenListed(std::function<void()> action)
{
    if (listingInProgress_)
        whenListed_.push_back(std::move(action));
    else
        action();
}

void CRightFileListView::FillFromDriveList()
{
    folderReader_->Stop();
    listingRead_ = listingGone_ = false;
    driveReadings_.DropAll();
    whenListed_.clear();
    resortTimer_.Stop();
    list_->ShowRowCount(0);
    listing_.FillFromMounts({});
    ShowRows();
    if (pdfWorker_)
        pdfWorker_->DropQueued();
    // The table of mounts first: the rows show as soon as it is read. Then each mount
    // is asked for its space on a reading of its own, so that one that does not answer
    // holds up only its own size.
    listingInProgress_ = !!shell_;
    if (!shell_)
        return;
    const velmora::Shell* shell = shell_;
    driveReadings_.Start<std::vector<velmora::MountInfo>>(
        wxString(), [shell](const velmora::ReadingsBesideWindow::Ticket&) { return shell->ListMounts(); },
        [this, shell, generation = listing_.Generation()](std::vector<velmora::MountInfo> mounts) {
            if (generation != listing_.Generation() || !listing_.AtComputerLevel())
                return;  // a later fill replaced the drive list
            listingInProgress_ = false;
            listing_.FillFromMounts(mounts);
            ShowGrownRows();
            for (std::function<void()>& action : std::exchange(whenListed_, {}))
                action();
            if (host_)
                host_->UpdateStatusBar();
            for (const velmora::MountInfo& mount : mounts)
                driveReadings_.Start<velmora::MountInfo>(
                    mount.rootPath,
                    [shell, root = mount.rootPath.Clone()](const velmora::ReadingsBesideWindow::Ticket&) {
                        velmora::MountInfo read;
                        read.rootPath = root;
                        shell->ReadMountSpace(read);
                        return read;
                    },
                    [this, generation = listing_.Generation()](velmora::MountInfo read) {
                        if (generation != listing_.Generation())
                            return;
                        for (int row = 0; row < listing_.GetCount(); ++row)
                            if (listing_.GetItem(row).FullPath() == read.rootPath)
                                listing_.GetItem(row).size = static_cast<std::int64_t>(read.totalBytes);
                        ShowGrownRows();
                    });
        });
}

void CRightFileListView::StartPdfFactsReading()
{
    if (!pdfWorker_)
        return;
    pdfWorker_->Enqueue(listing_.Generation(), listing_.TakePendingPdfReads());
}

void CRightFileListView::ApplyPdfFacts(unsigned generation, const std::vector<velmora::PdfFactsResult>& results)
{
    if (generation != listing_.Generation())
        return;
    for (const velmora::PdfFactsResult& result : results)
        listing_.ApplyPdfFacts(result);
    list_->Refresh();
    // Sorted by what the facts tell, the rows go to their places: once for the facts
    // of a while, not once for each.
    if (listing_.SortedByLaterFacts() && !resortTimer_.IsRunning())
        resortTimer_.StartOnce(static_cast<int>(resortDelay_.count()));
}

void CRightFileListView::ResortForLaterFacts()
{
    // A listing still read is sorted when its rows show; its end shows them all.
    if (listingInProgress_ || !listing_.SortedByLaterFacts())
        return;
    // A rename being typed is not cancelled for it, nor a sort under way begun again.
    if (list_->GetEditControl() || listing_.ShowingNew()) {
        resortTimer_.StartOnce(static_cast<int>(resortDelay_.count()));
        return;
    }
    // Many rows are sorted a slice at a time (GrowRows), and the next sort waits long.
    if (listing_.BeginSortInSlices()) {
        resortDelay_ = kLongestResortDelay;
        wxWakeUpIdle();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    RowStates states = ReadRowStates();
    listing_.SortItems(&states);
    // Where the rows are many, a re-sort costs: the next waits for more facts.
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    resortDelay_ = std::clamp(took * 5, kShortestResortDelay, kLongestResortDelay);
    // The view stays where it is; the selected files stay selected where they went.
    list_->RefreshRows();
    list_->ApplyRowStates(states);
}

bool CRightFileListView::IsReadingPdfFacts() const
{
    return pdfWorker_ && !pdfWorker_->IsIdle();
}

void CRightFileListView::ShowRows()
{
    if (list_->GetItemCount() > 0)
        list_->SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list_->ShowRowCount(listing_.GetCount());
}

void CRightFileListView::SetDragDropListView(CDragDropFileListView* view)
{
    buildListAccess_ = view ? std::make_unique<BuildListViewAccess>(view) : nullptr;
    source_.SetDragDropList(buildListAccess_.get());
}

// ------------------------------------------------------------------ drawing

wxString CRightFileListView::GetCellText(int row, int column)
{
    if (row < 0 || row >= listing_.GetCount())
        return wxString();
    velmora::FileListItem& item = listing_.GetItem(row);
    if (column == velmora::kRightType)
        listing_.EnsureTypeKnown(item);
    return velmora::RightListColumnText(item, column, listing_.AtComputerLevel());
}

int CRightFileListView::GetRowIcon(int row)
{
    if (row < 0 || row >= listing_.GetCount())
        return -1;
    velmora::FileListItem& item = listing_.GetItem(row);
    listing_.EnsureTypeKnown(item);
    return item.iconIndex;
}

// ------------------------------------------------------------------ rows and states

void CRightFileListView::SelectRow(int row)
{
    if (row < 0 || row >= list_->GetItemCount())
        return;
    list_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list_->ShowRow(row);
}

void CRightFileListView::SelectNamedRow(const wxString& name)
{
    if (list_->GetItemCount() == 0)
        return;
    list_->SetItemState(0, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    const int found = name.empty() ? -1 : listing_.FindExact(0, name);
    SelectRow(found < 0 ? 0 : found);
}

bool CRightFileListView::HasRowsBesideParent() const
{
    return listing_.GetCount() > (listing_.FirstRowIsParent() ? 1 : 0);
}

// ------------------------------------------------------------------ view modes

int CRightFileListView::GetViewModeCommand() const
{
    return kViewModeCommands[viewStyle_];
}

void CRightFileListView::SetViewStyle(int index)
{
    const int style = std::clamp(index, 0, static_cast<int>(kReport));
    if (style == viewStyle_)
        return;
    viewStyle_ = style;
    list_->SetLayout(kViewLayouts[style]);
}

void CRightFileListView::LoadViewMode(const wxString& section, const wxString& prefix, int* value)
{
    if (section.empty() || prefix.empty() || !profile_ || !value)
        return;
    viewModeSection_ = section;
    viewModePrefix_ = prefix;
    *value = profile_->GetProfileInt(section, wxString::Format(kViewModeEntry, prefix), 0);
}

void CRightFileListView::SaveViewMode()
{
    if (!profile_)
        return;
    filterDialog_.GetValues().SaveToProfile(*profile_);
    if (!viewModeSection_.empty())
        profile_->WriteProfileInt(viewModeSection_, wxString::Format(kViewModeEntry, viewModePrefix_),
                                  GetViewModeCommand());
}

// ------------------------------------------------------------------ sorting

void CRightFileListView::SortItems()
{
    wxBusyCursor wait;
    listing_.SortItems();
    list_->RefreshRows();
}

void CRightFileListView::OnColumnClick(int column)
{
    if (!listing_.SortByColumn(column))
        return;
    ShowSortArrow();
    // Many rows go to their places a slice at each pass of the event loop (GrowRows).
    if (listing_.ShowingNew())
        wxWakeUpIdle();
    else
        list_->RefreshRows();
}

void CRightFileListView::ShowSortArrow()
{
    const int column = listing_.GetSortColumn();
    if (column < 0)
        list_->RemoveSortIndicator();
    else
        list_->ShowSortIndicator(column, listing_.GetSortState(column) == FolderListing::kAscending);
}

// ------------------------------------------------------------------ navigation

void CRightFileListView::NavigateTo(const wxString& path, std::function<void()> walked, velmora::WayPlaces::Goal goal)
{
    SetNavigationPath(path);
    CLeftDirectoryTreeView* tree = host_ ? host_->GetLeftDirectoryTreeView() : nullptr;
    if (tree) {
        tree->NavigateTo(
            path,
            [walked = std::move(walked)](const wxTreeItemId&) {
                if (walked)
                    walked();
            },
            goal);
        return;
    }
    // Without a tree (a list on its own) the list fills itself with the path as given:
    // nothing looks at the disk on the window's thread.
    if (path.empty())
        FillFromDriveList();
    else
        FillFromFolder(path);
    if (walked)
        walked();
}

int CRightFileListView::ReadRecursively(bool allFiles)
{
    std::vector<const velmora::FileListItem*> rows;
    if (!allFiles) {
        for (int row : ReadRowStates().selected)
            rows.push_back(&listing_.GetItem(row));
    }
    CRecursiveBuildingDlg dialog(this, allFiles ? ids::recursive::kAllBelowFolder : ids::recursive::kSelectedRows,
                                 GetCurrentFolder(), std::move(rows));
    const int result = dialog.ShowModal();
    source_.SetRecursiveItems(dialog.TakeItems());
    return result;
}

void CRightFileListView::StartShellInvokeBuild(const wxString& requestPath)
{
    request_.SetRequestFilePath(requestPath);
    if (!host_)
        return;
    // Only the header is read here: the names of a long request are read by the build,
    // whose window shows the reading's progress.
    const bool read = request_.OpenRequest() == 1;
    if (read)
        velmora::RemoveLauncherRequestFile(std::string(requestPath.fn_str()));
    if (read && launchMode_ == ids::launch::kExplorerAllToOne && request_.IsDestinationNameEmpty()) {
        // An empty name would write a hidden ".pdf".
        wxMessageBox("Please enter destination PDF file name.", "General Settings", wxOK | wxICON_EXCLAMATION, this);
        host_->CloseOnRefusedRequest();
    } else if (read) {
        host_->PrepareShellInvokeBuild(request_, launchMode_);
        host_->StartShellInvokeBuild();
    } else {
        host_->CloseOnRefusedRequest();
    }
}
