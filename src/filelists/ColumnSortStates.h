// The sort state of each column of a file list: not sorted, ascending or descending.
// At most one column is sorted at a time; a header click sorts its column ascending
// first and flips it after that.
#pragma once
#include <array>

namespace velmora {

template <int ColumnCount>
class ColumnSortStates {
public:
    static constexpr int kNotSorted = -1;
    static constexpr int kAscending = 1;
    static constexpr int kDescending = 0;

    // No column sorted.
    ColumnSortStates() { states_.fill(kNotSorted); }
    // The one column sorted ascending from the start.
    explicit ColumnSortStates(int ascendingColumn) : ColumnSortStates() { states_[ascendingColumn] = kAscending; }

    int Get(int column) const { return states_[static_cast<size_t>(column)]; }
    bool IsAscending(int column) const { return Get(column) == kAscending; }
    // The sorted column, -1 when none.
    int SortedColumn() const
    {
        for (int c = 0; c < ColumnCount; ++c) {
            if (states_[static_cast<size_t>(c)] != kNotSorted)
                return c;
        }
        return -1;
    }
    // A click on the column's header: it becomes ascending, or flips; every other
    // column loses its state.
    void Click(int column)
    {
        const int next = IsAscending(column) ? kDescending : kAscending;
        states_.fill(kNotSorted);
        states_[static_cast<size_t>(column)] = next;
    }

private:
    std::array<int, ColumnCount> states_;
};

}  // namespace velmora
