// The drag-and-drop build list: the lower pane of the main window. The tool pages'
// source lists and the finder's lists are the same view with another variant
// (FileListVariant): other columns, menu and commands. The user collects
// source files here from any folders, by dropping files and folders or by the Add
// commands, arranges them (move, sort, remove, restore, filter), sets their rotation,
// opens them or their folders, drags them out again and starts builds of all or of
// the selected entries. The records and their order live in a FileItemStore; this
// window shows them, answers the menu, the keys and the mouse. The records of an add
// are read beside the window (PathsToAdd) and show, add after add in the order they
// were made, when they come; PDF facts of added files follow from a worker thread.
#pragma once
#include <memory>
#include <vector>

#include <wx/panel.h>

#include "filelists/FileItemStore.h"
#include "filelists/PathsToAdd.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CFileFilterDlg.h"
#include "filelists/ui/FileListVariant.h"
#include "filelists/ui/IconCache.h"
#include "platform/ui/WindowReadings.h"

class BuildListDialogs;
class BuildListHost;
class wxMenu;
class wxPaintEvent;

namespace velmora {
class PdfFactsWorker;
class PdfInfoSource;
class Shell;
struct PdfFactsResult;
}  // namespace velmora

class CDragDropFileListView : public wxPanel, public velmora::ListRowSource {
public:
    // The services must outlive the view and may be null: without a PDF source no
    // PDF facts are shown, without a shell no type names and nothing opens, without a
    // host the commands that need the main window do nothing, without dialogs plain
    // wx dialogs are used.
    CDragDropFileListView(wxWindow* parent, BuildListHost* host, velmora::PdfInfoSource* pdfInfo,
                          velmora::Shell* shell,
                          std::unique_ptr<BuildListDialogs> dialogs = nullptr,
                          const velmora::FileListVariant& variant = velmora::BuildListVariant());
    ~CDragDropFileListView() override;

    // The text a column shows for a row and the row's icon (the list control asks).
    wxString GetCellText(int row, int column) override;
    int GetRowIcon(int row) override;

    // ---- what the main frame and the other panes use
    CDragDropFileListCtrl* GetListCtrl() const { return list_; }
    velmora::FileItemStore& GetStore() { return store_; }
    const velmora::FileItemStore& GetStore() const { return store_; }
    std::vector<velmora::FileListItem*> GetItemVector() { return store_.GetItemVector(); }
    velmora::FileListItem* GetItem(int row) { return &store_.GetItem(row); }
    wxString GetAcceptedExtensions() const { return store_.GetAcceptedExtensions(); }
    velmora::IndexList GetAllIndices() const { return store_.GetAllIndices(); }
    velmora::IndexList GetSelectedIndices() const { return list_->ReadRowStates().selected; }
    int GetFileCount() const { return store_.GetCount(); }
    int GetSelectedCount() const;
    bool IsDragSource() const { return dragSource_; }
    void SetDragSource(bool flag) { dragSource_ = flag; }
    void SetCtrlKeyDown(bool down) { ctrlKeyDown_ = down; }
    CFileFilterDlg& GetFileFilterDialog() { return filterDialog_; }

    // ---- store steps with their display, for records already known
    void BeginAddItems();
    void EndAddItems();
    // Files and folders dropped on the list (the drop target's handler): their records
    // are read beside the window and show when they come.
    void OnDroppedPaths(const std::vector<wxString>& paths);
    // True while an add's records are still being read (or wait for an earlier add's).
    bool IsAddingPaths() const { return adds_.UnderWay(); }
    // The window holding the list was hidden: the look at the chooser's start folder and
    // the adds under way are dropped, so that no chooser and no records come later.
    void DropReadings();
    // The window holding the list is hidden (a closed tools sheet): its commands start
    // nothing.
    bool WindowHidden() const;

    // ---- commands, keys and menu
    // A command chosen from the menu: nothing happens while the menu shows it disabled.
    void ExecuteCommand(int id);
    // A command sent by a key, a page's button or the list itself: it runs whatever
    // the menu would show; only the commands the list does not handle do nothing.
    void SendCommand(int id);
    bool IsCommandEnabled(int id) const;
    // The context menu with its enabled states and check marks.
    std::unique_ptr<wxMenu> CreateContextMenu() const;
    // A key pressed in the list; true when the list used it.
    bool OnKeyDownList(int keyCode, bool ctrlDown);
    virtual void OnColumnClick(int column);
    // True while PDF facts of added files are still being read.
    bool IsReadingPdfFacts() const;

    velmora::RowStates ReadRowStates() const { return list_->ReadRowStates(); }
    void ApplyRowStates(const velmora::RowStates& states) { list_->ApplyRowStates(states); }

    int IconIndexOf(const wxString& iconName) { return icons_.IndexOf(iconName); }

protected:
    // Starts one add of the person's: the paths' records are read beside the window and
    // shown when they come, after the adds made before.
    virtual void AddPaths(std::vector<velmora::PathToAdd> paths);
    velmora::PathsToAdd& Adds() { return adds_; }
    // The busy arrow over the list while adds are under way (variants that show it).
    void ShowAddsUnderWay();
    virtual void OnAddFolders();
    virtual void OnRestoreFileList();
    void ShowRows(const velmora::RowStates& states);
    void ShowSortArrow(int displayColumn, int storeSortState);
    BuildListDialogs& Dialogs() { return *dialogs_; }
    velmora::Shell* GetShell() const { return shell_; }

private:
    // The frame around the list control of the framed variants, in pixels.
    static constexpr int kFrameWidth = 1;

    void OnPaintFrame(wxPaintEvent& event);
    void CreateColumns();
    void BindEvents();
    void StartPdfFactsReading();
    void ApplyPdfFacts(unsigned generation, const std::vector<velmora::PdfFactsResult>& results);

    void OpenItem();
    void OpenItemLocation();
    void OpenPath(const wxString& path);
    void InvertSelection();
    void SetRotation(const wxString& degrees);
    void OnAddFiles();
    // The chooser, then its files added to the list.
    void ChooseAndAddFiles();
    void OnFileFilterOptions();
    void OnRemoveFromList();
    void OnClearList();
    // Move up (true) or down of the selected entries.
    void MoveSelection(bool up);
    void TypeAheadStep(wxChar typed);
    void ShowStoreSortArrow();
    bool Handles(int id) const;
    void OnBeginDrag();
    void ShowContextMenu(const wxPoint& screenPosition);

    const velmora::FileListVariant variant_;
    BuildListHost* host_;
    velmora::Shell* shell_;
    std::unique_ptr<BuildListDialogs> dialogs_;
    velmora::FileItemStore store_;
    velmora::IconCache icons_;
    CDragDropFileListCtrl* list_ = nullptr;
    CFileFilterDlg filterDialog_;
    velmora::PathsToAdd adds_;
    // The look at the file chooser's start folder under way.
    velmora::WindowReadings startFolderLook_;
    std::unique_ptr<velmora::PdfFactsWorker> pdfWorker_;
    bool ctrlKeyDown_ = false;
    bool dragSource_ = false;
};
