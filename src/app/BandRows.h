// How the bar area's bands re-flow when the user drags it taller or shorter: the
// bands keep their order, each row a run of neighbouring bands.
#pragma once
#include <vector>

namespace velmora {

// The row of every band (rows[i] for band i, rows counted from 0 without gaps) when
// the bands now on `rows` are spread over `rowCount` rows (1 to the number of bands).
// Fewer rows join the two neighbouring rows with the fewest bands between them (the
// first such pair on a tie); more rows move the last band of the row with the most
// bands (the last such row on a tie) to a row of its own.
std::vector<int> FlowBandsIntoRows(const std::vector<int>& rows, int rowCount);

}  // namespace velmora
