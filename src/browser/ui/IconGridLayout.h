// Where the icon grid puts its items: every item in a cell of one size, so that an
// item's place, the item at a point and the item a key moves to are arithmetic, never
// a pass over the items.
//
// The icon layouts fill lines left to right and add lines downwards (scrolled up and
// down); the list layout fills columns top to bottom and adds columns to the right
// (scrolled sideways). A "line" is a row of cells in the first case and a column in
// the second; the grid scrolls by whole lines.
#pragma once
#include <wx/gdicmn.h>

namespace velmora {

class IconGridLayout {
public:
    enum class Kind { LargeIcons, SmallIcons, List };

    void SetKind(Kind kind) { kind_ = kind; }
    Kind GetKind() const { return kind_; }
    // The icon layouts: an icon above up to two lines of text; else one line beside it.
    bool IconsAbove() const { return kind_ == Kind::LargeIcons; }
    // Lines are columns, scrolled sideways.
    bool LinesAreColumns() const { return kind_ == Kind::List; }

    void SetCellSize(const wxSize& cell) { cell_ = cell; }
    const wxSize& GetCellSize() const { return cell_; }
    // The window's client size and the number of items.
    void SetExtent(const wxSize& client, int count);
    int GetCount() const { return count_; }

    // Items in a line, lines in all, lines that fit in the window whole (at least one).
    int PerLine() const { return perLine_; }
    int LineCount() const { return (count_ + perLine_ - 1) / perLine_; }
    int LinesInView() const;

    // The first line shown; kept within the lines there are.
    void SetFirstLine(int line);
    int GetFirstLine() const { return firstLine_; }
    // Scrolls as little as it takes to show the item's line whole.
    void ScrollToShow(int item);

    // The item's cell in client coordinates (off the window when scrolled away).
    wxRect CellRect(int item) const;
    // The item whose cell holds the point; -1 for none.
    int ItemAt(const wxPoint& point) const;
    // The first and one past the last item that the window shows, whole or in part.
    int FirstInView() const;
    int EndOfView() const;

    // Where a key moves from `item`: the arrow keys in the layout's directions (one
    // item along a line or one line across), a page of lines, the first and last item.
    enum class Move { Up, Down, Left, Right, PageUp, PageDown, Home, End };
    int Target(int item, Move move) const;

private:
    int LineExtent() const { return LinesAreColumns() ? cell_.x : cell_.y; }
    int ViewExtent() const { return LinesAreColumns() ? client_.x : client_.y; }

    Kind kind_ = Kind::LargeIcons;
    wxSize cell_{1, 1};
    wxSize client_;
    int count_ = 0;
    int perLine_ = 1;
    int firstLine_ = 0;
};

}  // namespace velmora
