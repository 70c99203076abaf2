/*
 * Builds the list views of the PDF tools sheet, each passing its variant and services to
 * CDragDropFileListView. Tool and folder lists fall back to ToolListDialogs when given no dialogs.
 * The folder list replaces the usual adding: StartListingFolders hands Adds().Read one callback
 * that reads the paths with a ticket, and a second that receives the result and fills the store.
 * The folder list also keeps its own two-column sort state, applied by SortRows after a column
 * click or a restore.
 */
#include "filelists/ui/ToolFileListViews.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "filelists/BuildListColumns.h"
#include "filelists/FileSystemEntries.h"
#include "filelists/NameOrder.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/ToolListDialogs.h"
#include "platform/Shell.h"
#include "resources/ids.h"

namespace {

// The path without trailing slashes; the root stays "/".
wxString WithoutTrailingSlashes(wxString path)
{
    // The length check keeps "/" intact. For example, "/mnt/usb//" becomes "/mnt/usb".
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    return path;
}

// Whether the folder's entries can be listed: a folder the user may not read is of no
// use to a search.
bool CanListFolder(const wxString& path)
{
    std::error_code failed;
    // The error_code overload reports failure without throwing. Only the first step of the listing
    // is tried; no entries are walked.
    std::filesystem::directory_iterator entries(std::filesystem::path(path.fn_str().data()), failed);
    return !failed;
}

// A path given to the finder's folder list, as read beside the window.
struct FolderToList {
    bool isFolder = false;
    // The record to list: the folder's own, or its mount's drive record; none when the
    // folder cannot be listed.
    std::optional<velmora::FileListItem> record;
    // A drive's own icon; empty for a folder.
    wxString iconName;
};

// A path that is no folder returns with no record. A folder that matches a mount root, ignoring
// trailing slashes, gets a drive record with the mount's name and icon. Any other readable folder
// gets its own entry. For example, "/media/disk/" with mount root "/media/disk" lists the drive at
// the root path.
FolderToList ReadFolderToList(const wxString& path, const std::vector<velmora::MountInfo>& mounts)
{
    FolderToList folder;
    std::optional<velmora::FileListItem> entry = velmora::ReadFileEntry(path);
    folder.isFolder = entry && entry->IsFolder();
    if (!folder.isFolder)
        return folder;
    const wxString wanted = WithoutTrailingSlashes(path);
    for (const velmora::MountInfo& mount : mounts) {
        if (WithoutTrailingSlashes(mount.rootPath) != wanted)
            continue;
        // With or without its trailing slash, the mount is listed once, by its root.
        if (CanListFolder(mount.rootPath)) {
            velmora::FileListItem drive;
            drive.SetFullPath(mount.rootPath);
            drive.name = mount.displayName;
            drive.attributes = velmora::FileListItem::kFolderAttribute;
            // A drive shows no modification time.
            drive.lastWriteTime = 0;
            folder.record = std::move(drive);
            folder.iconName = mount.iconName;
        }
        // Returns at the first matching mount even when it could not be listed, so that folder
        // gets no record at all.
        return folder;
    }
    if (CanListFolder(path))
        folder.record = std::move(entry);
    return folder;
}

std::vector<FolderToList> ReadFoldersToList(const std::vector<wxString>& paths, const velmora::Shell* shell,
                                            const velmora::ReadingsBesideWindow::Ticket& ticket)
{
    // The drive list is read anew for every add: file systems come and go. Only the
    // table: no mount is asked for its space.
    const std::vector<velmora::MountInfo> mounts = shell ? shell->ListMounts() : std::vector<velmora::MountInfo>();
    std::vector<FolderToList> folders;
    for (const wxString& path : paths) {
        // Once the ticket is no longer wanted, the remaining paths are skipped and fewer results
        // come back.
        if (!ticket.Wanted())
            break;
        folders.push_back(ReadFolderToList(path, mounts));
    }
    return folders;
}

std::unique_ptr<BuildListDialogs> OrToolDialogs(std::unique_ptr<BuildListDialogs> dialogs)
{
    // A null pointer is replaced by ToolListDialogs, which uses the shared process-wide folder.
    return dialogs ? std::move(dialogs) : std::make_unique<ToolListDialogs>();
}

}  // namespace

CToolSourceListView::CToolSourceListView(wxWindow* parent, const ToolListServices& services, int listCtrlId,
                                         std::unique_ptr<BuildListDialogs> dialogs)
    : CDragDropFileListView(parent, services.host, services.pdfInfo, services.shell, OrToolDialogs(std::move(dialogs)),
                            velmora::ToolListVariant(listCtrlId))
{
}

