#include "browser/FolderListing.h"

#include <algorithm>

#include "browser/BrowserPaths.h"
#include "browser/FolderEntries.h"
#include "engine/PdfInfoRecord.h"
#include "engine/ExtensionKey.h"
#include "filelists/PdfInfoSource.h"

namespace velmora {

namespace {
constexpr const char* kFolderIconName = "folder";
constexpr const char* kOpenFolderIconName = "folder-open";
}  // namespace

void FolderListing::SetShell(const Shell* shell, IconIndexer indexer)
{
    shell_ = shell;
    iconIndexer_ = std::move(indexer);
}

// ------------------------------------------------------------------ fills

void FolderListing::FreeRecords()
{
    sortRows_ = {};
    sortKeys_.Free();
    items_.clear();
    items_.shrink_to_fit();
    display_.Clear();
    display_.FreeSortBuffer();
    pendingPdfReads_.clear();
    ++generation_;
}

void FolderListing::ShowAllRecords()
{
    display_.ShowAllRecords();
    if (display_.GetCount() > 1)
        SortItems();
}

void FolderListing::BeginFill(const wxString& folder)
{
    FreeRecords();
    currentFolder_ = folder;
    entryPrefix_ = FileListItem::SharedFolderPrefix(WithoutTrailingSlash(folder));
    const wxString parent = ParentFolder(WithoutTrailingSlash(folder));
    if (parent.empty())
        return;
    FileListItem up;
    up.SetFullPath(parent);
    up.name = "..";
    up.attributes = FileListItem::kFolderAttribute;
    up.SetRotation(wxString());
    // By the kind alone: the parent folder itself is not asked.
    up.SetTypeName(shell_ ? shell_->GetListedType(parent, true).typeName : wxString());
    up.iconIndex = iconIndexer_ ? std::max(iconIndexer_(kOpenFolderIconName), 0) : 0;
    items_.push_back(std::move(up));
    display_.Append(0);
}

void FolderListing::AppendEntry(FileListItem entry)
{
    entry.iconIndex = -1;
    if (entry.IsFolder()) {
        entry.SetRotation(wxString());
    } else {
        entry.SetRotation("0");
        if (IsPdfName(entry.name)) {
            if (deferPdfFacts_)
                pendingPdfReads_.push_back(static_cast<int>(items_.size()));
            else
                ReadPdfFacts(entry);
        }
    }
    items_.push_back(std::move(entry));
}

void FolderListing::AppendEntries(std::vector<FolderEntry> entries)
{
    const size_t first = items_.size();
    for (FolderEntry& found : entries) {
        FileListItem entry;
        entry.SetPathInFolder(entryPrefix_, std::move(found.name));
        entry.size = found.size;
        entry.lastWriteTime = found.lastWriteTime;
        entry.attributes = found.folder ? FileListItem::kFolderAttribute : 0;
        AppendEntry(std::move(entry));
    }
    for (size_t index = first; index < items_.size(); ++index)
        display_.Append(static_cast<int>(index));
}

void FolderListing::FillFromFolder(const wxString& folder)
{
    BeginFill(folder);
    const FolderEntries entries = ReadFolderEntries(WithoutTrailingSlash(folder));
    for (const FileListItem& entry : entries.folders)
        AppendEntry(entry);
    for (const FileListItem& entry : entries.files)
        AppendEntry(entry);
    ShowAllRecords();
}

void FolderListing::FillFromMounts(const std::vector<MountInfo>& mounts)
{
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
    if (!pdfInfo_)
        return;
    CopyPdfFacts(PdfFactsWorker::ReadCurrent(*pdfInfo_, {0, item.FullPath(), item.size, item.lastWriteTime}).info, item);
}

std::vector<PendingPdfRead> FolderListing::TakePendingPdfReads()
{
    std::vector<PendingPdfRead> reads;
    if (pendingPdfReads_.empty())
        return reads;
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
    for (int row = 0; row < display_.GetCount(); ++row)
        take(display_.ArrayIndexOf(row));
    for (size_t index = 0; index < items_.size(); ++index)
        take(static_cast<int>(index));
    return reads;
}

void FolderListing::ApplyPdfFacts(const PdfFactsResult& result)
{
    if (result.arrayIndex < 0 || result.arrayIndex >= GetRecordCount())
        return;
    FileListItem& item = items_[static_cast<size_t>(result.arrayIndex)];
    item.size = result.size;
    item.lastWriteTime = result.lastWriteTime;
    CopyPdfFacts(result.info, item);
}

// ------------------------------------------------------------------ rows

void FolderListing::EnsureTypeKnown(FileListItem& item)
{
    if (item.iconIndex != -1)
        return;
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
    if (column == kRightType) {
        for (int row = static_cast<int>(first); row < GetCount(); ++row)
            EnsureTypeKnown(GetItem(row));
    }
    const bool ascending = sortStates_.IsAscending(column);
    const bool computer = AtComputerLevel();
    if (!computer) {
        // Keys made once per row: a sort of many rows then compares keys only.
        sortRows_.clear();
        for (int row = static_cast<int>(first); row < GetCount(); ++row)
            sortRows_.push_back(&GetItem(row));
        sortKeys_.Make(SameBuildListColumn(column), sortRows_);
        display_.SortOffsetsFrom(first, [&](size_t a, size_t b) { return sortKeys_.GoesBefore(a, b, ascending); });
        return;
    }
    display_.SortFrom(first, [&](const FileListItem& a, const FileListItem& b) {
        return RightListGoesBefore(a, b, column, ascending, computer);
    });
}

bool FolderListing::SortByColumn(int column)
{
    if (column < 0 || column >= kRightColumnCount || GetCount() < 2)
        return false;
    sortStates_.Click(column);
    SortFrom(display_.FirstMovableRow(), column);
    return true;
}

void FolderListing::SortItems()
{
    const int column = GetSortColumn();
    if (column >= 0)
        SortFrom(display_.FirstMovableRow(), column);
}

void FolderListing::SortItems(RowStates* states)
{
    // Rows by their records' array indices, before and after.
    std::vector<int> selected;
    selected.reserve(states->selected.size());
    for (int row : states->selected) {
        if (row >= 0 && row < GetCount())
            selected.push_back(display_.ArrayIndexOf(row));
    }
    const int focused =
        states->focused >= 0 && states->focused < GetCount() ? display_.ArrayIndexOf(states->focused) : -1;
    SortItems();
    if (selected.empty() && focused < 0)
        return;
    std::vector<int> rowOf(items_.size(), -1);
    for (int row = 0; row < GetCount(); ++row)
        rowOf[static_cast<size_t>(display_.ArrayIndexOf(row))] = row;
    states->selected.clear();
    for (int index : selected)
        states->selected.push_back(rowOf[static_cast<size_t>(index)]);
    std::sort(states->selected.begin(), states->selected.end());
    states->focused = focused < 0 ? -1 : rowOf[static_cast<size_t>(focused)];
}

bool FolderListing::SortedByLaterFacts() const
{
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
    if (display_.IsEmpty())
        return false;
    if (!AtComputerLevel())
        display_.DropWhere([&](const FileListItem& item) { return !filter.Shows(item.name, item.IsFolder()); });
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
    IndexList rows;
    for (int row = 0; row < GetCount(); ++row) {
        if (!GetItem(row).IsFolder())
            rows.push_back(row);
    }
    return rows;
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
        if (!item.IsFolder() && IsPdfName(item.name))
            rows.push_back(row);
    }
    return rows;
}

std::uint64_t FolderListing::SizeOfRows(const IndexList& rows) const
{
    std::uint64_t total = 0;
    for (int row : rows)
        total += static_cast<std::uint64_t>(std::max<std::int64_t>(GetItem(row).size, 0));
    return total;
}

}  // namespace velmora
