/*
 * Builds the variant that tells each member of the list family apart. Shared menu items and column
 * tables are defined once here and put together by the Make functions. The build list, finder
 * results, search results and finder folder variants are each built on the first call into a
 * function-local static, and every later call returns a reference to that same object.
 * ToolListVariant instead returns a new copy on each call, because its control id differs from
 * list to list. The finder results start from the tool variant and trim it, and the search results
 * copy the finder results with a different id.
 */
#include "filelists/ui/FileListVariant.h"

#include "filelists/BuildListColumns.h"
#include "filelists/BuildListSort.h"
#include "resources/ids.h"

namespace velmora {

namespace {

constexpr int kSeparator = ListMenuItem::kSeparator;
// A separator has no text, so its enabled rule is given only to fill the struct.
const ListMenuItem kSeparatorItem{kSeparator, nullptr, MenuEnabled::kAlways};

// These items are shared by several menus, so a change to one shows in every variant that lists
// it.
const ListMenuItem kAddFiles{ids::kListAddFiles, "&Add files\tCtrl+F", MenuEnabled::kAlways};
const ListMenuItem kAddFolders{ids::kListAddFolders, "&Add folders\tCtrl+D", MenuEnabled::kAlways};
// Items that act on rows use kSomeSelected, whole-list actions use kHasEntries, and Restore uses
// kHasRecords.
const ListMenuItem kOpenFile{ids::kListOpenFile, "&Open file", MenuEnabled::kSomeSelected};
const ListMenuItem kOpenLocation{ids::kListOpenLocation, "&Open source file location", MenuEnabled::kSomeSelected};
const ListMenuItem kSelectAll{ids::kListSelectAll, "Select &all\tCtrl+A", MenuEnabled::kHasEntries};
const ListMenuItem kInvert{ids::kListInvertSelection, "Invert selection\tCtrl+W", MenuEnabled::kHasEntries};
const ListMenuItem kMoveUp{ids::kListMoveUp, "Move &up\tCtrl+1", MenuEnabled::kSomeSelected};
const ListMenuItem kMoveDown{ids::kListMoveDown, "Move &down\tCtrl+2", MenuEnabled::kSomeSelected};
const ListMenuItem kRemove{ids::kListRemove, "&Remove from list\tCtrl+R", MenuEnabled::kSomeSelected};
// This uses kHasRecords rather than kHasEntries so that Restore stays enabled after every shown
// row has been removed, as long as records remain.
const ListMenuItem kRestore{ids::kRefreshFileList, "R&estore file list\tF5", MenuEnabled::kHasRecords};
const ListMenuItem kClear{ids::kListClear, "C&lear list\tCtrl+L", MenuEnabled::kHasEntries};

// The commands only the build list has.
const std::vector<int> kBuildOnlyCommands = {
    ids::kListPdfSettings, ids::kListBuildAll,  ids::kListBuildSelected, ids::kListRotate0,
    ids::kListRotate90,    ids::kListRotate180, ids::kListRotate270,
    // sorts by the build list's own columns
    ids::kListSortByColumn[kColumnType], ids::kListSortByColumn[kColumnRotation],
    ids::kListSortByColumn[kColumnPdfTitle], ids::kListSortByColumn[kColumnPdfAuthor],
    ids::kListSortByColumn[kColumnPdfSubject], ids::kListSortByColumn[kColumnPdfKeywords]};

// Takes the vector by value, so a source such as kBuildOnlyCommands is left unchanged. Entries are
// appended without removing duplicates. For example, Plus(kBuildOnlyCommands, {kListAddFiles})
// turns 13 commands into 14.
std::vector<int> Plus(std::vector<int> commands, std::initializer_list<int> more)
{
    commands.insert(commands.end(), more);
    return commands;
}

// The ten columns of the tool and finder lists.
const std::vector<ListColumn> kToolColumns = {
    {"Name", 160, false, kColumnName},
    {"PDF Pages", 95, false, kColumnPdfPages},
    {"Size", 80, false, kColumnSize},
    {"Security Status", 125, false, kColumnPdfSecurity},
    {"Last Modified", 130, false, kColumnLastModified},
    {"Source File Location", 350, false, kColumnLocation},
    {"PDF Title", 125, false, kColumnPdfTitle},
    {"PDF Author", 125, false, kColumnPdfAuthor},
    {"PDF Subject", 125, false, kColumnPdfSubject},
    {"PDF Keywords", 125, false, kColumnPdfKeywords},
};

// Column c of the build list shows store column c, because storeColumn is the table index. No
// commands are unhandled, so every command is live, and the drop, wait-cursor and PDF-only flags
// keep their defaults.
FileListVariant MakeBuildListVariant()
{
    FileListVariant variant;
    variant.listCtrlId = ids::kBuildListCtrl;
    for (size_t c = 0; c < kBuildListColumns.size(); ++c) {
        const BuildListColumnInfo& info = kBuildListColumns[c];
        // The cast turns the size_t loop index into the int the field holds.
        variant.columns.push_back({info.heading, info.width, info.rightAligned, static_cast<int>(c)});
    }
    variant.menu = {
        kAddFiles,
        kAddFolders,
        kSeparatorItem,
        kOpenFile,
        kOpenLocation,
        kSeparatorItem,
        kSelectAll,
        kInvert,
        kSeparatorItem,
        {ids::kListPdfSettings, "PDF &settings...\tCtrl+S", MenuEnabled::kAlways},
        {ids::kListBuildAll, "&Build all files to PDF", MenuEnabled::kHasEntries},
        {ids::kListBuildSelected, "&Build selected files to PDF", MenuEnabled::kHasEntries},
        kSeparatorItem,
        {ListMenuItem::kRotationSubmenu, "Set &rotation degrees", MenuEnabled::kAlways},
        {ListMenuItem::kSortSubmenu, "&Sort by", MenuEnabled::kAlways},
        kSeparatorItem,
        {ids::kListFileFilter, "F&ile filter options...\tCtrl+I", MenuEnabled::kHasRecords},
        kSeparatorItem,
        kMoveUp,
        kMoveDown,
        kSeparatorItem,
        kRemove,
        kRestore,
        kClear,
    };
    // The order of the sort submenu is independent of the column order. It lists all twelve store
    // columns, including ones the tool lists leave unhandled.
    variant.sortMenu = {
        {kColumnName, "&Name"},
        {kColumnSize, "&Size"},
        {kColumnType, "&Type"},
        {kColumnLastModified, "&Modified time"},
        {kColumnRotation, "&Rotation degree"},
        {kColumnLocation, "&File location"},
        {kColumnPdfPages, "PDF &pages"},
        {kColumnPdfSecurity, "PDF &security status"},
        {kColumnPdfTitle, "PDF &title"},
        {kColumnPdfAuthor, "PDF &author"},
        {kColumnPdfSubject, "PDF &subject"},
        {kColumnPdfKeywords, "PDF &keywords"},
    };
    // Only these three flags differ from the struct defaults.
    variant.marksBuildSource = true;
    variant.tabGoesToNextPane = true;
    variant.paintsFrame = false;
    return variant;
}

// The tool menu is replaced here by one without Add, Remove, Restore or the Sort submenu. Those
// commands are added to the unhandled list so that their keys do nothing as well.
FileListVariant MakeFinderResultsVariant()
{
    FileListVariant variant = ToolListVariant(ids::tools::kFinderResultsListCtrl);
    variant.menu = {kOpenFile, kOpenLocation, kSelectAll, kInvert, kSeparatorItem, kMoveUp, kMoveDown,
                    kSeparatorItem, kClear};
    // Cleared because the replaced menu has no kSortSubmenu entry left to show it.
    variant.sortMenu.clear();
    variant.unhandledCommands =
        Plus(variant.unhandledCommands, {ids::kListAddFiles, ids::kListAddFolders, ids::kRefreshFileList});
    variant.acceptsDrops = false;
    variant.showsWaitCursor = false;
    return variant;
}

// Built from scratch with two columns and a menu without separators. Add files is unhandled, so
// only folders can be added through commands.
FileListVariant MakeFinderFolderListVariant()
{
    FileListVariant variant;
    variant.listCtrlId = ids::tools::kFinderFolderListCtrl;
    variant.columns = {
        {"Name", 300, false, kColumnName},
        {"Last Modified", 160, false, kColumnLastModified},
    };
    variant.menu = {
        kAddFolders,
        {ids::kListOpenFile, "&Open", MenuEnabled::kSomeSelected},
        kSelectAll,
        kInvert,
        kMoveUp,
        kMoveDown,
        kRemove,
        {ids::kRefreshFileList, "R&estore folder list\tF5", MenuEnabled::kHasRecords},
        kClear,
    };
    variant.unhandledCommands = Plus(kBuildOnlyCommands, {ids::kListAddFiles});
    variant.showsWaitCursor = false;
    variant.pdfOnly = true;
    return variant;
}

}  // namespace

// The static is initialised once, on the first call, and the reference stays valid for the rest of
// the program.
const FileListVariant& BuildListVariant()
{
    static const FileListVariant variant = MakeBuildListVariant();
    return variant;
}

// Each call builds a new variant, because the four tool lists differ only by listCtrlId.
FileListVariant ToolListVariant(int listCtrlId)
{
    FileListVariant variant;
    variant.listCtrlId = listCtrlId;
    variant.columns = kToolColumns;
    variant.menu = {kAddFiles, kAddFolders, kSeparatorItem, kOpenFile, kOpenLocation, kSelectAll, kInvert,
                    kSeparatorItem, kMoveUp, kMoveDown, kRemove, kRestore, kSeparatorItem, kClear, kSeparatorItem,
                    {ListMenuItem::kSortSubmenu, "&Sort by", MenuEnabled::kAlways}};
    variant.sortMenu = {
        {kColumnName, "&Name"},
        {kColumnPdfPages, "&PDF pages"},
        {kColumnSize, "&Size"},
        {kColumnPdfSecurity, "S&ecurity status"},
        {kColumnLastModified, "&Modified time"},
        {kColumnLocation, "&File location"},
    };
    // With these commands unhandled, PDF settings, building, rotation and sorting by the build
    // list's own columns do nothing in a tool list.
    variant.unhandledCommands = kBuildOnlyCommands;
    variant.pdfOnly = true;
    return variant;
}

const FileListVariant& FinderResultsVariant()
{
    static const FileListVariant variant = MakeFinderResultsVariant();
    return variant;
}

const FileListVariant& SearchResultsVariant()
{
    // The lambda builds a separate copy, so changing the id leaves FinderResultsVariant as it is.
    static const FileListVariant variant = [] {
        FileListVariant results = MakeFinderResultsVariant();
        results.listCtrlId = ids::tools::kSearchResultsListCtrl;
        return results;
    }();
    return variant;
}

const FileListVariant& FinderFolderListVariant()
{
    static const FileListVariant variant = MakeFinderFolderListVariant();
    return variant;
}

}  // namespace velmora
