/*
 * Keeps a list of array indices into the owner's records and carries out the list's row commands
 * on it: filling, sorting, filtering, moving and removing. Each command rewrites only positions_.
 * The move and remove commands also update the RowStates they are given, so the view's selection
 * and focus follow the rows. DropRows is the compaction step shared by filtering and removal, and
 * it takes its rows ascending.
 */
#include "filelists/DisplayOrder.h"

#include <algorithm>

namespace velmora {

void DisplayOrder::ShowAllRecords()
{
    positions_.resize(RecordCount());
    for (size_t i = 0; i < positions_.size(); ++i)
        positions_[i] = static_cast<int>(i);
}

std::vector<FileListItem*> DisplayOrder::GetItemVector()
{
    std::vector<FileListItem*> items;
    items.reserve(positions_.size());
    for (int index : positions_)
        items.push_back(&Record(index));
    return items;
}

IndexList DisplayOrder::GetAllRows() const
{
    // These are display positions, not array indices: records shown as [7, 3, 5] give [0, 1, 2].
    IndexList all(positions_.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    return all;
}

int DisplayOrder::FindName(int start, const std::function<bool(const wxString& name)>& matches) const
{
    // A negative start is treated as 0.
    for (int row = std::max(start, 0); row < GetCount(); ++row) {
        const wxString& name = GetItem(row).name;
        if (!name.empty() && matches(name))
            return row;
    }
    return -1;
}

void DisplayOrder::SortFrom(size_t first, const ItemOrder& goesBefore)
{
    if (first >= positions_.size())
        return;
    std::stable_sort(positions_.begin() + static_cast<std::ptrdiff_t>(first), positions_.end(), [&](int a, int b) {
        return goesBefore(Record(a), Record(b));
    });
}

void DisplayOrder::DropRows(const std::vector<int>& rows)
{
    // Rows are ascending: keep everything not listed, in order.
    size_t next = 0;
    size_t kept = 0;
    // One pass with two cursors. Positions [7, 3, 5, 9] with rows [1, 3] keep 7 and 5. The listed
    // rows must be ascending for next to meet each of them in turn.
    for (size_t i = 0; i < positions_.size(); ++i) {
        if (next < rows.size() && rows[next] == static_cast<int>(i)) {
            ++next;
            continue;
        }
        positions_[kept++] = positions_[i];
    }
    positions_.resize(kept);
}

void DisplayOrder::DropWhere(const std::function<bool(const FileListItem&)>& hidden)
{
    std::vector<int> dropped;
    // Scanning upward collects the rows in ascending order, as DropRows needs, and the parent
    // entry is never tested.
    for (int row = static_cast<int>(FirstMovableRow()); row < GetCount(); ++row) {
        if (hidden(GetItem(row)))
            dropped.push_back(row);
    }
    DropRows(dropped);
}

void DisplayOrder::SwapRows(RowStates& states, int upper)
{
    std::swap(positions_[static_cast<size_t>(upper)], positions_[static_cast<size_t>(upper) + 1]);
    // The selected and focused rows follow their record through the swap.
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

bool DisplayOrder::MoveUp(RowStates* states)
{
    std::vector<int>& selected = states->selected;
    if (positions_.empty() || selected.empty() || IsParentRow(selected[0]))
        return false;
    const int top = static_cast<int>(FirstMovableRow());
    bool moved = false;
    // Going down the selection, each row moves up past an unselected neighbour; the
    // first row that is already at the top stops the walk.
    for (size_t k = 0; k < selected.size(); ++k) {
        // Once a selected row is at the top, the rows after it stay put too. With a parent entry,
        // selected [2, 3] becomes [1, 2], while selected [1, 3] moves nothing.
        if (selected[k] <= top)
            break;
        SwapRows(*states, selected[k] - 1);
        moved = true;
    }
    std::sort(selected.begin(), selected.end());
    return moved;
}

bool DisplayOrder::MoveDown(RowStates* states)
{
    std::vector<int>& selected = states->selected;
    if (positions_.empty() || selected.empty() || selected.back() >= GetCount() - 1)
        return false;
    const size_t first = IsParentRow(selected[0]) ? 1 : 0;
    if (first >= selected.size())
        return false;
    // Works from the bottom up, so each row swaps with an unselected row below it: in five rows,
    // selected [2, 3] becomes [2, 4], then [3, 4].
    for (size_t k = selected.size(); k-- > first;)
        SwapRows(*states, selected[k]);
    std::sort(selected.begin(), selected.end());
    return true;
}

bool DisplayOrder::Remove(RowStates* states)
{
    if (positions_.empty() || states->selected.empty())
        return false;
    const size_t first = IsParentRow(states->selected[0]) ? 1 : 0;
    if (first >= states->selected.size())
        return false;
    int anchor = states->selected[first];
    const int oldCount = GetCount();
    DropRows(std::vector<int>(states->selected.begin() + static_cast<std::ptrdiff_t>(first), states->selected.end()));
    *states = RowStates{};
    // Only a lone last row is caught here: with five rows and [4] selected, anchor becomes 3. With
    // [3, 4] selected, anchor 3 stays but lies past the three rows left, so the else branch
    // selects row 2.
    if (anchor >= oldCount - 1)
        --anchor;
    if (anchor >= 0 && anchor < GetCount())
        *states = RowStates{{anchor}, anchor};
    else if (GetCount() > 0)
        *states = RowStates{{GetCount() - 1}, GetCount() - 1};
    return true;
}

void DisplayOrder::SetRotation(const RowStates& states, const wxString& degrees)
{
    for (int row : states.selected) {
        // Rows out of range are ignored rather than read, and folders keep their rotation.
        if (row >= 0 && row < GetCount() && !GetItem(row).IsFolder())
            GetItem(row).SetRotation(degrees);
    }
}

}  // namespace velmora