CDragDropFileListViewForPDFMerger::CDragDropFileListViewForPDFMerger(wxWindow* parent,
                                                                     const ToolListServices& services,
                                                                     std::unique_ptr<BuildListDialogs> dialogs)
    : CToolSourceListView(parent, services, ids::tools::kMergerListCtrl, std::move(dialogs))
{
}

CDragDropFileListViewForPDFSplitter::CDragDropFileListViewForPDFSplitter(wxWindow* parent,
                                                                         const ToolListServices& services,
                                                                         std::unique_ptr<BuildListDialogs> dialogs)
    : CToolSourceListView(parent, services, ids::tools::kSplitterListCtrl, std::move(dialogs))
{
}

CDragDropFileListViewForPDFPageExtractor::CDragDropFileListViewForPDFPageExtractor(
    wxWindow* parent, const ToolListServices& services, std::unique_ptr<BuildListDialogs> dialogs)
    : CToolSourceListView(parent, services, ids::tools::kExtractorListCtrl, std::move(dialogs))
{
}

CDragDropFileListViewForPDFPageRemover::CDragDropFileListViewForPDFPageRemover(
    wxWindow* parent, const ToolListServices& services, std::unique_ptr<BuildListDialogs> dialogs)
    : CToolSourceListView(parent, services, ids::tools::kRemoverListCtrl, std::move(dialogs))
{
}

CDragDropFileListViewForPDFDocInfoFinderAdvancedFindResults::CDragDropFileListViewForPDFDocInfoFinderAdvancedFindResults(
    wxWindow* parent, const ToolListServices& services)
    : CDragDropFileListView(parent, services.host, services.pdfInfo, services.shell, nullptr,
                            velmora::FinderResultsVariant())
{
}

// Built with no PdfInfoSource and no dialogs, unlike the finder's own result list.
CDragDropFileListViewForPDFDocInfoFinder::CDragDropFileListViewForPDFDocInfoFinder(wxWindow* parent,
                                                                                   const ToolListServices& services)
    : CDragDropFileListView(parent, services.host, nullptr, services.shell, nullptr, velmora::SearchResultsVariant())
{
}

void CDragDropFileListViewForPDFDocInfoFinder::ClearItems()
{
    // Frees the store's items first, then shows empty row states.
    GetStore().FreeItems();
    ShowRows(velmora::RowStates{});
}

void CDragDropFileListViewForPDFDocInfoFinder::LoadItemsFrom(const std::vector<velmora::FileListItem*>& source,
                                                             int count, const velmora::IndexList& index)
{
    // The loop stops at whichever of count and index.size() is smaller. For example, a count of 10
    // with 3 indices adds 3 items.
    BeginAddItems();
    for (int i = 0; i < count && i < static_cast<int>(index.size()); ++i)
        GetStore().AddItem(*source[index[i]]);
    EndAddItems();
}

// ------------------------------------------------------------------ folder list

CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList::
    CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList(wxWindow* parent,
                                                                     const ToolListServices& services,
                                                                     std::unique_ptr<BuildListDialogs> dialogs)
    : CDragDropFileListView(parent, services.host, nullptr, services.shell, OrToolDialogs(std::move(dialogs)),
                            velmora::FinderFolderListVariant())
{
}

// Scans the records, not the shown rows, so removed rows still count. Paths are compared exactly,
// so "/a" and "/a/" differ.
bool CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList::IsFolderListed(const wxString& path) const
{
    const velmora::FileItemStore& store = GetStore();
    for (int i = 0; i < store.GetRecordCount(); ++i) {
        if (store.GetRecord(i).FullPath() == path)
            return true;
    }
    return false;
}

void CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList::AddFolderToList(const wxString& path,
                                                                                       std::function<void()> ifNoFolder)
{
    // An empty path, as from a cancelled chooser, does nothing, and ifNoFolder is not called.
    if (!path.empty())
        StartListingFolders({path}, std::move(ifNoFolder));
}

void CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList::AddPaths(std::vector<velmora::PathToAdd> paths)
{
    // Every dropped path is passed on, and files fall out at read time because they have no
    // record. Drops pass no ifNoFolder, so nothing is reported for them.
    std::vector<wxString> folders;
    for (const velmora::PathToAdd& add : paths)
        folders.push_back(add.path);
    if (!folders.empty())
        StartListingFolders(std::move(folders), {});
}

void CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList::StartListingFolders(
    std::vector<wxString> paths, std::function<void()> ifNoFolder)
{
    const velmora::Shell* shell = GetShell();
    // The first path is given to Read as its place; it is empty when there are no paths.
    const wxString place = paths.empty() ? wxString() : paths.front();
    Adds().Read<std::vector<FolderToList>>(
        place,
        [paths = std::move(paths), shell](const velmora::ReadingsBesideWindow::Ticket& ticket) {
            return ReadFoldersToList(paths, shell, ticket);
        },
        [this, ifNoFolder = std::move(ifNoFolder)](std::vector<FolderToList> folders) {
            BeginAddItems();
            for (FolderToList& folder : folders) {
                // Called once for each path that is no folder, before the record check.
                if (!folder.isFolder && ifNoFolder)
                    ifNoFolder();
                // Listed meanwhile (an earlier add of the same folder): listed once.
                if (!folder.record || IsFolderListed(folder.record->FullPath()))
                    continue;
                // Only drive records carry an icon name; folder records keep the iconIndex they
                // were read with.
                const bool knownIcon = !folder.iconName.empty();
                if (knownIcon)
                    folder.record->iconIndex = IconIndexOf(folder.iconName);
                GetStore().AddItem(std::move(*folder.record), knownIcon);
            }
            EndAddItems();
            // Called both when the read is queued and after its results are stored.
            ShowAddsUnderWay();
        });
    ShowAddsUnderWay();
}

void CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList::OnAddFolders()
{
    // ChooseFolder returns an empty string on cancel, which AddFolderToList ignores.
    AddFolderToList(Dialogs().ChooseFolder(this));
}

std::vector<wxString> CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList::GetFolderPaths()
{
    std::vector<wxString> paths;
    // Walks the shown rows in display order, not the records, so removed folders are not searched.
    for (int row = 0; row < GetStore().GetCount(); ++row)
        paths.push_back(GetStore().GetItem(row).FullPath());
    return paths;
}

wxString CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList::GetCellText(int row, int column)
{
    if (row < 0 || row >= GetStore().GetCount())
        return wxString();
    const velmora::FileListItem& item = GetStore().GetItem(row);
    // Column 0 shows the full path and any other column shows the time. Drive records have a time
    // of 0, so their time cell stays blank.
    if (column == 0)
        return item.FullPath();
    // Drive records carry no time.
    return item.lastWriteTime == 0 ? wxString() : velmora::LastModifiedText(item);
}

void CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList::OnColumnClick(int column)
{
    // Clicks on unknown columns, or on lists with fewer than two rows, leave the sort state
    // unchanged.
    if (column < 0 || column > 1 || GetStore().GetCount() < 2)
        return;
    int& state = sortStates_[column];
    // A first click turns -1 into ascending, and later clicks toggle between the two directions.
    // The other column is reset, so only one column is ever sorted.
    state = state == velmora::FileItemStore::kAscending ? velmora::FileItemStore::kDescending
                                                        : velmora::FileItemStore::kAscending;
    sortStates_[1 - column] = velmora::FileItemStore::kNotSorted;
    wxBusyCursor wait;
    SortRows();
    ShowSortArrow(column, state);
    GetListCtrl()->Refresh();
}

void CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList::SortRows()
{
    // Sorts by column 0 if it has a state, otherwise by column 1. When neither is sorted, the
    // order is left as it is.
    const int column = sortStates_[0] != velmora::FileItemStore::kNotSorted ? 0 : 1;
    if (sortStates_[column] == velmora::FileItemStore::kNotSorted)
        return;
    const bool ascending = sortStates_[column] == velmora::FileItemStore::kAscending;
    GetStore().SortDisplay([column, ascending](const velmora::FileListItem& a, const velmora::FileListItem& b) {
        // Folders come before other items whatever the direction.
        if (a.IsFolder() != b.IsFolder())
            return a.IsFolder();
        const int paths = velmora::CompareNames(a.FullPath(), b.FullPath());
        const int times = a.lastWriteTime < b.lastWriteTime ? -1 : (b.lastWriteTime < a.lastWriteTime ? 1 : 0);
        const int key = column == 0 ? paths : times;
        if (key != 0)
            return ascending ? key < 0 : key > 0;
        // Ties are broken by the other key, always ascending. Items equal in both keys return
        // false, which keeps the ordering strict.
        return (column == 0 ? times : paths) < 0;
    });
}

void CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList::OnRestoreFileList()
{
    // Re-applies the remembered sort to the rows that the base restore brought back.
    CDragDropFileListView::OnRestoreFileList();
    SortRows();
    GetListCtrl()->Refresh();
}
