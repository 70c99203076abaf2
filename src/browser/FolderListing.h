// The rows of the right-hand file list: the current folder's subfolders and files (or
// the computer's mounts), with the parent entry ".." first below the root, and the
// order in which the list shows them.
//
// Records live in one array that each fill replaces (and a fill in batches grows); the
// rows are a DisplayOrder over that array. The listing is headless: the view tells it which rows are selected and
// shows what it answers.
//
// A fill in batches shows its records in steps: the records of the batches that came
// are put in their places among the rows shown by a merge done a slice at a time
// (BeginShowingNew, ShowNewStep, EndShowingNew), so that no piece of the window's work
// grows with the folder. The batches come sorted by name with their names lowered,
// which the merge compares and never works out again; the lowered names are kept with
// the records, and a sort of a big folder's rows (a header click) is the same merge.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "browser/FolderReader.h"
#include "browser/RightListColumns.h"
#include "browser/RowMergeSort.h"
#include "filelists/BuildListSort.h"
#include "filelists/ColumnSortStates.h"
#include "filelists/DisplayOrder.h"
#include "filelists/FileFilterValues.h"
#include "filelists/FileListItem.h"
#include "filelists/IndexList.h"
#include "filelists/PdfFactsWorker.h"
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
    // When set, a fill only notes its PDF files (TakePendingPdfReads); their facts come
    // later through ApplyPdfFacts. Otherwise they are read as the records are made.
    void SetDeferPdfFacts(bool defer) { deferPdfFacts_ = defer; }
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

    // ---- fills in parts, as a reading beside the window delivers them
    // Frees every record and shows the folder's parent entry (below the root) alone.
    void BeginFill(const wxString& folder);
    // Appends a batch's entries found in the folder of the fill as records that no row
    // shows yet.
    void AppendEntries(FolderBatch& batch);
    // The records that no row shows yet.
    int GetUnshownCount() const { return static_cast<int>(unshown_.size() + merging_.size()); }
    // Begins putting the records that no row shows yet in their places among the rows,
    // by the active order (the sort state of the moment); false when none wait.
    bool BeginShowingNew();
    // Begins putting every row in the active order by the same merge, the records that
    // no row shows yet along: what a header click on many rows does. False, and nothing
    // begun, where the rows are sorted at once instead (few rows, the mounts, records
    // not filled in batches).
    bool BeginSortInSlices();
    bool ShowingNew() const { return showingNew_; }
    // Goes on with that for about this many comparisons; true once the rows may show.
    bool ShowNewStep(size_t comparisons);
    // The rows become those of the merge; the given rows' selected and focused states
    // go with their records to the rows those now have.
    void EndShowingNew(RowStates* states);
    // The fill is read whole and shown: lets go of what the merges kept (the names
    // lowered stay with the records, for later sorts).
    void EndFill();

    // ---- PDF facts read later
    // The PDF files still to be read, in the order of the rows shown.
    std::vector<PendingPdfRead> TakePendingPdfReads();
    // Changes whenever the records are freed, so that late facts of freed records are
    // recognised and dropped.
    unsigned Generation() const { return generation_; }
    // Stores facts read for a record; a record that showed another version of its file
    // takes the size and time of the version read.
    void ApplyPdfFacts(const PdfFactsResult& result);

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
    // column loses its state. Nothing happens with fewer than two rows (false). Many
    // rows are not sorted at once: they keep their places until the merge that
    // BeginSortInSlices begins has put them in order (ShowingNew is true meanwhile).
    bool SortByColumn(int column);
    // Sorts by the first column that has a state, states unchanged.
    void SortItems();
    // The same, and the given rows' selected and focused states go with their records
    // to the rows those now have.
    void SortItems(RowStates* states);
    // Whether facts read later (PDF facts, and the size and time of the version read)
    // may change the order by the sorted column.
    bool SortedByLaterFacts() const;
    int GetSortState(int column) const { return sortStates_.Get(column); }
    // The sorted column, -1 when none.
    int GetSortColumn() const { return sortStates_.SortedColumn(); }

    // ---- row commands (display order only; the records stay until the next fill)
    // A command that changes the rows drops a merge under way, which worked on the rows
    // as they were; the next merge starts from the rows as they are.
    void SetRotation(const RowStates& states, const wxString& degrees) { display_.SetRotation(states, degrees); }
    bool MoveUp(RowStates* states)
    {
        DropShowingNew();
        return display_.MoveUp(states);
    }
    bool MoveDown(RowStates* states)
    {
        DropShowingNew();
        return display_.MoveDown(states);
    }
    bool Remove(RowStates* states)
    {
        DropShowingNew();
        fileTotals_.reset();
        return display_.Remove(states);
    }
    // Drops the rows the filter does not show (never the parent entry, folders or
    // anything at computer level); when rows remain, row 0 ends selected and focused.
    bool DropFiltered(const FileFilterValues& filter, RowStates* states);
    // The first row from `start` on (no wrap) whose name equals the text exactly; -1.
    int FindExact(int start, const wxString& text) const;
    // The first row from `start` on whose name begins with the character, ignoring case.
    int FindByFirstCharacter(int start, wxChar character) const;

    // ---- what builds and the status bar count: rows that are not folders
    IndexList GetFileRows() const;
    // The rows that are not folders and their bytes. Kept as rows come and go, so that
    // the status bar, which shows them after every key, costs nothing however many rows
    // the folder has: worked out again only after a command that drops rows, or facts
    // that change a file's size.
    struct FileTotals {
        int files = 0;
        std::uint64_t bytes = 0;
    };
    FileTotals GetFileTotals() const;
    IndexList GetSelectedFileRows(const std::vector<int>& selected) const;
    IndexList GetPdfFileRows() const;
    std::uint64_t SizeOfRows(const IndexList& rows) const;

