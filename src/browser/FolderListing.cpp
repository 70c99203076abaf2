/*
 * Holds the records of the right-hand list in items_, with display_ mapping each shown row to an
 * array index. A fill runs BeginFill, appends records, then shows them: FillFromFolder and
 * FillFromMounts do this in one go. Records from batches wait in unshown_ until BeginShowingNew
 * moves them to merging_. ShowNewStep then merges them with the shown rows a budget of comparisons
 * at a time, and EndShowingNew installs the result. Large listings sort in slices through the same
 * merge; smaller ones sort at once on keys made per row. PDF facts may be queued, handed out by
 * TakePendingPdfReads and written back by ApplyPdfFacts.
 */
#include "browser/FolderListing.h"

#include <algorithm>

#include "browser/BrowserPaths.h"
#include "browser/FolderEntries.h"
#include "engine/PdfInfoRecord.h"
#include "engine/ExtensionKey.h"
#include "filelists/NameOrder.h"
#include "filelists/PdfInfoSource.h"

namespace velmora {

namespace {
constexpr const char* kFolderIconName = "folder";
// Up to this many rows a sort is done at once: it takes well under a slice.
constexpr int kRowsSortedAtOnce = 4096;
constexpr const char* kOpenFolderIconName = "folder-open";

// A row's part in the totals: a file counts, with its bytes (none where unknown).
void AddToTotals(const FileListItem& item, FolderListing::FileTotals& totals)
{
    if (item.IsFolder())
        return;
    ++totals.files;
    totals.bytes += static_cast<std::uint64_t>(std::max<std::int64_t>(item.size, 0));
}

// The rotation texts of new records, made once rather than once per record.
const wxString& NoRotationText()
{
    static const wxString text;
    return text;
}
const wxString& UnrotatedText()
{
    static const wxString text("0");
    return text;
}
}  // namespace

void FolderListing::SetShell(const Shell* shell, IconIndexer indexer)
{
    // Both may be absent: type names are then empty and every icon index falls back to 0.
    shell_ = shell;
    iconIndexer_ = std::move(indexer);
}

// ------------------------------------------------------------------ fills

void FolderListing::FreeRecords()
{
    // Assigning {} and shrink_to_fit release the memory of a large earlier listing, not just its
    // contents.
    sortRows_ = {};
    sortKeys_.Free();
    EndFill();
    items_.clear();
    items_.shrink_to_fit();
    display_.Clear();
    display_.FreeSortBuffer();
    // Queued reads, lowered names and their buffers all refer to the old records by array index or
    // pointer, so they go with them.
    pendingPdfReads_.clear();
    loweredNames_ = {};
    loweredBatches_ = {};
    fileTotals_.reset();
    // A new generation marks that array indices taken before this point no longer name these
    // records.
    ++generation_;
}

void FolderListing::ShowAllRecords()
{
    // The set of shown rows changes, so the cached totals no longer hold.
    fileTotals_.reset();
    display_.ShowAllRecords();
    if (display_.GetCount() > 1)
        SortItems();
}

void FolderListing::BeginFill(const wxString& folder)
{
    FreeRecords();
    currentFolder_ = folder;
    // Every record appended through AppendEntries shares this prefix.
    entryPrefix_ = FileListItem::SharedFolderPrefix(WithoutTrailingSlash(folder));
    const wxString parent = ParentFolder(WithoutTrailingSlash(folder));
    // A folder without a parent gets no ".." row.
    if (parent.empty())
        return;
    FileListItem up;
    up.SetFullPath(parent);
    up.name = "..";
    up.attributes = FileListItem::kFolderAttribute;
    up.SetRotation(wxString());
    // By the kind alone: the parent folder itself is not asked.
    up.SetTypeName(shell_ ? shell_->GetListedType(parent, true).typeName : wxString());
    // The ".." row gets its icon here, so EnsureTypeKnown, which only fills an iconIndex of -1,
    // never looks it up; an indexer result below 0 becomes icon 0.
    up.iconIndex = iconIndexer_ ? std::max(iconIndexer_(kOpenFolderIconName), 0) : 0;
    items_.push_back(std::move(up));
    // The ".." row is record 0 and is shown at once, while every other record waits for
    // ShowAllRecords or a merge.
    display_.Append(0);
}

void FolderListing::EndFill()
{
    // Stops any merge and forgets the waiting records; FreeRecords relies on this.
    merge_.Clear();
    showingNew_ = false;
    unshown_ = {};
    merging_ = {};
}

void FolderListing::AppendEntry(FileListItem entry)
{
    const bool pdf = !entry.IsFolder() && IsPdfName(entry.name);
    AppendRecord(std::move(entry), pdf);
}

void FolderListing::AppendRecord(FileListItem entry, bool pdf)
{
    // -1 marks a record whose type and icon are not yet known; EnsureTypeKnown fills them on first
    // need.
    entry.iconIndex = -1;
    if (entry.IsFolder()) {
        entry.SetRotation(NoRotationText());
    } else {
        entry.SetRotation(UnrotatedText());
        if (pdf) {
            // The index is taken before the record is pushed, so it is the record's own.
            if (deferPdfFacts_)
                pendingPdfReads_.push_back(static_cast<int>(items_.size()));
            else
                ReadPdfFacts(entry);
        }
    }
    items_.push_back(std::move(entry));
}

void FolderListing::AppendEntries(FolderBatch& batch)
{
    // Records appended outside a batch are padded with null entries, so loweredNames_ stays
    // aligned with items_ by array index.
    loweredNames_.resize(items_.size(), nullptr);
    const wchar_t* lowered = batch.lowered.data();
    for (FolderEntry& found : batch.entries) {
        unshown_.push_back(static_cast<int>(items_.size()));
        // A batch entry with loweredAt below 0 has no lowered name, and LoweredName then falls
        // back to the name itself.
        loweredNames_.push_back(found.loweredAt < 0 ? nullptr : lowered + found.loweredAt);
        FileListItem entry;
        entry.SetPathInFolder(entryPrefix_, std::move(found.name));
        entry.size = found.size;
        entry.lastWriteTime = found.lastWriteTime;
        entry.attributes = found.folder ? FileListItem::kFolderAttribute : 0;
        AppendRecord(std::move(entry), found.pdf);
    }
    // The names point into the batch's buffer, which moves here whole.
    if (!batch.lowered.empty())
        loweredBatches_.push_back(std::move(batch.lowered));
}

bool FolderListing::BeginShowingNew()
{
    // False while a merge runs or when nothing waits; the records stay in unshown_ for a later
    // call.
    if (showingNew_ || unshown_.empty())
        return false;
    BeginMerge();
    return true;
}

bool FolderListing::SortsInSlices() const
{
    // Only for listings above kRowsSortedAtOnce rows where every record has a lowered-name slot,
    // which AppendEntries keeps; other listings sort at once in SortFrom.
    return !AtComputerLevel() && GetCount() > kRowsSortedAtOnce && loweredNames_.size() == items_.size();
}

bool FolderListing::BeginSortInSlices()
{
    if (!SortsInSlices())
        return false;
    // A running merge is undone so that its records join the waiting ones; the slice sort then
    // both re-sorts the shown rows and shows every waiting record.
    DropShowingNew();
    BeginMerge();
    return true;
}

void FolderListing::BeginMerge()
{
    // After the swap merging_ holds the waiting records and unshown_ holds the old merge list,
    // which is cleared; typesKnown_ restarts the type lookups.
    merging_.swap(unshown_);
    unshown_.clear();
    showingNew_ = true;
    typesKnown_ = 0;
}

void FolderListing::DropShowingNew()
{
    if (!showingNew_)
        return;
    // The records are not lost: they wait again in unshown_ for a later merge.
    merge_.Clear();
    unshown_.insert(unshown_.end(), merging_.begin(), merging_.end());
    merging_.clear();
    showingNew_ = false;
}

bool FolderListing::ShowNewStep(size_t comparisons)
{
    if (!showingNew_)
        return false;
    // Setup runs only before the merge starts; once it runs, each call just advances it.
    if (!merge_.Running()) {
        // The type is looked up by name the first time it is needed: here, a slice of
        // rows at a time, before the merge compares it.
        if (GetSortColumn() == kRightType) {
            const size_t first = display_.FirstMovableRow();
            const size_t shown = static_cast<size_t>(GetCount()) - first;
            const size_t all = shown + merging_.size();
            // Each lookup costs 8 of the budget, or whatever is left. With comparisons 100, twelve
            // lookups spend 96 and a thirteenth spends the last 4, so 13 types are found.
            for (; typesKnown_ < all && comparisons > 0; ++typesKnown_, comparisons -= std::min<size_t>(comparisons, 8)) {
                // typesKnown_ counts over the shown movable rows first, then over the merging
                // records, and carries across calls.
                const int index = typesKnown_ < shown ? display_.ArrayIndexOf(static_cast<int>(first + typesKnown_))
                                                      : merging_[typesKnown_ - shown];
                EnsureTypeKnown(items_[static_cast<size_t>(index)]);
            }
            // The budget ran out before every type was known; the merge starts on a later call.
            if (typesKnown_ < all)
                return false;
        }
        // The rows shown are in order, and each batch nearly: the merge finds the runs.
        std::vector<int> rows;
        rows.reserve(static_cast<size_t>(GetCount()) + merging_.size());
        // Rows from FirstMovableRow on only: a ".." row stays out of the merge.
        for (int row = static_cast<int>(display_.FirstMovableRow()); row < GetCount(); ++row)
            rows.push_back(display_.ArrayIndexOf(row));
        rows.insert(rows.end(), merging_.begin(), merging_.end());
        // The merge compares array indices, with the same rule for growing listings as for slice
        // sorts.
        merge_.Start(std::move(rows), [this](int a, int b) { return GrowingGoesBefore(a, b); });
    }
    return merge_.Advance(comparisons);
}

void FolderListing::EndShowingNew(RowStates* states)
{
    // Ignored until the merge has finished.
    if (!showingNew_ || !merge_.Done())
        return;
    // Selection and focus are held as array indices while the rows are rebuilt, then turned back
    // into rows at the end.
    const StatedRecords stated = RecordsOf(*states);
    const std::vector<int> rows = merge_.TakeRows();
    const bool parent = display_.FirstRowIsParent();
    const int parentIndex = parent ? display_.ArrayIndexOf(0) : -1;
    display_.Clear();
    if (parent)
        display_.Append(parentIndex);
    for (int index : rows)
        display_.Append(index);
    // The rows shown before are still shown: only the records merged in add to the totals.
    if (fileTotals_) {
        for (int index : merging_)
            AddToTotals(items_[static_cast<size_t>(index)], *fileTotals_);
    }
    merging_ = {};
    showingNew_ = false;
    RowsOf(stated, states);
}

std::wstring_view FolderListing::LoweredName(int arrayIndex) const
{
    const wxString& name = items_[static_cast<size_t>(arrayIndex)].name;
    const size_t at = static_cast<size_t>(arrayIndex);
    const wchar_t* lowered = at < loweredNames_.size() ? loweredNames_[at] : nullptr;
    // The lowered text is read with the name's own length.
    return {lowered ? lowered : name.wc_str(), name.length()};
}

bool FolderListing::GrowingGoesBefore(int a, int b) const
{
    const FileListItem& x = items_[static_cast<size_t>(a)];
    const FileListItem& y = items_[static_cast<size_t>(b)];
    if (x.IsFolder() != y.IsFolder())
        return x.IsFolder();
    const int column = GetSortColumn();
    const auto byName = [&] {
        return CompareLowered(LoweredName(a), {x.name.wc_str(), x.name.length()}, LoweredName(b),
                              {y.name.wc_str(), y.name.length()});
    };
    // Without a sort column every pair counts as equal.
    if (column < 0)
        return false;
    const int same = SameBuildListColumn(column);
    // Records of one type share its name: most are told equal without comparing texts.
    const bool sameType = same == kColumnType && &x.TypeName() == &y.TypeName();
    const int keys = same == kColumnName ? byName() : sameType ? 0 : CompareColumnKeys(x, y, same);
    if (keys != 0)
        return sortStates_.IsAscending(column) ? keys < 0 : keys > 0;
    // Ties are broken in ascending order whatever the direction: by size for the name column and
    // by name for any other.
    if (same == kColumnName)
        return x.size < y.size;
    return byName() < 0;
}

void FolderListing::FillFromFolder(const wxString& folder)
{
    BeginFill(folder);
    // Folders are appended before files, so folder records have the lower array indices.
    const FolderEntries entries = ReadFolderEntries(WithoutTrailingSlash(folder));
    for (const FileListItem& entry : entries.folders)
        AppendEntry(entry);
    for (const FileListItem& entry : entries.files)
        AppendEntry(entry);
    ShowAllRecords();
}

void FolderListing::FillFromMounts(const std::vector<MountInfo>& mounts)
{
    // Drives have no current folder and no ".." row; their size is the total bytes, their icon is
    // set at once, and names are cut to kNameChars.
    FreeRecords();
    currentFolder_.clear();
    for (const MountInfo& mount : mounts) {
        FileListItem drive;
        drive.SetFullPath(mount.rootPath);
        drive.name = mount.displayName.Left(FileListItem::kNameChars);
        drive.SetTypeName(mount.typeName);
        drive.size = static_cast<std::int64_t>(mount.totalBytes);
        drive.attributes = FileListItem::kFolderAttribute;
        drive.iconIndex = iconIndexer_ ? std::max(iconIndexer_(mount.iconName), 0) : 0;
        drive.SetRotation(wxString());
        items_.push_back(std::move(drive));
    }
    ShowAllRecords();
}

void FolderListing::ReadPdfFacts(FileListItem& item)
{
    // Without a PDF reader the record keeps only its file facts.
    if (!pdfInfo_)
        return;
    // The facts are read at once from the record's path, size and time, and only the info part is
    // copied.
    CopyPdfFacts(PdfFactsWorker::ReadCurrent(*pdfInfo_, {0, item.FullPath(), item.size, item.lastWriteTime}).info, item);
}

std::vector<PendingPdfRead> FolderListing::TakePendingPdfReads()
{
    std::vector<PendingPdfRead> reads;
    if (pendingPdfReads_.empty())
        return reads;
    // One flag per array index: a taken index clears its flag, so each pending record is read once
    // even if queued twice.
    std::vector<char> pending(items_.size(), 0);
    for (int index : pendingPdfReads_)
        pending[static_cast<size_t>(index)] = 1;
    reads.reserve(pendingPdfReads_.size());
    pendingPdfReads_.clear();
    // The rows shown first are read first; rows filtered away are read last.
    auto take = [&](int index) {
        if (!pending[static_cast<size_t>(index)])
            return;
        pending[static_cast<size_t>(index)] = 0;
        const FileListItem& item = items_[static_cast<size_t>(index)];
        reads.push_back({index, item.FullPath(), item.size, item.lastWriteTime});
    };
    // Shown rows are taken in display order, then the remaining records in array order.
    for (int row = 0; row < display_.GetCount(); ++row)
        take(display_.ArrayIndexOf(row));
    for (size_t index = 0; index < items_.size(); ++index)
        take(static_cast<int>(index));
    return reads;
}

void FolderListing::ApplyPdfFacts(const PdfFactsResult& result)
{
    // Results whose index lies outside the records are ignored.
    if (result.arrayIndex < 0 || result.arrayIndex >= GetRecordCount())
        return;
    FileListItem& item = items_[static_cast<size_t>(result.arrayIndex)];
    // A size that changed makes the cached totals stale.
    if (item.size != result.size)
        fileTotals_.reset();
    item.size = result.size;
    item.lastWriteTime = result.lastWriteTime;
    CopyPdfFacts(result.info, item);
}

// ------------------------------------------------------------------ rows

void FolderListing::EnsureTypeKnown(FileListItem& item)
{
    // Already known, as for the ".." row, drives and any record looked up before.
    if (item.iconIndex != -1)
        return;
    // Folders default to the folder icon; files start with an empty icon name unless the shell
    // names one.
    wxString iconName = item.IsFolder() ? wxString(kFolderIconName) : wxString();
    if (shell_) {
        // By the name and the kind the listing found: drawing a row never waits for
        // its file.
        const Shell::ListedType type = shell_->GetListedType(item.FullPath(), item.IsFolder());
        item.SetTypeName(type.typeName);
        if (!type.iconName.empty())
            iconName = type.iconName;
    }
    item.iconIndex = iconIndexer_ ? std::max(iconIndexer_(iconName), 0) : 0;
}

// ------------------------------------------------------------------ sorting

void FolderListing::SortFrom(size_t first, int column)
{
    DropShowingNew();
    // Types are found lazily, so a sort by type first looks them up for every row it will move.
    if (column == kRightType) {
        for (int row = static_cast<int>(first); row < GetCount(); ++row)
            EnsureTypeKnown(GetItem(row));
    }
    const bool ascending = sortStates_.IsAscending(column);
    const bool computer = AtComputerLevel();
    if (!computer) {
        // Keys made once per row: a sort of many rows then compares keys only.
        sortRows_.clear();
        // Pointers are listed in display order from first, and the keys are made once from them
        // for the column.
        for (int row = static_cast<int>(first); row < GetCount(); ++row)
            sortRows_.push_back(&GetItem(row));
        sortKeys_.Make(SameBuildListColumn(column), sortRows_);
        // The comparer gets positions, which sortKeys_ matches to the rows listed in sortRows_.
        display_.SortOffsetsFrom(first, [&](size_t a, size_t b) { return sortKeys_.GoesBefore(a, b, ascending); });
        return;
    }
    // At computer level the records are compared directly.
    display_.SortFrom(first, [&](const FileListItem& a, const FileListItem& b) {
        return RightListGoesBefore(a, b, column, ascending, computer);
    });
}

bool FolderListing::SortByColumn(int column)
{
    // Nothing changes, the sort state included, for an unknown column or fewer than two rows.
    if (column < 0 || column >= kRightColumnCount || GetCount() < 2)
        return false;
    // The new state is set first, so both the slice merge and SortFrom read the new direction.
    sortStates_.Click(column);
    if (!BeginSortInSlices())
        SortFrom(display_.FirstMovableRow(), column);
    return true;
}

void FolderListing::SortItems()
{
    const int column = GetSortColumn();
    if (column >= 0)
        SortFrom(display_.FirstMovableRow(), column);
}

FolderListing::StatedRecords FolderListing::RecordsOf(const RowStates& states) const
{
    StatedRecords records;
    records.selected.reserve(states.selected.size());
    for (int row : states.selected) {
        // Rows out of range are left out, and a focus out of range becomes -1.
        if (row >= 0 && row < GetCount())
            records.selected.push_back(display_.ArrayIndexOf(row));
    }
    records.focused = states.focused >= 0 && states.focused < GetCount() ? display_.ArrayIndexOf(states.focused) : -1;
    return records;
}

void FolderListing::RowsOf(const StatedRecords& records, RowStates* states) const
{
    states->selected.clear();
    states->focused = -1;
    if (records.selected.empty() && records.focused < 0)
        return;
    // Records that are no longer shown keep -1, so they drop out of the selection and may clear
    // the focus.
    std::vector<int> rowOf(items_.size(), -1);
    for (int row = 0; row < GetCount(); ++row)
        rowOf[static_cast<size_t>(display_.ArrayIndexOf(row))] = row;
    for (int index : records.selected) {
        if (rowOf[static_cast<size_t>(index)] >= 0)
            states->selected.push_back(rowOf[static_cast<size_t>(index)]);
    }
    // Selected rows come back in ascending order.
    std::sort(states->selected.begin(), states->selected.end());
    states->focused = records.focused < 0 ? -1 : rowOf[static_cast<size_t>(records.focused)];
}

void FolderListing::SortItems(RowStates* states)
{
    // Rows by their records' array indices, before and after.
    const StatedRecords records = RecordsOf(*states);
    SortItems();
    RowsOf(records, states);
}

bool FolderListing::SortedByLaterFacts() const
{
    // The columns whose values ApplyPdfFacts can change: the file's size and time, and the PDF
    // facts.
    switch (GetSortColumn()) {
    case kRightSize:
    case kRightModified:
    case kRightPdfPages:
    case kRightPdfSecurity:
    case kRightPdfTitle:
    case kRightPdfAuthor:
    case kRightPdfSubject:
    case kRightPdfKeywords:
        return true;
    default:
        return false;
    }
}

// ------------------------------------------------------------------ row commands

bool FolderListing::DropFiltered(const FileFilterValues& filter, RowStates* states)
{
    // A running merge is undone first; its records go back to waiting and are not filtered here.
    DropShowingNew();
    if (display_.IsEmpty())
        return false;
    fileTotals_.reset();
    // At computer level every row stays.
    if (!AtComputerLevel())
        display_.DropWhere([&](const FileListItem& item) { return !filter.Shows(item.name, item.IsFolder()); });
    // When rows remain, the selection resets to the first row with the focus on it; true is
    // returned even when no row was dropped.
    if (!display_.IsEmpty())
        *states = RowStates{{0}, 0};
    return true;
}

int FolderListing::FindExact(int start, const wxString& text) const
{
    return display_.FindName(start, [&](const wxString& name) { return name == text; });
}

int FolderListing::FindByFirstCharacter(int start, wxChar character) const
{
    const wxString wanted = wxString(character).Upper();
    if (wanted.empty())
        return -1;
    return display_.FindName(start, [&](const wxString& name) { return wxString(name[0]).Upper() == wanted; });
}

// ------------------------------------------------------------------ counts

IndexList FolderListing::GetFileRows() const
{
    // Row numbers, not array indices.
    IndexList rows;
    for (int row = 0; row < GetCount(); ++row) {
        if (!GetItem(row).IsFolder())
            rows.push_back(row);
    }
    return rows;
}

FolderListing::FileTotals FolderListing::GetFileTotals() const
{
    // The totals are cached until a fill, showing all, filtering or a changed size resets them;
    // EndShowingNew adds merged records to them.
    if (!fileTotals_) {
        FileTotals totals;
        for (int row = 0; row < GetCount(); ++row)
            AddToTotals(GetItem(row), totals);
        fileTotals_ = totals;
    }
    return *fileTotals_;
}

IndexList FolderListing::GetSelectedFileRows(const std::vector<int>& selected) const
{
    IndexList rows;
    for (int row : selected) {
        if (row >= 0 && row < GetCount() && !GetItem(row).IsFolder())
            rows.push_back(row);
    }
    return rows;
}

IndexList FolderListing::GetPdfFileRows() const
{
    IndexList rows;
    for (int row = 0; row < GetCount(); ++row) {
        const FileListItem& item = GetItem(row);
        // A PDF is told by its name alone.
        if (!item.IsFolder() && IsPdfName(item.name))
            rows.push_back(row);
    }
    return rows;
}

std::uint64_t FolderListing::SizeOfRows(const IndexList& rows) const
{
    std::uint64_t total = 0;
    // Unknown (negative) sizes add nothing; rows are used unchecked, so each must be a shown row.
    for (int row : rows)
        total += static_cast<std::uint64_t>(std::max<std::int64_t>(GetItem(row).size, 0));
    return total;
}

}  // namespace velmora
