/*
 * The row numbers become run lengths, runs are joined or split one at a time until they number the
 * wanted rows, and the runs are then numbered again from 0.
 */
#include "app/BandRows.h"

#include <algorithm>

namespace velmora {

std::vector<int> FlowBandsIntoRows(const std::vector<int>& rows, int rowCount)
{
    if (rows.empty())
        return rows;
    // The bands as runs: the size of every row in order.
    std::vector<int> runs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A run starts only where a band's row differs from its neighbour's, so the values
        // themselves do not matter: {5,5,2} gives runs {2,1}.
        if (i == 0 || rows[i] != rows[i - 1])
            runs.push_back(0);
        ++runs.back();
    }
    const int wanted = std::clamp(rowCount, 1, static_cast<int>(rows.size()));
    while (static_cast<int>(runs.size()) > wanted) {
        std::size_t best = 0;
        for (std::size_t i = 1; i + 1 < runs.size(); ++i)
            if (runs[i] + runs[i + 1] < runs[best] + runs[best + 1])
                best = i;
        runs[best] += runs[best + 1];
        runs.erase(runs.begin() + static_cast<long>(best) + 1);
    }
    // Clamping keeps wanted at most the band count, so the largest run here always has two bands
    // or more and never drops to 0: runs {3,1} spread over three rows become {2,1,1}.
    while (static_cast<int>(runs.size()) < wanted) {
        std::size_t largest = 0;
        for (std::size_t i = 1; i < runs.size(); ++i)
            if (runs[i] >= runs[largest])
                largest = i;
        --runs[largest];
        runs.insert(runs.begin() + static_cast<long>(largest) + 1, 1);
    }
    std::vector<int> result;
    for (std::size_t row = 0; row < runs.size(); ++row)
        result.insert(result.end(), static_cast<std::size_t>(runs[row]), static_cast<int>(row));
    return result;
}

}  // namespace velmora
