// The right-hand pane of the main window: the folder selected in the folder tree (or
// the computer's mounts), as large icons, small icons, a list or details with eleven
// columns, sortable by each.
// The user opens, renames, deletes and drags its files, sets their rotation, arranges
// and filters its rows, and builds from it. Every build reads its sources through this
// view's build-source adaptor, whatever list they come from.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <wx/panel.h>
#include <wx/timer.h>

#include "browser/BuildListAccess.h"
#include "browser/CBuildingDlg.h"
#include "browser/FolderListing.h"
#include "browser/FolderReader.h"
#include "browser/GrowingRowsPace.h"
#include "browser/RightListBuildSource.h"
#include "browser/TreeWayReader.h"
#include "browser/ui/BrowserDialogs.h"
#include "browser/ui/CRightFileListCtrl.h"
#include "browser/ui/CShellContextMenu.h"
#include "filelists/ui/CFileFilterDlg.h"
#include "filelists/ui/IconCache.h"
#include "platform/ui/UiCaller.h"
#include "platform/ui/WindowReadings.h"

class BrowserHost;
class CDragDropFileListView;
class CPDFDocInfoFindDlg;
class wxMenu;

namespace velmora {
class PdfInfoSource;
class Profile;
class Shell;
}  // namespace velmora

class CRightFileListView : public wxPanel, public velmora::RowSelection, public velmora::ListRowSource {
public:
    // View styles of SetViewStyle.
    enum ViewStyle { kIcon, kSmallIcon, kList, kReport };

    // The services must outlive the view. Without a PDF source no PDF facts are shown;
    // without a profile nothing is loaded or saved; the launch mode tells whether the
    // program was started for a request file (ids::launch).
    CRightFileListView(wxWindow* parent, BrowserHost* host, velmora::Shell* shell, velmora::Profile* profile,
                       velmora::PdfInfoSource* pdfInfo, int launchMode,
                       std::unique_ptr<BrowserDialogs> dialogs = nullptr);
    ~CRightFileListView() override;

    // ---- the folder shown and the navigation under way
    void SetCurrentFolder(const wxString& folder) { listing_.SetCurrentFolder(folder); }
    const wxString& GetCurrentFolder() const { return listing_.GetCurrentFolder(); }
    // The folder a navigation is heading for; the tree refills the list only for it.
    void SetNavigationPath(const wxString& path) { navigationPath_ = path; }
    const wxString& GetNavigationPath() const { return navigationPath_; }
    void FillFromFolder(const wxString& folder);
    void FillFromDriveList();
    // True while PDF facts of the rows shown are still being read.
    bool IsReadingPdfFacts() const;
    // True while the folder shown is still being read; its rows come in batches.
    bool IsListing() const { return listingInProgress_; }
    // Runs the action once the folder shown has been read whole: at once when it has,
    // else after its last rows came. A new fill forgets the actions of the one before.
    void WhenListed(std::function<void()> action);
    // Each piece of the window thread's work for a folder's rows as they come (a batch
    // taken in, a slice of them put in their places) runs through the watch, which
    // runs it: a test times the pieces. None: the pieces just run.
    using PieceWatch = std::function<void(const std::function<void()>& piece)>;
    void SetPieceWatch(PieceWatch watch) { pieceWatch_ = std::move(watch); }

    CRightFileListCtrl* GetListCtrl() const { return list_; }
    velmora::FolderListing& GetListing() { return listing_; }
    std::vector<velmora::FileListItem*> GetItemVector() { return listing_.GetItemVector(); }

    // ---- build source
    velmora::RightListBuildSource& GetBuildSource() { return source_; }
    void SetBuildFromDragDropList(bool on) { source_.SetBuildFromDragDropList(on); }
    void SetDragDropListView(CDragDropFileListView* view);
    // Shows the recursive reading window and keeps what it collected as the build's
    // items; all files below the folder (true) or the selected rows. wxID_OK also
    // after Cancel.
    int ReadRecursively(bool allFiles);
    // Reads the request file and hands the build to the main window, or closes it.
    void StartShellInvokeBuild(const wxString& requestPath);

    // ---- view modes
    int GetViewModeCommand() const;
    void SetViewStyle(int index);
    void LoadViewMode(const wxString& section, const wxString& prefix, int* value);
    void SaveViewMode();

    // ---- sorting (the states live for the process, one list per program)
    void SortItems();
    void OnColumnClick(int column);
    int GetSortOrder(int column) const { return listing_.GetSortState(column); }

    // ---- commands, keys, menu
    void ExecuteCommand(int id);
    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    std::unique_ptr<wxMenu> CreateContextMenu() const;
    // A key pressed in the list; true when the list used it.
    bool OnKeyDownList(int keyCode, bool ctrlDown);
    // A click, right click or key release in the list: the list is the build source
    // again and the status bar shows its figures.
    void OnListUserInput();
    void OnFileFilterOptions();
    // The "Search PDF" dialog, made the first time it is asked for.
    CPDFDocInfoFindDlg& GetSearchDialog();
    void SetShowPdfOnly(bool pdfOnly);
    CFileFilterDlg& GetFileFilterDialog() { return filterDialog_; }
    // The rename of a row's label; the list never keeps the edited text itself. An
    // unchanged name is no rename.
    void OnEndLabelEdit(int row, const wxString& text);

