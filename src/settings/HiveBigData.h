// Large values in a hive. From hive version 1.4 on, a value's data may fill one cell
// only up to kMaxDataCellBytes; larger data is stored through a big-data record: a
// "db" cell that counts the segments and points to a list of their cells, each segment
// holding up to kMaxDataCellBytes of the data in order. Readers of those versions
// (Windows among them) refuse or misread a larger data cell.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace velmora {

constexpr size_t kMaxDataCellBytes = 16344;

// A value whose data sits in one cell: the file offsets of its value record's cell and
// of its data cell (each at the cell's size field), and the data's length.
struct SingleCellValue {
    size_t valueCell;
    size_t dataCell;
    size_t length;
};

// Moves the data of each of `values` into a big-data record in a bin added at the end
// of `hive`, frees the old data cell, and brings the base block's size of the bins and
// checksum up to date. `hive` is a complete hive whose values are as described.
void MoveToBigData(std::string* hive, const std::vector<SingleCellValue>& values);

}  // namespace velmora
