/*
 * A resumable natural merge sort over row indexes. Start takes the rows and the order, and Advance
 * spends a budget of comparisons on each call. It first finds the runs and records where each
 * ends, then merges neighbouring runs pass by pass from rows_ into merged_ and swaps the two,
 * until one run is left. All cursors live in members, so a call that runs out of budget stops
 * mid-step and the next call goes on from there. TakeRows hands the result back and resets
 * everything.
 */
#include "browser/RowMergeSort.h"

#include <algorithm>
#include <utility>

namespace velmora {

void RowMergeSort::Start(std::vector<int> rows, Order goesBefore)
{
    // Clearing first resets every cursor and run list, so a sort that was under way leaves nothing
    // behind.
    Clear();
    rows_ = std::move(rows);
    goesBefore_ = std::move(goesBefore);
    // Zero or one row is sorted already and needs no comparisons.
    phase_ = rows_.size() < 2 ? Phase::kDone : Phase::kRuns;
}

void RowMergeSort::Clear()
{
    phase_ = Phase::kIdle;
    // Drops the order, and whatever it captured, along with the buffers.
    goesBefore_ = nullptr;
    rows_ = {};
    merged_ = {};
    runEnds_.clear();
    mergedEnds_.clear();
    runStart_ = at_ = 0;
    descending_ = false;
    pair_ = 0;
    pairStarted_ = false;
}

std::vector<int> RowMergeSort::TakeRows()
{
    std::vector<int> rows = std::move(rows_);
    Clear();
    return rows;
}

void RowMergeSort::EndRun(size_t end)
{
    // The run is strictly descending, so reversing it makes it ascending without swapping any
    // equal rows.
    if (descending_)
        std::reverse(rows_.begin() + static_cast<std::ptrdiff_t>(runStart_),
                     rows_.begin() + static_cast<std::ptrdiff_t>(end));
    runEnds_.push_back(end);
    runStart_ = end;
    descending_ = false;
}

void RowMergeSort::EndPass()
{
    // After a pass, merged_ holds the rows and mergedEnds_ holds the new run ends; the old buffer
    // is reused as the next pass's output.
    rows_.swap(merged_);
    runEnds_.swap(mergedEnds_);
    mergedEnds_.clear();
    pair_ = 0;
    pairStarted_ = false;
    if (runEnds_.size() <= 1) {
        merged_ = {};
        phase_ = Phase::kDone;
    }
}

bool RowMergeSort::Advance(size_t comparisons)
{
    const size_t count = rows_.size();
    // Moving to the next row of a run costs no comparison; every other step costs one, and an
    // empty budget returns with at_ unchanged. Example with values 3 1 2 5 4: the runs are [3 1],
    // reversed to [1 3], then [2 5], then [4], so runEnds_ is {2,4,5}.
    while (phase_ == Phase::kRuns) {
        if (at_ >= count) {
            EndRun(count);
            if (runEnds_.size() <= 1) {
                phase_ = Phase::kDone;
            } else {
                phase_ = Phase::kMerge;
                merged_.resize(count);
            }
            break;
        }
        if (at_ == runStart_) {
            ++at_;
            continue;
        }
        if (comparisons == 0)
            return false;
        --comparisons;
        const int row = rows_[at_];
        const int before = rows_[at_ - 1];
        if (at_ == runStart_ + 1) {
            // A run's direction is set by its first two rows; a reversed run must be
            // strictly reversed, so that turning it round keeps equal rows in order.
            descending_ = goesBefore_(row, before);
            ++at_;
            continue;
        }
        // A descending run goes on only while rows are strictly before the one before them, so an
        // equal row ends it; an ascending run accepts equal rows.
        if (descending_ ? goesBefore_(row, before) : !goesBefore_(row, before))
            ++at_;
        else
            EndRun(at_);
    }
    while (phase_ == Phase::kMerge) {
        if (!pairStarted_) {
            const size_t first = pair_ * 2;
            if (first >= runEnds_.size()) {
                EndPass();
                break;
            }
            left_ = out_ = first == 0 ? 0 : runEnds_[first - 1];
            leftEnd_ = right_ = runEnds_[first];
            // With an odd number of runs, the last one has no partner; its right run is empty and
            // it is copied across unchanged.
            rightEnd_ = first + 1 < runEnds_.size() ? runEnds_[first + 1] : leftEnd_;
            pairStarted_ = true;
        }
        while (left_ < leftEnd_ && right_ < rightEnd_) {
            if (comparisons == 0)
                return false;
            --comparisons;
            // The right row is taken only when it is strictly before the left one, so ties take
            // the left row, which keeps the sort stable.
            if (goesBefore_(rows_[right_], rows_[left_]))
                merged_[out_++] = rows_[right_++];
            else
                merged_[out_++] = rows_[left_++];
        }
        // At most one of these two copies is non-empty: they move whatever is left of the run that
        // did not run out.
        out_ = std::copy(rows_.begin() + static_cast<std::ptrdiff_t>(left_),
                         rows_.begin() + static_cast<std::ptrdiff_t>(leftEnd_),
                         merged_.begin() + static_cast<std::ptrdiff_t>(out_))
               - merged_.begin();
        out_ = std::copy(rows_.begin() + static_cast<std::ptrdiff_t>(right_),
                         rows_.begin() + static_cast<std::ptrdiff_t>(rightEnd_),
                         merged_.begin() + static_cast<std::ptrdiff_t>(out_))
               - merged_.begin();
        left_ = leftEnd_;
        right_ = rightEnd_;
        // With ends {2,4,5}, the first pass yields {4,5} and the second yields {5}, after which
        // EndPass ends the sort.
        mergedEnds_.push_back(rightEnd_);
        ++pair_;
        pairStarted_ = false;
    }
    return phase_ == Phase::kDone;
}

}  // namespace velmora
