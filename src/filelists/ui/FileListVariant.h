// What sets one member of the drag-and-drop list family apart from the others: its
// list control id, its columns, its context menu, the commands it leaves alone and how
// it behaves towards the main window. The build list, the four tool lists and the
// finder's lists are one view class with different variants.
#pragma once
#include <vector>

namespace velmora {

// When a menu command is enabled.
enum class MenuEnabled { kAlways, kSomeSelected, kHasEntries, kHasRecords };

struct ListMenuItem {
    // Menu entries that are not commands: a separator and the places of the submenus.
    static constexpr int kSeparator = 0;
    static constexpr int kRotationSubmenu = -1;
    static constexpr int kSortSubmenu = -2;

    int id;
    const char* text;
    MenuEnabled enabled;
};

struct ListColumn {
    const char* heading;
    int width;
    bool rightAligned;
    // The store's column (BuildListColumn) whose text and order this column shows.
    int storeColumn;
};

// An entry of the "Sort by" submenu: the store column it sorts by and its text.
struct SortMenuItem {
    int storeColumn;
    const char* text;
};

struct FileListVariant {
    int listCtrlId;
    std::vector<ListColumn> columns;
    std::vector<ListMenuItem> menu;
    std::vector<SortMenuItem> sortMenu;
    // Commands the list does not handle (they and their keys do nothing).
    std::vector<int> unhandledCommands;
    // Files and folders dropped on the list are taken.
    bool acceptsDrops = true;
    // Clicks and keys make this list the build source (the build list only).
    bool marksBuildSource = false;
    // Tab goes on to the main window's next pane (the build list, one of its panes);
    // every other list sits in a window of its own, where Tab and Shift+Tab go on to
    // the next and previous control of that window.
    bool tabGoesToNextPane = false;
    // While adds are read, the busy arrow shows over the list.
    bool showsWaitCursor = true;
    // The list shows PDF files only, whatever its File Filter dialog says.
    bool pdfOnly = false;
    // A thin frame is painted around the list control (every list but the build list,
    // which sits in the main window's splitter).
    bool paintsFrame = true;
};

const FileListVariant& BuildListVariant();
// The source lists of the merger, splitter, page extractor and page remover.
FileListVariant ToolListVariant(int listCtrlId);
// The finder's result list, which only the finder page fills.
const FileListVariant& FinderResultsVariant();
// The results of the Search PDF dialog: the finder's results under another id.
const FileListVariant& SearchResultsVariant();
// The folder list of the finder page.
const FileListVariant& FinderFolderListVariant();

}  // namespace velmora
