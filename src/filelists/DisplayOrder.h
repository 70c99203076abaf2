// The order in which a file list shows the records of its array, and the row commands
// every list offers on it.
//
// The order holds array indices into the owner's record array, so moving, sorting,
// removing and filtering reorder or drop indices and never touch the records. A row
// named ".." is the parent entry: it stays on top, never moves and is never removed.
// The helper is headless: the view tells it which rows are selected (RowStates) and
// shows the states it answers.
#pragma once
#include <functional>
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

    // The records stay the owner's; the order only points into them.
    explicit DisplayOrder(std::vector<FileListItem>& records) : records_(records) {}
    DisplayOrder(const DisplayOrder&) = delete;
    DisplayOrder& operator=(const DisplayOrder&) = delete;

    int GetCount() const { return static_cast<int>(positions_.size()); }
    bool IsEmpty() const { return positions_.empty(); }
    FileListItem& GetItem(int row) { return records_[static_cast<size_t>(positions_[static_cast<size_t>(row)])]; }
    const FileListItem& GetItem(int row) const
    {
        return records_[static_cast<size_t>(positions_[static_cast<size_t>(row)])];
    }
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

    std::vector<FileListItem>& records_;
    std::vector<int> positions_;
};

}  // namespace velmora
