// The file lists of the PDF tools sheet: the source lists of the merger, splitter,
// page extractor and page remover, the finder's result list and its folder list. Each
// is the drag-and-drop list view with its own variant; the folder list lists folders
// instead of files and carries the list of folders the finder walks.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "filelists/ui/BuildListDialogs.h"
#include "filelists/ui/CDragDropFileListView.h"

namespace velmora {
class PdfInfoSource;
class Shell;
}  // namespace velmora

// The services every list of the sheet is made with; any of them may be null.
struct ToolListServices {
    BuildListHost* host = nullptr;
    velmora::PdfInfoSource* pdfInfo = nullptr;
    velmora::Shell* shell = nullptr;
};

// A source list of a page tool: PDF files only.
class CToolSourceListView : public CDragDropFileListView {
public:
    CToolSourceListView(wxWindow* parent, const ToolListServices& services, int listCtrlId,
                        std::unique_ptr<BuildListDialogs> dialogs = nullptr);
};

class CDragDropFileListViewForPDFMerger : public CToolSourceListView {
public:
    CDragDropFileListViewForPDFMerger(wxWindow* parent, const ToolListServices& services,
                                      std::unique_ptr<BuildListDialogs> dialogs = nullptr);
};

class CDragDropFileListViewForPDFSplitter : public CToolSourceListView {
public:
    CDragDropFileListViewForPDFSplitter(wxWindow* parent, const ToolListServices& services,
                                        std::unique_ptr<BuildListDialogs> dialogs = nullptr);
};

class CDragDropFileListViewForPDFPageExtractor : public CToolSourceListView {
public:
    CDragDropFileListViewForPDFPageExtractor(wxWindow* parent, const ToolListServices& services,
                                             std::unique_ptr<BuildListDialogs> dialogs = nullptr);
};

class CDragDropFileListViewForPDFPageRemover : public CToolSourceListView {
public:
    CDragDropFileListViewForPDFPageRemover(wxWindow* parent, const ToolListServices& services,
                                           std::unique_ptr<BuildListDialogs> dialogs = nullptr);
};

// The finder's results: filled by the finder page only, takes no drops.
class CDragDropFileListViewForPDFDocInfoFinderAdvancedFindResults : public CDragDropFileListView {
public:
    CDragDropFileListViewForPDFDocInfoFinderAdvancedFindResults(wxWindow* parent, const ToolListServices& services);
};

// The results of the Search PDF dialog: copies of the right-hand list's records that
// matched, shown as the finder's results are. Copies, because the right-hand list
// frees its records at every refill while the dialog keeps its results.
class CDragDropFileListViewForPDFDocInfoFinder : public CDragDropFileListView {
public:
    CDragDropFileListViewForPDFDocInfoFinder(wxWindow* parent, const ToolListServices& services);

    // Empties the list.
    void ClearItems();
    // Appends source[index[i]] for the first `count` indices.
    void LoadItemsFrom(const std::vector<velmora::FileListItem*>& source, int count, const velmora::IndexList& index);
};

// The folders the finder searches: folders and mounted file systems (the "drives" of
// the computer folder), each listed once.
class CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList : public CDragDropFileListView {
public:
    CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList(wxWindow* parent, const ToolListServices& services,
                                                                     std::unique_ptr<BuildListDialogs> dialogs = nullptr);

    // Adds the folder unless the path is empty, not a folder that can be read or already
    // listed. The root of a mounted file system is listed by its mount's name and icon.
    // The folder is looked at beside the window and listed when the answer comes;
    // `ifNoFolder` is called then when the path is no folder.
    void AddFolderToList(const wxString& path, std::function<void()> ifNoFolder = {});
    // Whether a folder of this path was ever added since the last Clear (removed rows
    // count too, so that Restore never shows a folder twice).
    bool IsFolderListed(const wxString& path) const;
    // The listed folders in the order shown: what a search walks.
    std::vector<wxString> GetFolderPaths();

    wxString GetCellText(int row, int column) override;
    void OnColumnClick(int column) override;
    int GetSortState(int column) const { return sortStates_[column]; }

protected:
    // Dropped folders are listed; dropped files are ignored: only folders are searched.
    void AddPaths(std::vector<velmora::PathToAdd> paths) override;
    void OnAddFolders() override;
    void OnRestoreFileList() override;

private:
    void StartListingFolders(std::vector<wxString> paths, std::function<void()> ifNoFolder);
    void SortRows();

    // Path column, time column: -1 not sorted, 1 ascending, 0 descending.
    std::array<int, 2> sortStates_ = {-1, -1};
};