    // ---- drag and drop
    void SetDragSource(bool flag) { dragSource_ = flag; }
    bool IsDragSource() const { return dragSource_; }
    void OnDroppedPaths(const std::vector<wxString>& paths);

    // ---- rows and their states
    velmora::RowStates ReadRowStates() const { return list_->ReadRowStates(); }
    void ApplyRowStates(const velmora::RowStates& states) { list_->ApplyRowStates(states); }
    std::vector<int> GetSelectedRows() const override { return list_->ReadSelectedRows(); }
    // Selects and focuses the row and scrolls it into view.
    void SelectRow(int row);
    int SelectedAndFocused() const { return list_->SelectedAndFocused(); }
    // Drops what the rows' menu still reads (their Properties): the window went.
    void DropReadings() { shellMenu_.DropReadings(); }

    // ---- drawing
    wxString GetCellText(int row, int column) override;
    int GetRowIcon(int row) override;

private:
    void CreateColumns();
    void BindEvents();
    // Hands the PDF files of the fill to the reader beside the window, in row order.
    void StartPdfFactsReading();
    void ApplyPdfFacts(unsigned generation, const std::vector<velmora::PdfFactsResult>& results);
    // Sorts again, the selection along, when the list is sorted by what facts tell.
    void ResortForLaterFacts();
    // Takes in a batch of the folder being read; drops the batches of earlier readings.
    void OnFolderBatch(velmora::FolderBatch& batch);
    // One slice of putting the rows that came (or every row, sorted again by a header
    // click on many rows) in their places, and showing them when they are; the listing
    // ends when all came and show. True while work remains.
    bool GrowRows();
    void EndListing();
    // No thread could be had for the listing: it ends, and a message says why.
    void ListingFailed(const wxString& message);
    void RunPiece(const std::function<void()>& piece);
    // Shows the rows the listing holds now, sorted, keeping the selection.
    void ShowGrownRows();
    void ShowRows();
    void ShowSortArrow();
    // Makes the tree walk to the folder (empty: the computer), which refills the list;
    // `walked` runs once the walk is done (the walk waits for its way to be read). The
    // goal may name a folder the reading finds from the path: the one holding a dropped
    // file, the nearest existing folder of one read again.
    void NavigateTo(const wxString& path, std::function<void()> walked = {},
                    velmora::WayPlaces::Goal goal = velmora::WayPlaces::Goal::kFolder);

    void OpenRow();
    void UpOneLevel();
    void RefreshFolder();
    void DeleteSelected();
    void RunShellVerb(const wxString& verb);
    void StartRename();
    void SetRotation(const wxString& degrees);
    void MoveRows(bool up);
    void RemoveRows();
    void DropFilteredRows();
    void TypeAhead(wxChar typed);
    void ShowSearchDialog();
    void ShowContextMenu(const wxPoint& screenPosition);
    void OnBeginDrag();
    // The row names the refill must select afterwards: deselect row 0, select the row
    // named so (row 0 when there is none).
    void SelectNamedRow(const wxString& name);
    bool HasRowsBesideParent() const;

    BrowserHost* host_;
    velmora::Shell* shell_;
    velmora::Profile* profile_;
    std::unique_ptr<BrowserDialogs> dialogs_;
    int launchMode_;
    velmora::FolderListing listing_;
    velmora::IconCache icons_{true};
    CBuildingDlg request_;
    velmora::RightListBuildSource source_;
    std::unique_ptr<velmora::BuildListAccess> buildListAccess_;
    CFileFilterDlg filterDialog_;
    CShellContextMenu shellMenu_;
    CRightFileListCtrl* list_ = nullptr;
    velmora::UiCallOwner uiCalls_;
    std::unique_ptr<velmora::PdfFactsWorker> pdfWorker_;
    std::unique_ptr<velmora::FolderReader> folderReader_;
    bool listingInProgress_ = false;
    // The folder's last batch came; whether its path led elsewhere by then.
    bool listingRead_ = false;
    bool listingGone_ = false;
    velmora::GrowingRowsPace pace_;
    // The longest a slice of putting rows in their places goes on.
    static constexpr std::chrono::milliseconds kRowsSlice{5};
    PieceWatch pieceWatch_;
    // Facts that came wait this long for more before the rows are sorted again.
    static constexpr std::chrono::milliseconds kShortestResortDelay{300};
    static constexpr std::chrono::milliseconds kLongestResortDelay{3000};
    wxTimer resortTimer_;
    std::chrono::milliseconds resortDelay_ = kShortestResortDelay;
    std::vector<std::function<void()>> whenListed_;
    // The computer's mounts, and then each mount's space, read beside the window.
    velmora::WindowReadings driveReadings_;

    // Made at the first search and kept (a child window) until the view goes.
    CPDFDocInfoFindDlg* searchDialog_ = nullptr;
    wxString navigationPath_;
    wxString viewModeSection_;
    wxString viewModePrefix_;
    int viewStyle_ = kReport;
    int typeAheadAnchor_ = 0;
    bool ctrlDown_ = false;
    bool dragSource_ = false;
    // The item whose label is being edited, as it was when the edit began, and the
    // folder it is in: only that item is renamed when the edit ends.
    velmora::FileListItem editedItem_;
    wxString editedFolder_;
    void RenameItem(const wxString& folder, const velmora::FileListItem& item, const wxString& text);
};
