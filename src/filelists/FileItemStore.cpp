/*
 * Keeps a list's records in an append-only deque with a DisplayOrder of rows over it, and carries
 * out the list's adds, filtering, sorting and row commands on them. Records arrive between
 * BeginAddItems and EndAddItems, and only EndAddItems makes them rows and filters again. A PDF
 * record's facts are either read as it is appended or queued for a later SetPdfFacts. Type names
 * and icons are looked up only when a row needs them.
 */
#include "filelists/FileItemStore.h"

#include <algorithm>

#include "engine/PdfInfoRecord.h"
#include "filelists/BuildListSort.h"
#include "filelists/PdfInfoSource.h"
#include "platform/Shell.h"

namespace velmora {

void FileItemStore::SetShell(const Shell* shell, IconIndexer indexer)
{
    shell_ = shell;
    iconIndexer_ = std::move(indexer);
}

// ------------------------------------------------------------------ add batches

void FileItemStore::BeginAddItems()
{
    inBatch_ = true;
    batchStartCount_ = GetRecordCount();
}

// The record's array index is the deque size before the push. The deque keeps `added` valid after
// the push, and every appended record starts with rotation "0".
void FileItemStore::AppendRecord(FileListItem item, bool keepIconIndex)
{
    const size_t next = items_.size();
    if (!keepIconIndex)
        item.iconIndex = -1;
    item.SetRotation(L"0");
    items_.push_back(std::move(item));
    FileListItem& added = items_.back();
    if (!added.IsFolder() && IsPdfName(added.name))
        FillPdfFacts(added, static_cast<int>(next));
}

void FileItemStore::EndAddItems(RowStates* states)
{
    // Records from batchStartCount_ on belong to this batch; their array indices are appended as
    // rows after the rows already shown.
    for (int index = batchStartCount_; index < GetRecordCount(); ++index)
        display_.Append(index);
    inBatch_ = false;
    ApplyFilter(states);
}

// ------------------------------------------------------------------ PDF facts

void FileItemStore::FillPdfFacts(FileListItem& item, int arrayIndex)
{
    if (deferPdfFacts_) {
        // The size and time are noted with the path, so that facts arriving later can be matched
        // against the version of the file this record shows. With neither deferral nor a
        // PdfInfoSource, no facts are filled.
        pendingPdfReads_.push_back({arrayIndex, item.FullPath(), item.size, item.lastWriteTime});
        return;
    }
    if (pdfInfo_)
        SetPdfFacts(arrayIndex, pdfInfo_->Read(item.FullPath()));
}

std::vector<PendingPdfRead> FileItemStore::TakePendingPdfReads()
{
    return std::exchange(pendingPdfReads_, {});
}

void FileItemStore::SetPdfFacts(int arrayIndex, const PdfInfoRecord& info)
{
    // An index outside the array is ignored.
    if (arrayIndex < 0 || arrayIndex >= GetRecordCount())
        return;
    CopyPdfFacts(info, items_[arrayIndex]);
}

// ------------------------------------------------------------------ rows

void FileItemStore::EnsureTypeKnown(FileListItem& item)
{
    if (item.iconIndex != -1)
        return;
    Shell::ListedType type;
    if (shell_)
        type = shell_->GetListedType(item.FullPath(), item.IsFolder());
    item.SetTypeName(type.typeName);
    // Without a shell, the default ListedType is used. No indexer, or an index below 0, gives 0,
    // and because only -1 triggers the lookup, a record is looked up at most once.
    item.iconIndex = iconIndexer_ ? iconIndexer_(type.iconName) : 0;
    if (item.iconIndex < 0)
        item.iconIndex = 0;
}

// ------------------------------------------------------------------ filter

void FileItemStore::ApplyFilter(RowStates* states)
{
    // With no rows, the states are left as they were.
    if (display_.IsEmpty())
        return;
    display_.DropWhere([this](const FileListItem& item) { return IsFilteredOut(item); });
    if (!display_.IsEmpty())
        *states = RowStates{{0}, 0};
    else
        *states = RowStates{};
}

// ------------------------------------------------------------------ commands

void FileItemStore::RestoreAllItems(RowStates* states)
{
    if (items_.empty())
        return;
    display_.ShowAllRecords();
    ResortItems();
    ApplyFilter(states);
}

void FileItemStore::FreeItems()
{
    items_.clear();
    items_.shrink_to_fit();
    display_.Clear();
    display_.FreeSortBuffer();
    sortRows_ = {};
    sortKeys_.Free();
    pendingPdfReads_.clear();
    batchStartCount_ = 0;
    ++generation_;
}

int FileItemStore::FindByName(int start, const wxString& text, bool prefix) const
{
    if (text.empty())
        return -1;
    const wxString lowered = text.Lower();
    return display_.FindName(start, [&](const wxString& name) {
        return prefix ? name.Lower().StartsWith(lowered) : name == text;
    });
}

// ------------------------------------------------------------------ sorting

void FileItemStore::SortRange(int column, size_t first)
{
    // Type keys need type names, so the rows about to be sorted have theirs looked up first.
    if (column == kColumnType) {
        for (int row = static_cast<int>(first); row < GetCount(); ++row)
            EnsureTypeKnown(GetItem(row));
    }
    const bool ascending = sortStates_.IsAscending(column);
    sortRows_.clear();
    for (int row = static_cast<int>(first); row < GetCount(); ++row)
        sortRows_.push_back(&GetItem(row));
    sortKeys_.Make(column, sortRows_);
    display_.SortOffsetsFrom(first, [&](size_t a, size_t b) { return sortKeys_.GoesBefore(a, b, ascending); });
}

bool FileItemStore::SortByColumn(int column)
{
    if (column < 0 || column >= kColumnCount || GetCount() < 2)
        return false;
    sortStates_.Click(column);
    SortRange(column, 0);
    return true;
}

void FileItemStore::ResortItems()
{
    const int column = GetSortColumn();
    if (column >= 0 && !display_.IsEmpty())
        SortRange(column, display_.FirstMovableRow());
}

}  // namespace velmora
