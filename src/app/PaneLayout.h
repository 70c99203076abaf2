// The sizing rules of the main window's panes: how a kept size comes back, and how
// the browser and the build list share the height after a resize.
#pragma once

namespace velmora {

// A kept size brought back into a total: at least a quarter and at most three
// quarters of it (a never-kept 0 gives the quarter).
int ClampKeptSize(int kept, int total);

struct RowHeights {
    int top = 0;
    int bottom = 0;
};

// Rows of the browser and the build list in height h: 75 % / 25 % until the user has
// dragged the bar, then the proportion of the rows at that drag.
RowHeights RowsAfterResize(int h, bool userDragged, int keptTop, int keptBottom);

// The first width the folder tree gets in a process: a quarter of the splitter.
inline int FirstTreeWidth(int splitterWidth) { return splitterWidth / 4; }

}  // namespace velmora
