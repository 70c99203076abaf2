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
    items_.clear();
    display_.Clear();
}

void FolderListing::ShowAllRecords()
{
    items_.shrink_to_fit();
    display_.ShowAllRecords();
    if (display_.GetCount() > 1)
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
    CopyPdfFacts(pdfInfo_->Read(item.fullPath), item);
}

// ------------------------------------------------------------------ rows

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

void FolderListing::SortFrom(size_t first, int column)
{
    if (column == kRightType) {
        for (int row = static_cast<int>(first); row < GetCount(); ++row)
            EnsureTypeKnown(GetItem(row));
    }
    const bool ascending = sortStates_.IsAscending(column);
    const bool computer = AtComputerLevel();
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
