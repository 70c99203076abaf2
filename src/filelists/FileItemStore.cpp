#include "filelists/FileItemStore.h"

#include <algorithm>

#include "engine/PdfInfoRecord.h"
#include "filelists/BuildListSort.h"
#include "filelists/FileSystemEntries.h"
#include "filelists/PdfInfoSource.h"
#include "platform/Shell.h"
#include "resources/ids.h"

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
    items_.reserve(static_cast<size_t>(batchStartCount_) + kGrowRecords);
}

void FileItemStore::AppendRecord(FileListItem item)
{
    const size_t next = items_.size();
    if (next % kGrowRecords == 0)
        items_.reserve(next + kGrowRecords);
    item.iconIndex = -1;
    item.spareText = "0";
    item.rotation = "0";
    items_.push_back(std::move(item));
    FileListItem& added = items_.back();
    if (!added.IsFolder() && IsPdfName(added.name))
        FillPdfFacts(added, static_cast<int>(next));
}

bool FileItemStore::AddFileItem(const wxString& path)
{
    std::optional<FileListItem> entry = ReadFileEntry(path);
    if (!entry)
        return false;
    AppendRecord(std::move(*entry));
    return true;
}

int FileItemStore::AddFolderFiles(const wxString& folder)
{
    std::vector<FileListItem> files = ReadFolderFiles(folder);
    for (FileListItem& file : files)
        AppendRecord(std::move(file));
    return static_cast<int>(files.size());
}

void FileItemStore::OnDropPath(const wxString& path, int dropPathKind)
{
    if (dropPathKind == ids::drop::kFile)
        AddFileItem(path);
    else if (dropPathKind == ids::drop::kFolder)
        AddFolderFiles(path);
}

void FileItemStore::EndAddItems(RowStates* states)
{
    items_.shrink_to_fit();
    for (int index = batchStartCount_; index < GetRecordCount(); ++index)
        display_.push_back(index);
    inBatch_ = false;
    ApplyFilter(states);
}

// ------------------------------------------------------------------ PDF facts

void FileItemStore::FillPdfFacts(FileListItem& item, int arrayIndex)
{
    if (deferPdfFacts_) {
        pendingPdfReads_.push_back({arrayIndex, item.fullPath});
        return;
    }
    if (pdfInfo_)
        SetPdfFacts(arrayIndex, pdfInfo_->Read(item.fullPath));
}

std::vector<PendingPdfRead> FileItemStore::TakePendingPdfReads()
{
    return std::exchange(pendingPdfReads_, {});
}

void FileItemStore::SetPdfFacts(int arrayIndex, const PdfInfoRecord& info)
{
    if (arrayIndex < 0 || arrayIndex >= GetRecordCount())
        return;
    FileListItem& item = items_[arrayIndex];
    item.pdfPageCountText = info.pageCountText.Left(FileListItem::kPageCountTextChars);
    item.pdfSecurityText = info.statusText.Left(FileListItem::kSecurityTextChars);
    item.pdfTitle = info.title.Left(FileListItem::kInfoTextChars);
    item.pdfAuthor = info.author.Left(FileListItem::kInfoTextChars);
    item.pdfSubject = info.subject.Left(FileListItem::kInfoTextChars);
    item.pdfKeywords = info.keywords.Left(FileListItem::kKeywordsTextChars);
}

// ------------------------------------------------------------------ rows

std::vector<FileListItem*> FileItemStore::GetItemVector()
{
    std::vector<FileListItem*> items;
    items.reserve(display_.size());
    for (int index : display_)
        items.push_back(&items_[index]);
    return items;
}

