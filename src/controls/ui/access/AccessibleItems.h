// What a control that draws its items itself tells a screen reader about them: how many
// there are, what each is called (and, for a table, what each cell says under which
// column header), which are selected and which has the focus, where each lies, and for
// a tree each item's level and parent. One implementation per kind of control (list,
// tree, list box, toolbar, drop-down box); the accessible object that reads them is shared.
//
// Items are read on demand by their index, so a list of 100,000 rows costs nothing
// until a screen reader asks for a row.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

namespace velmora::access {

// What the control is and what its items are, as a screen reader names them.
enum class ItemsKind {
    Table,    // rows of cells under column headers
    List,     // items in one column or in a grid of icons
    Tree,     // items with levels, some expandable
    ToolBar,  // push and toggle buttons
    StatusBar,  // texts read as labels, neither selected nor focused
    ComboBox,   // a drop-down box: its items, the chosen one selected (its value)
};

class AccessibleItems {
public:
    virtual ~AccessibleItems() = default;

    virtual ItemsKind Kind() const = 0;
    // The window that takes the focus for the items (and gets the accessible object).
    virtual wxWindow* FocusWindow() const = 0;

    virtual int Count() const = 0;
    // What the item is called: its text, or for a table row what a sighted person reads
    // on it, the texts of its shown cells in column order.
    virtual wxString Name(int item) const = 0;
    // A tooltip or longer text, read after the name.
    virtual wxString Description(int /*item*/) const { return wxString(); }

    // Tables: their columns, their headers and each cell's text.
    virtual int ColumnCount() const { return 0; }
    virtual wxString ColumnHeader(int /*column*/) const { return wxString(); }
    virtual wxString CellText(int item, int column) const { return column == 0 ? Name(item) : wxString(); }

    // Selection and focus. Focused() is -1 when no item has it.
    virtual bool Selectable() const { return true; }
    virtual bool IsSelected(int item) const = 0;
    virtual int Focused() const = 0;
    // Selects or deselects one item as a click or Ctrl+click would; false when it can't.
    virtual bool SetSelected(int /*item*/, bool /*selected*/) { return false; }

    // The item's rectangle on the screen; empty when it is not on the screen.
    virtual wxRect ScreenRect(int item) const = 0;

    // Trees: the item's level (1 for the top) and its parent (-1 for a top item).
    virtual int Level(int /*item*/) const { return 0; }
    virtual int Parent(int /*item*/) const { return -1; }
    virtual bool Expandable(int /*item*/) const { return false; }
    virtual bool Expanded(int /*item*/) const { return false; }
    // Drop-down boxes: whether the list shows.
    virtual bool Open() const { return false; }

    // Buttons: enabled, a toggle (and whether it is pressed), and the click itself.
    virtual bool Enabled(int /*item*/) const { return true; }
    virtual bool IsToggle(int /*item*/) const { return false; }
    virtual bool Pressed(int /*item*/) const { return false; }
    // What the item's default action does (a click on a button, expand or collapse a
    // tree item, open a row); false when it has none.
    virtual bool Activate(int /*item*/) { return false; }
    virtual wxString ActionName() const { return wxString(); }
};

}  // namespace velmora::access
