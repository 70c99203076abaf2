#include "browser/FolderListing.h"

#include <algorithm>

#include "browser/BrowserPaths.h"
#include "browser/FolderEntries.h"
#include "engine/PdfInfoRecord.h"
#include "filelists/ExtensionKey.h"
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
    items_.clear();
    display_.clear();
}

void FolderListing::ShowAllRecords()
{
    items_.shrink_to_fit();
    display_.resize(items_.size());
    for (size_t i = 0; i < display_.size(); ++i)
        display_[i] = static_cast<int>(i);
    if (display_.size() > 1)
        SortItems();
}

void FolderListing::FillFromFolder(const wxString& folder)
{
    FreeRecords();
    currentFolder_ = folder;
    const wxString path = WithoutTrailingSlash(folder);

    const FolderEntries entries = ReadFolderEntries(path);
    items_.reserve(entries.folders.size() + entries.files.size() + 1);
    const wxString parent = ParentFolder(path);
    if (!parent.empty()) {
        FileListItem up;
        up.fullPath = parent;
        up.name = "..";
        up.attributes = FileListItem::kFolderAttribute;
        up.rotation = wxString();
        up.spareText = wxString();
        up.typeName = (shell_ ? shell_->GetTypeName(parent) : wxString()).Left(FileListItem::kTypeNameChars);
        up.iconIndex = iconIndexer_ ? std::max(iconIndexer_(kOpenFolderIconName), 0) : 0;
        items_.push_back(std::move(up));
    }
    for (const FileListItem& entry : entries.folders) {
        FileListItem folderItem = entry;
        folderItem.iconIndex = -1;
        folderItem.rotation = wxString();
        folderItem.spareText = wxString();
        items_.push_back(std::move(folderItem));
    }
    for (const FileListItem& entry : entries.files) {
        FileListItem file = entry;
        file.iconIndex = -1;
        file.rotation = "0";
        if (IsPdfName(file.name))
            ReadPdfFacts(file);
        items_.push_back(std::move(file));
    }
    ShowAllRecords();
}

void FolderListing::FillFromMounts(const std::vector<MountInfo>& mounts)
{
    FreeRecords();
    currentFolder_.clear();
    for (const MountInfo& mount : mounts) {
        FileListItem drive;
        drive.fullPath = mount.rootPath;
        drive.name = mount.displayName.Left(FileListItem::kNameChars);
        drive.typeName = mount.typeName.Left(FileListItem::kTypeNameChars);
        drive.size = static_cast<std::int64_t>(mount.totalBytes);
        drive.attributes = FileListItem::kFolderAttribute;
        drive.iconIndex = iconIndexer_ ? std::max(iconIndexer_(mount.iconName), 0) : 0;
        drive.rotation = wxString();
        drive.spareText = wxString();
        items_.push_back(std::move(drive));
    }
    ShowAllRecords();
}

void FolderListing::ReadPdfFacts(FileListItem& item)
{
    if (!pdfInfo_)
        return;
    const PdfInfoRecord info = pdfInfo_->Read(item.fullPath);
    item.pdfPageCountText = info.pageCountText.Left(FileListItem::kPageCountTextChars);
    item.pdfSecurityText = info.statusText.Left(FileListItem::kSecurityTextChars);
    item.pdfTitle = info.title.Left(FileListItem::kInfoTextChars);
    item.pdfAuthor = info.author.Left(FileListItem::kInfoTextChars);
    item.pdfSubject = info.subject.Left(FileListItem::kInfoTextChars);
    item.pdfKeywords = info.keywords.Left(FileListItem::kKeywordsTextChars);
}

// ------------------------------------------------------------------ rows

std::vector<FileListItem*> FolderListing::GetItemVector()
{
    std::vector<FileListItem*> rows;
    rows.reserve(display_.size());
    for (int index : display_)
        rows.push_back(&items_[static_cast<size_t>(index)]);
    return rows;
}

void FolderListing::EnsureTypeKnown(FileListItem& item)
{
    if (item.iconIndex != -1)
        return;
    wxString iconName = item.IsFolder() ? wxString(kFolderIconName) : wxString();
    if (shell_) {
        item.typeName = shell_->GetTypeName(item.fullPath).Left(FileListItem::kTypeNameChars);
        const wxString themed = shell_->GetIconName(item.fullPath);
        if (!themed.empty())
            iconName = themed;
    }
    item.iconIndex = iconIndexer_ ? std::max(iconIndexer_(iconName), 0) : 0;
}

// ------------------------------------------------------------------ sorting

int FolderListing::GetSortColumn() const
{
    for (int c = 0; c < kRightColumnCount; ++c) {
        if (sortStates_[static_cast<size_t>(c)] != kNotSorted)
            return c;
    }
    return -1;
}

