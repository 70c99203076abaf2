// The order in which a file list shows the records of its array, and the row commands
// every list offers on it.
//
// The order holds array indices into the owner's record array, so moving, sorting,
// removing and filtering reorder or drop indices and never touch the records. A row
// named ".." is the parent entry: it stays on top, never moves and is never removed.
// The helper is headless: the view tells it which rows are selected (RowStates) and
// shows the states it answers.
#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <numeric>
#include <vector>

#include <wx/string.h>

#include "filelists/FileListItem.h"
#include "filelists/IndexList.h"

namespace velmora {

// The selected rows (ascending display positions) and the focused row (-1: none).
struct RowStates {
    std::vector<int> selected;
    int focused = -1;
};

class DisplayOrder {
public:
    using ItemOrder = std::function<bool(const FileListItem&, const FileListItem&)>;

    // The records stay the owner's; the order only points into them. An owner that
    // appends to a large array keeps it in a deque, which never moves its records.
    explicit DisplayOrder(std::vector<FileListItem>& records) : vector_(&records) {}
    explicit DisplayOrder(std::deque<FileListItem>& records) : deque_(&records) {}
    DisplayOrder(const DisplayOrder&) = delete;
    DisplayOrder& operator=(const DisplayOrder&) = delete;

    int GetCount() const { return static_cast<int>(positions_.size()); }
    bool IsEmpty() const { return positions_.empty(); }
    FileListItem& GetItem(int row) { return Record(positions_[static_cast<size_t>(row)]); }
    const FileListItem& GetItem(int row) const { return Record(positions_[static_cast<size_t>(row)]); }
    // The array index of the row's record.
    int ArrayIndexOf(int row) const { return positions_[static_cast<size_t>(row)]; }
    bool FirstRowIsParent() const { return !positions_.empty() && GetItem(0).name == ".."; }
    // The first row a sort or a filter may touch: below the parent entry.
    size_t FirstMovableRow() const { return FirstRowIsParent() ? 1 : 0; }

    // ---- filling
    void Clear() { positions_.clear(); }
    // Every record in array order.
    void ShowAllRecords();
    void Append(int arrayIndex) { positions_.push_back(arrayIndex); }

    // ---- reading
    // The rows as record pointers; valid until the owner's array changes.
    std::vector<FileListItem*> GetItemVector();
    // Every row 0 .. n-1.
    IndexList GetAllRows() const;
    // The first row from `start` on (no wrap) whose name is not empty and matches; -1.
    int FindName(int start, const std::function<bool(const wxString& name)>& matches) const;

    // ---- rearranging
    // Sorts the rows from `first` on; rows the order holds equal keep their order.
    void SortFrom(size_t first, const ItemOrder& goesBefore);
    // The same by an order of the rows' offsets from `first`: for an order that made a
    // key per row once before the sort (rows cost more to compare than keys).
    template <class OffsetOrder>
    void SortOffsetsFrom(size_t first, OffsetOrder goesBefore);
    // Lets go of the buffer SortOffsetsFrom keeps for the next sort.
    void FreeSortBuffer() { sortOffsets_ = {}; }
    // Drops the rows below the parent entry that the test hides.
    void DropWhere(const std::function<bool(const FileListItem&)>& hidden);
    // Moves the selected rows one up / down, their states along; false when nothing moved.
    bool MoveUp(RowStates* states);
    bool MoveDown(RowStates* states);
    // Drops the selected rows (never the parent entry); the row after them, or the new
    // last row, ends selected and focused. False when nothing was dropped.
    bool Remove(RowStates* states);
    // Sets the rotation text of the selected rows that are not folders.
    void SetRotation(const RowStates& states, const wxString& degrees);

private:
    // Drops the listed rows (ascending).
    void DropRows(const std::vector<int>& rows);
    void SwapRows(RowStates& states, int upper);
    bool IsParentRow(int row) const { return GetItem(row).name == ".."; }
    FileListItem& Record(int index) const
    {
        const size_t i = static_cast<size_t>(index);
        return vector_ ? (*vector_)[i] : (*deque_)[i];
    }
    size_t RecordCount() const { return vector_ ? vector_->size() : deque_->size(); }

    // The owner's records: one of the two.
    std::vector<FileListItem>* vector_ = nullptr;
    std::deque<FileListItem>* deque_ = nullptr;
    std::vector<int> positions_;
    // SortOffsetsFrom's offsets, kept between sorts: the next sort of as many rows finds
    // its block in memory, whatever the allocator does with large blocks freed.
    std::vector<int> sortOffsets_;
};

template <class OffsetOrder>
void DisplayOrder::SortOffsetsFrom(size_t first, OffsetOrder goesBefore)
{
    if (first >= positions_.size())
        return;
    const auto from = positions_.begin() + static_cast<std::ptrdiff_t>(first);
    sortOffsets_.resize(positions_.size() - first);
    std::iota(sortOffsets_.begin(), sortOffsets_.end(), 0);
    std::stable_sort(sortOffsets_.begin(), sortOffsets_.end(),
                     [&](int a, int b) { return goesBefore(static_cast<size_t>(a), static_cast<size_t>(b)); });
    // The offsets become the rows' array indices in their new order, then the rows.
    for (int& offset : sortOffsets_)
        offset = from[offset];
    std::copy(sortOffsets_.begin(), sortOffsets_.end(), from);
}

}  // namespace velmora
