/*
 * Turns the cell size, client size and item count into grid geometry. SetExtent works out how many
 * cells fit along a line and clamps the first line again. Every other method maps an item index, a
 * point or a key move to another by dividing by, or taking the remainder of, that per-line count.
 * SetKind and SetCellSize do not recompute perLine_, so SetExtent must follow any change to them.
 */
#include "browser/ui/IconGridLayout.h"

#include <algorithm>

namespace velmora {

void IconGridLayout::SetExtent(const wxSize& client, int count)
{
    client_ = client;
    count_ = std::max(count, 0);
    // In the list layout lines are columns, so cells are counted down the client height; otherwise
    // across its width. The max with 1 keeps a zero cell size from dividing by zero. Example:
    // client width 500 and cell width 120 give 4 per line.
    const int across = LinesAreColumns() ? client_.y / std::max(cell_.y, 1) : client_.x / std::max(cell_.x, 1);
    // There is at least one cell per line even in a window narrower than a cell, so every division
    // by perLine_ elsewhere is defined.
    perLine_ = std::max(across, 1);
    // Clamping again keeps the first line valid after a resize or a smaller count.
    SetFirstLine(firstLine_);
}

int IconGridLayout::LinesInView() const
{
    return std::max(ViewExtent() / std::max(LineExtent(), 1), 1);
}

void IconGridLayout::SetFirstLine(int line)
{
    // The last useful start is the line count less the lines in view: 10 lines with 4 in view
    // allow 0 to 6. Fewer lines than fit clamp to 0.
    firstLine_ = std::clamp(line, 0, std::max(LineCount() - LinesInView(), 0));
}

void IconGridLayout::ScrollToShow(int item)
{
    if (item < 0 || item >= count_)
        return;
    // A line above the view becomes the first line; a line below it becomes the last whole line in
    // view.
    const int line = item / perLine_;
    if (line < firstLine_)
        SetFirstLine(line);
    else if (line >= firstLine_ + LinesInView())
        SetFirstLine(line - LinesInView() + 1);
}

wxRect IconGridLayout::CellRect(int item) const
{
    // The line is counted from the first shown line, so items scrolled away get rectangles at
    // negative or far offsets.
    const int line = item / perLine_ - firstLine_;
    const int along = item % perLine_;
    if (LinesAreColumns())
        return wxRect(wxPoint(line * cell_.x, along * cell_.y), cell_);
    return wxRect(wxPoint(along * cell_.x, line * cell_.y), cell_);
}

int IconGridLayout::ItemAt(const wxPoint& point) const
{
    if (point.x < 0 || point.y < 0)
        return -1;
    const int column = point.x / std::max(cell_.x, 1);
    const int row = point.y / std::max(cell_.y, 1);
    const int line = (LinesAreColumns() ? column : row) + firstLine_;
    const int along = LinesAreColumns() ? row : column;
    // A point in the strip past the last whole cell of a line, narrower than a cell, hits nothing.
    if (along >= perLine_)
        return -1;
    // The product is widened to long so that a large first line cannot overflow before it is
    // compared with the count.
    const long item = static_cast<long>(line) * perLine_ + along;
    return item < count_ ? static_cast<int>(item) : -1;
}

int IconGridLayout::FirstInView() const
{
    return std::min(firstLine_ * perLine_, count_);
}

int IconGridLayout::EndOfView() const
{
    // A line cut by the window's edge is shown in part.
    const int lines = (ViewExtent() + LineExtent() - 1) / std::max(LineExtent(), 1);
    // Ceiling division counts a part-shown line: a view of 300 with lines of 120 gives 3 lines,
    // the third cut. The result is capped at the count.
    return static_cast<int>(std::min<long>(static_cast<long>(firstLine_ + lines) * perLine_, count_));
}

int IconGridLayout::Target(int item, Move move) const
{
    if (count_ == 0)
        return -1;
    // A start outside the items, such as -1 for no focused row, moves to the first item whatever
    // the key.
    if (item < 0 || item >= count_)
        return 0;
    const bool columns = LinesAreColumns();
    int step = 0;
    switch (move) {
    case Move::Home: return 0;
    case Move::End: return count_ - 1;
    // A page moves by a whole page of items, keeping the place along the line, and is clamped to
    // the first or last item.
    case Move::PageUp: return std::max(item - perLine_ * LinesInView(), 0);
    case Move::PageDown: return std::min(item + perLine_ * LinesInView(), count_ - 1);
    case Move::Up: step = columns ? -1 : -perLine_; break;
    case Move::Down: step = columns ? 1 : perLine_; break;
    case Move::Left: step = columns ? -perLine_ : -1; break;
    case Move::Right: step = columns ? perLine_ : 1; break;
    }
    const long target = static_cast<long>(item) + step;
    // A step before the first item leaves the item where it is.
    if (target < 0)
        return item;
    if (target < count_)
        return static_cast<int>(target);
    // Across to a last line shorter than this one: its last item.
    const bool across = step == perLine_ && perLine_ > 1;
    return across && item / perLine_ < LineCount() - 1 ? count_ - 1 : item;
}

}  // namespace velmora