private:
    void FreeRecords();
    void ShowAllRecords();
    void ReadPdfFacts(FileListItem& item);
    // Appends one found entry as a record of the current folder.
    void AppendEntry(FileListItem entry);
    void AppendRecord(FileListItem entry, bool pdf);
    void SortFrom(size_t first, int column);
    // The merge's order of two records by the sort state, with the keys of the fill.
    bool GrowingGoesBefore(int a, int b) const;
    // Whether a sort of the rows is done a slice at a time (BeginSortInSlices).
    bool SortsInSlices() const;
    // The records that no row shows yet go to the merge, which begins.
    void BeginMerge();
    std::wstring_view LoweredName(int arrayIndex) const;
    void DropShowingNew();
    // The array indices of the records of the rows with states, and the rows they
    // have now, by those indices.
    struct StatedRecords {
        std::vector<int> selected;
        int focused = -1;
    };
    StatedRecords RecordsOf(const RowStates& states) const;
    void RowsOf(const StatedRecords& records, RowStates* states) const;

    // A deque: a fill that grows by batches never moves the records it holds.
    std::deque<FileListItem> items_;
    DisplayOrder display_{items_};
    wxString currentFolder_;
    // The fill's folder with a slash at the end: the entries' paths begin with it, and
    // its records share it.
    std::shared_ptr<const wxString> entryPrefix_;
    SortStates sortStates_{kRightName};

    unsigned generation_ = 0;
    // A sort's rows and keys, kept for the next sort (the keys point into the records:
    // freed with them).
    std::vector<const FileListItem*> sortRows_;
    RowSortKeys sortKeys_;
    // The records of a fill in batches: each one's name lowered (nullptr: the name is
    // its own lowered form), pointing into the batches' buffers kept here.
    std::vector<const wchar_t*> loweredNames_;
    std::vector<std::vector<wchar_t>> loweredBatches_;
    // Records that no row shows yet, and those the merge under way puts in their places.
    std::vector<int> unshown_;
    std::vector<int> merging_;
    bool showingNew_ = false;
    // Of the rows shown, then merging_: those whose type is known, when the order is
    // by type.
    size_t typesKnown_ = 0;
    RowMergeSort merge_;
    // Array indices of the PDF files whose facts are still to be read.
    std::vector<int> pendingPdfReads_;
    bool deferPdfFacts_ = false;

    // GetFileTotals' figures while they hold; none when they must be worked out again.
    mutable std::optional<FileTotals> fileTotals_;

    PdfInfoSource* pdfInfo_ = nullptr;
    const Shell* shell_ = nullptr;
    IconIndexer iconIndexer_;
};

}  // namespace velmora
