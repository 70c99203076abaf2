// Sorts rows a little at a time, so that the window's thread can put a big folder's
// rows in order between its events: each Advance does a bounded part of the work and
// the sort goes on where it stopped.
//
// A natural merge sort: the runs the rows already form (in order, or in strict reverse
// order, which is turned round) are found first, then merged two by two until one run
// is left. Rows that come mostly sorted (the rows shown, then a batch sorted beside the
// window) cost a single merge; any rows cost at most a full merge sort. Stable: rows
// the order holds equal keep their order.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace velmora {

class RowMergeSort {
public:
    // Whether the row (an array index) a goes before b.
    using Order = std::function<bool(int a, int b)>;

    // Starts sorting the rows by the order; any sort under way is dropped.
    void Start(std::vector<int> rows, Order goesBefore);
    // Goes on for about this many comparisons; true once the rows are sorted.
    bool Advance(size_t comparisons);
    bool Running() const { return phase_ != Phase::kIdle; }
    bool Done() const { return phase_ == Phase::kDone; }
    // The sorted rows, once Done; the sort is then over.
    std::vector<int> TakeRows();
    // Drops the sort under way and its buffers.
    void Clear();

private:
    enum class Phase { kIdle, kRuns, kMerge, kDone };

    void EndRun(size_t end);
    void EndPass();

    Phase phase_ = Phase::kIdle;
    Order goesBefore_;
    std::vector<int> rows_;
    std::vector<int> merged_;
    // Where each run ends (the first run begins at 0).
    std::vector<size_t> runEnds_;
    std::vector<size_t> mergedEnds_;
    // Finding runs: the run under way begins at runStart_; at_ is the next row to look at.
    size_t runStart_ = 0;
    size_t at_ = 0;
    bool descending_ = false;
    // Merging: the pair of runs (pair_ * 2, pair_ * 2 + 1) and the cursors in them.
    size_t pair_ = 0;
    size_t left_ = 0, leftEnd_ = 0, right_ = 0, rightEnd_ = 0, out_ = 0;
    bool pairStarted_ = false;
};

}  // namespace velmora
