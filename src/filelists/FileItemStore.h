// The records of the drag-and-drop build list and the order in which it shows them.
//
// Records are only appended, in batches, to one array that never moves them (a deque:
// adding a file to a list of 100000 must not copy the 100000); a record keeps its
// array index and its address until the whole array is freed. The rows are a
// DisplayOrder over that array. The store is headless: the view tells it which rows
// are selected and shows what it answers.
#pragma once
#include <deque>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "filelists/BuildListSort.h"
#include "filelists/ColumnSortStates.h"
#include "filelists/DisplayOrder.h"
#include "filelists/FileFilterValues.h"
#include "filelists/FileListItem.h"
#include "filelists/IndexList.h"

namespace velmora {

class PdfInfoSource;
class Shell;
struct PdfInfoRecord;

// A PDF file whose facts are still to be read, with the size and modification time its
// record shows (0 when unknown): facts read from another version of the file come back
// with that version's size and time.
struct PendingPdfRead {
    int arrayIndex;
    wxString path;
    std::int64_t size = 0;
    std::int64_t lastWriteTime = 0;
};

class FileItemStore {
public:
    static constexpr int kColumnCount = 12;
    // Sort states of a column.
    using SortStates = ColumnSortStates<kColumnCount>;
    static constexpr int kNotSorted = SortStates::kNotSorted;
    static constexpr int kAscending = SortStates::kAscending;
    static constexpr int kDescending = SortStates::kDescending;

    // Gives a record's icon name an index in the showing list's image list.
    using IconIndexer = std::function<int(const wxString& iconName)>;

    FileItemStore() = default;
    FileItemStore(const FileItemStore&) = delete;
    FileItemStore& operator=(const FileItemStore&) = delete;

    void SetPdfInfoSource(PdfInfoSource* source) { pdfInfo_ = source; }
    // The desktop service that names the type and icon of a file.
    void SetShell(const Shell* shell, IconIndexer indexer);
    // When set, adding a PDF file only notes it (TakePendingPdfReads); the facts come
    // later through SetPdfFacts. Otherwise they are read as the record is made.
    void SetDeferPdfFacts(bool defer) { deferPdfFacts_ = defer; }

    // ---- add batches: BeginAddItems, any number of adds, EndAddItems
    void BeginAddItems();
    // Appends a record read elsewhere (PathsToAdd, the finder's walk, a folder of the
    // finder's folder list). Its icon is looked up anew unless the caller found it in
    // this list's own image list.
    void AddItem(FileListItem item, bool keepIconIndex = false) { AppendRecord(std::move(item), keepIconIndex); }
    // Shows the batch's records after the arrangement shown before it, then filters
    // every entry again; the first entry ends selected and focused.
    void EndAddItems(RowStates* states);

    // ---- PDF facts read later
    std::vector<PendingPdfRead> TakePendingPdfReads();
    // Changes whenever the records are freed, so that late facts of freed records are
    // recognised and dropped.
    unsigned Generation() const { return generation_; }
    void SetPdfFacts(int arrayIndex, const PdfInfoRecord& info);

    // ---- the rows shown
    int GetCount() const { return display_.GetCount(); }
    int GetRecordCount() const { return static_cast<int>(items_.size()); }
    FileListItem& GetItem(int position) { return display_.GetItem(position); }
    // A record by its array index, shown or not.
    const FileListItem& GetRecord(int arrayIndex) const { return items_[arrayIndex]; }
    const FileListItem& GetItem(int position) const { return display_.GetItem(position); }
    // The display order as record pointers; valid until the next add batch or Clear.
    std::vector<FileListItem*> GetItemVector() { return display_.GetItemVector(); }
    // Every row 0 .. n-1, and the given selected rows.
    IndexList GetAllIndices() const { return display_.GetAllRows(); }
    static IndexList GetSelectedIndices(const RowStates& states) { return states.selected; }
    // Looks up the type name and icon of the row's record when not yet known.
    void EnsureTypeKnown(FileListItem& item);

    // ---- filter
    void SetFilter(const FileFilterValues& filter) { filter_ = filter; }
    bool IsFilteredOut(const FileListItem& item) const { return !filter_.Shows(item.name, item.IsFolder()); }
    // Hides the rows the filter does not show; when rows remain, the first ends
    // selected and focused.
    void ApplyFilter(RowStates* states);
    wxString GetAcceptedExtensions() const { return filter_.AcceptedExtensions(); }

    // ---- commands on the rows
    // Every record in the order added; the active sort and the filter are then applied.
    void RestoreAllItems(RowStates* states);
    // Frees every record.
    void FreeItems();
    // Drops the selected rows (the records stay); false when nothing is selected.
    bool Remove(RowStates* states) { return display_.Remove(states); }
    // Moves the selected rows one up / down, their states along; false when nothing moved.
    bool MoveUp(RowStates* states) { return display_.MoveUp(states); }
    bool MoveDown(RowStates* states) { return display_.MoveDown(states); }
    // Sets the rotation text of the selected rows that are not folders.
    void SetRotation(const RowStates& states, const wxString& degrees) { display_.SetRotation(states, degrees); }
    // The first row from `start` on (no wrap) whose name equals the text exactly, or
    // with `prefix` begins with it ignoring case; -1 when none.
    int FindByName(int start, const wxString& text, bool prefix) const;

    // ---- sorting by the twelve columns; folders always first
    // A header click: the column's state becomes ascending, or flips; every other
    // column loses its state. Nothing happens with fewer than two rows (false).
    bool SortByColumn(int column);
    // Sorts the rows by an order of the caller's (a list with columns of its own); the
    // column states are left alone.
    void SortDisplay(const DisplayOrder::ItemOrder& goesBefore) { display_.SortFrom(0, goesBefore); }
    // Sorts again by the active column, states unchanged.
    void ResortItems();
    int GetSortState(int column) const { return sortStates_.Get(column); }
    // The column sorted by, -1 when none.
    int GetSortColumn() const { return sortStates_.SortedColumn(); }

private:
    void AppendRecord(FileListItem item, bool keepIconIndex = false);
    void FillPdfFacts(FileListItem& item, int arrayIndex);
    void SortRange(int column, size_t first);

    std::deque<FileListItem> items_;
    DisplayOrder display_{items_};
    bool inBatch_ = false;
    int batchStartCount_ = 0;
    std::vector<PendingPdfRead> pendingPdfReads_;
    unsigned generation_ = 0;

    FileFilterValues filter_;
    SortStates sortStates_;
    // A sort's rows and keys, kept for the next sort: re-sorting many rows then works in
    // memory it has touched before instead of fresh blocks the system must map again.
    std::vector<const FileListItem*> sortRows_;
    RowSortKeys sortKeys_;

    PdfInfoSource* pdfInfo_ = nullptr;
    const Shell* shell_ = nullptr;
    IconIndexer iconIndexer_;
    bool deferPdfFacts_ = false;
};

}  // namespace velmora
