// The rows of the right-hand file list: the current folder's subfolders and files (or
// the computer's mounts), with the parent entry ".." first below the root, and the
// order in which the list shows them.
//
// Records live in one array that each fill replaces; the rows are a DisplayOrder over
// that array. The listing is headless: the view tells it which rows are selected and
// shows what it answers.
#pragma once
#include <functional>
#include <vector>

#include <wx/string.h>

#include "browser/RightListColumns.h"
#include "filelists/ColumnSortStates.h"
#include "filelists/DisplayOrder.h"
#include "filelists/FileFilterValues.h"
#include "filelists/FileListItem.h"
#include "filelists/IndexList.h"
#include "platform/Shell.h"

namespace velmora {

class PdfInfoSource;

class FolderListing {
public:
    using SortStates = ColumnSortStates<kRightColumnCount>;
    static constexpr int kNotSorted = SortStates::kNotSorted;
    static constexpr int kAscending = SortStates::kAscending;
    static constexpr int kDescending = SortStates::kDescending;

    // Gives a themed icon name an index in the showing list's image list.
    using IconIndexer = std::function<int(const wxString& iconName)>;

    FolderListing() = default;
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    void SetPdfInfoSource(PdfInfoSource* source) { pdfInfo_ = source; }
    void SetShell(const Shell* shell, IconIndexer indexer);

    // ---- fills: each replaces every record and keeps the sort state
    // The folder's subfolders, then its files, sorted by the active column; below the
    // root the parent entry comes first. PDF facts are read for PDF files.
    void FillFromFolder(const wxString& folder);
    // One row per mount; no parent entry.
    void FillFromMounts(const std::vector<MountInfo>& mounts);
    // The folder shown; empty while the mounts are shown.
    const wxString& GetCurrentFolder() const { return currentFolder_; }
    void SetCurrentFolder(const wxString& folder) { currentFolder_ = folder; }
    bool AtComputerLevel() const { return currentFolder_.empty(); }

    // ---- rows
    int GetCount() const { return display_.GetCount(); }
    int GetRecordCount() const { return static_cast<int>(items_.size()); }
    FileListItem& GetItem(int row) { return display_.GetItem(row); }
    const FileListItem& GetItem(int row) const { return display_.GetItem(row); }
    std::vector<FileListItem*> GetItemVector() { return display_.GetItemVector(); }
    bool FirstRowIsParent() const { return display_.FirstRowIsParent(); }
    // Looks up the record's type name and icon when not yet known.
    void EnsureTypeKnown(FileListItem& item);

    // ---- sorting by the eleven columns
    // A header click: the column's state becomes ascending, or flips; every other
    // column loses its state. Nothing happens with fewer than two rows (false).
    bool SortByColumn(int column);
    // Sorts by the first column that has a state, states unchanged.
    void SortItems();
    int GetSortState(int column) const { return sortStates_.Get(column); }
    // The sorted column, -1 when none.
    int GetSortColumn() const { return sortStates_.SortedColumn(); }

    // ---- row commands (display order only; the records stay until the next fill)
    void SetRotation(const RowStates& states, const wxString& degrees) { display_.SetRotation(states, degrees); }
    bool MoveUp(RowStates* states) { return display_.MoveUp(states); }
    bool MoveDown(RowStates* states) { return display_.MoveDown(states); }
    bool Remove(RowStates* states) { return display_.Remove(states); }
    // Drops the rows the filter does not show (never the parent entry, folders or
    // anything at computer level); when rows remain, row 0 ends selected and focused.
    bool DropFiltered(const FileFilterValues& filter, RowStates* states);
    // The first row from `start` on (no wrap) whose name equals the text exactly; -1.
    int FindExact(int start, const wxString& text) const;
    // The first row from `start` on whose name begins with the character, ignoring case.
    int FindByFirstCharacter(int start, wxChar character) const;

    // ---- what builds and the status bar count: rows that are not folders
    IndexList GetFileRows() const;
    IndexList GetSelectedFileRows(const std::vector<int>& selected) const;
    IndexList GetPdfFileRows() const;
    std::uint64_t SizeOfRows(const IndexList& rows) const;

private:
    void FreeRecords();
    void ShowAllRecords();
    void ReadPdfFacts(FileListItem& item);
    void SortFrom(size_t first, int column);

    std::vector<FileListItem> items_;
    DisplayOrder display_{items_};
    wxString currentFolder_;
    SortStates sortStates_{kRightName};

    PdfInfoSource* pdfInfo_ = nullptr;
    const Shell* shell_ = nullptr;
    IconIndexer iconIndexer_;
};

}  // namespace velmora