void FolderListing::SortFrom(size_t first, int column)
{
    if (first >= display_.size())
        return;
    if (column == kRightType) {
        for (size_t i = first; i < display_.size(); ++i)
            EnsureTypeKnown(items_[static_cast<size_t>(display_[i])]);
    }
    const bool ascending = sortStates_[static_cast<size_t>(column)] == kAscending;
    const bool computer = AtComputerLevel();
    std::stable_sort(display_.begin() + static_cast<std::ptrdiff_t>(first), display_.end(), [&](int a, int b) {
        return RightListGoesBefore(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)], column,
                                   ascending, computer);
    });
}

bool FolderListing::SortByColumn(int column)
{
    if (column < 0 || column >= kRightColumnCount || GetCount() < 2)
        return false;
    int& state = sortStates_[static_cast<size_t>(column)];
    state = state == kAscending ? kDescending : kAscending;
    for (int c = 0; c < kRightColumnCount; ++c) {
        if (c != column)
            sortStates_[static_cast<size_t>(c)] = kNotSorted;
    }
    SortFrom(FirstSortedRow(), column);
    return true;
}

void FolderListing::SortItems()
{
    const int column = GetSortColumn();
    if (column >= 0)
        SortFrom(FirstSortedRow(), column);
}

// ------------------------------------------------------------------ row commands

void FolderListing::DropPositions(const std::vector<int>& positions)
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

void FolderListing::SetRotation(const RowStates& states, const wxString& degrees)
{
    for (int row : states.selected) {
        if (row >= 0 && row < GetCount() && !GetItem(row).IsFolder())
            GetItem(row).rotation = degrees;
    }
}

namespace {

// Swaps rows `upper` and `upper + 1` and carries their selected and focused states.
void SwapRows(std::vector<int>& display, RowStates& states, int upper)
{
    std::swap(display[static_cast<size_t>(upper)], display[static_cast<size_t>(upper) + 1]);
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

bool FolderListing::MoveUp(RowStates* states)
{
    std::vector<int>& selected = states->selected;
    if (display_.empty() || selected.empty() || GetItem(selected[0]).name == "..")
        return false;
    const int top = FirstRowIsParent() ? 1 : 0;
    bool moved = false;
    for (size_t k = 0; k < selected.size(); ++k) {
        if (selected[k] <= top)
            break;
        SwapRows(display_, *states, selected[k] - 1);
        moved = true;
    }
    std::sort(selected.begin(), selected.end());
    return moved;
}

bool FolderListing::MoveDown(RowStates* states)
{
    std::vector<int>& selected = states->selected;
    if (display_.empty() || selected.empty() || selected.back() >= GetCount() - 1)
        return false;
    const size_t first = GetItem(selected[0]).name == ".." ? 1 : 0;
    if (first >= selected.size())
        return false;
    for (size_t k = selected.size(); k-- > first;)
        SwapRows(display_, *states, selected[k]);
    std::sort(selected.begin(), selected.end());
    return true;
}

bool FolderListing::Remove(RowStates* states)
{
    if (display_.empty() || states->selected.empty())
        return false;
    const size_t first = GetItem(states->selected[0]).name == ".." ? 1 : 0;
    if (first >= states->selected.size())
        return false;
    int anchor = states->selected[first];
    const int oldCount = GetCount();
    DropPositions(std::vector<int>(states->selected.begin() + static_cast<std::ptrdiff_t>(first),
                                   states->selected.end()));
    *states = RowStates{};
    if (anchor >= oldCount - 1)
        --anchor;
    if (anchor >= 0 && anchor < GetCount())
        *states = RowStates{{anchor}, anchor};
    else if (GetCount() > 0)
        *states = RowStates{{GetCount() - 1}, GetCount() - 1};
    return true;
}

bool FolderListing::DropFiltered(const FileFilterValues& filter, RowStates* states)
{
    if (display_.empty())
        return false;
    std::vector<int> dropped;
    if (!AtComputerLevel()) {
        for (int row = FirstRowIsParent() ? 1 : 0; row < GetCount(); ++row) {
            const FileListItem& item = GetItem(row);
            if (!filter.Shows(item.name, item.IsFolder()))
                dropped.push_back(row);
        }
    }
    DropPositions(dropped);
    if (!display_.empty())
        *states = RowStates{{0}, 0};
    return true;
}

int FolderListing::FindExact(int start, const wxString& text) const
{
    for (int row = std::max(start, 0); row < GetCount(); ++row) {
        const wxString& name = GetItem(row).name;
        if (!name.empty() && name == text)
            return row;
    }
    return -1;
}

int FolderListing::FindByFirstCharacter(int start, wxChar character) const
{
    const wxString wanted = wxString(character).Upper();
    if (wanted.empty())
        return -1;
    for (int row = std::max(start, 0); row < GetCount(); ++row) {
        const wxString& name = GetItem(row).name;
        if (!name.empty() && wxString(name[0]).Upper() == wanted)
            return row;
    }
    return -1;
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