IndexList FileItemStore::GetAllIndices() const
{
    IndexList all(display_.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    return all;
}

void FileItemStore::EnsureTypeKnown(FileListItem& item)
{
    if (item.iconIndex != -1)
        return;
    wxString typeName;
    wxString iconName;
    if (shell_) {
        typeName = shell_->GetTypeName(item.fullPath);
        iconName = shell_->GetIconName(item.fullPath);
    }
    item.typeName = typeName.Left(FileListItem::kTypeNameChars);
    item.iconIndex = iconIndexer_ ? iconIndexer_(iconName) : 0;
    if (item.iconIndex < 0)
        item.iconIndex = 0;
}

// ------------------------------------------------------------------ filter

void FileItemStore::DropPositions(const std::vector<int>& positions)
{
    // Positions are ascending: keep everything not listed, in order.
    size_t next = 0;
    size_t kept = 0;
    for (size_t i = 0; i < display_.size(); ++i) {
        if (next < positions.size() && positions[next] == static_cast<int>(i)) {
            ++next;
            continue;
        }
        display_[kept++] = display_[i];
    }
    display_.resize(kept);
}

void FileItemStore::ApplyFilter(RowStates* states)
{
    if (display_.empty())
        return;
    std::vector<int> hidden;
    for (int i = FirstRowIsParent() ? 1 : 0; i < GetCount(); ++i) {
        if (IsFilteredOut(GetItem(i)))
            hidden.push_back(i);
    }
    DropPositions(hidden);
    if (!display_.empty())
        *states = RowStates{{0}, 0};
    else
        *states = RowStates{};
}

// ------------------------------------------------------------------ commands

void FileItemStore::RestoreAllItems(RowStates* states)
{
    if (items_.empty())
        return;
    display_.resize(items_.size());
    for (size_t i = 0; i < display_.size(); ++i)
        display_[i] = static_cast<int>(i);
    ResortItems();
    ApplyFilter(states);
}

void FileItemStore::FreeItems()
{
    items_.clear();
    items_.shrink_to_fit();
    display_.clear();
    pendingPdfReads_.clear();
    batchStartCount_ = 0;
    ++generation_;
}

bool FileItemStore::Remove(RowStates* states)
{
    if (display_.empty() || states->selected.empty())
        return false;
    size_t first = 0;
    if (GetItem(states->selected[0]).name == "..")
        first = 1;
    if (first >= states->selected.size())
        return false;
    int anchor = states->selected[first];
    const int oldCount = GetCount();
    DropPositions(std::vector<int>(states->selected.begin() + first, states->selected.end()));

    *states = RowStates{};
    if (anchor + 1 >= oldCount)
        --anchor;
    if (anchor >= 0 && anchor < GetCount())
        *states = RowStates{{anchor}, anchor};
    else if (GetCount() > 0)
        *states = RowStates{{GetCount() - 1}, GetCount() - 1};
    return true;
}

namespace {

// Swaps rows `upper` and `upper + 1` and carries their selected and focused states.
void SwapRows(std::vector<int>& display, RowStates& states, int upper)
{
    std::swap(display[upper], display[upper + 1]);
    for (int& s : states.selected) {
        if (s == upper)
            s = upper + 1;
        else if (s == upper + 1)
            s = upper;
    }
    if (states.focused == upper)
        states.focused = upper + 1;
    else if (states.focused == upper + 1)
        states.focused = upper;
}

}  // namespace

bool FileItemStore::MoveUp(RowStates* states)
{
    std::vector<int>& selected = states->selected;
    if (display_.empty() || selected.empty() || GetItem(selected[0]).name == "..")
        return false;
    const int floor = FirstRowIsParent() ? 1 : 0;
    bool moved = false;
    // Going down the selection, each row moves up past an unselected neighbour; the
    // first row that is already at the floor stops the walk.
    for (size_t k = 0; k < selected.size(); ++k) {
        const int position = selected[k];
        if (position <= floor)
            break;
        SwapRows(display_, *states, position - 1);
        moved = true;
    }
    std::sort(selected.begin(), selected.end());
    return moved;
}

bool FileItemStore::MoveDown(RowStates* states)
{
    std::vector<int>& selected = states->selected;
    if (display_.empty() || selected.empty() || selected.back() >= GetCount() - 1)
        return false;
    size_t toMove = selected.size();
    if (GetItem(selected[0]).name == "..")
        --toMove;
    if (toMove == 0)
        return false;
    for (size_t moved = 0; moved < toMove; ++moved) {
        const size_t k = selected.size() - 1 - moved;
        SwapRows(display_, *states, selected[k]);
    }
    std::sort(selected.begin(), selected.end());
    return true;
}

void FileItemStore::SetRotation(const RowStates& states, const wxString& degrees)
{
    for (int position : states.selected) {
        FileListItem& item = GetItem(position);
        if (!item.IsFolder())
            item.rotation = degrees;
    }
}

int FileItemStore::FindByName(int start, const wxString& text, bool prefix) const
{
    if (text.empty())
        return -1;
    const wxString lowered = text.Lower();
    for (int i = std::max(start, 0); i < GetCount(); ++i) {
        const wxString& name = GetItem(i).name;
        if (name.empty())
            continue;
        if (prefix ? name.Lower().StartsWith(lowered) : name == text)
            return i;
    }
    return -1;
}

// ------------------------------------------------------------------ sorting

int FileItemStore::GetSortColumn() const
{
    for (int c = 0; c < kColumnCount; ++c) {
        if (sortStates_[c] != kNotSorted)
            return c;
    }
    return -1;
}

void FileItemStore::SortRange(int column, size_t first)
{
    if (first >= display_.size())
        return;
    if (column == kColumnType) {
        for (size_t i = first; i < display_.size(); ++i)
            EnsureTypeKnown(items_[display_[i]]);
    }
    const bool ascending = sortStates_[column] == kAscending;
    std::stable_sort(display_.begin() + first, display_.end(), [&](int a, int b) {
        return GoesBefore(items_[a], items_[b], column, ascending);
    });
}

bool FileItemStore::SortByColumn(int column)
{
    if (column < 0 || column >= kColumnCount || GetCount() < 2)
        return false;
    sortStates_[column] = sortStates_[column] == kAscending ? kDescending : kAscending;
    for (int c = 0; c < kColumnCount; ++c) {
        if (c != column)
            sortStates_[c] = kNotSorted;
    }
    SortRange(column, 0);
    return true;
}

void FileItemStore::SortDisplay(const std::function<bool(const FileListItem&, const FileListItem&)>& goesBefore)
{
    std::stable_sort(display_.begin(), display_.end(),
                     [&](int a, int b) { return goesBefore(items_[a], items_[b]); });
}

void FileItemStore::ResortItems()
{
    const int column = GetSortColumn();
    if (column >= 0 && !display_.empty())
        SortRange(column, FirstRowIsParent() ? 1 : 0);
}

}  // namespace velmora
