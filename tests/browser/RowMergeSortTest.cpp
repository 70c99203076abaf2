#include "browser/RowMergeSort.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace {

using velmora::RowMergeSort;

// Rows sorted a comparison at a time end as a stable sort ends them, whatever runs they
// form: sorted, reversed, in pieces or in no order; equal keys keep their order.
TEST(RowMergeSortTest, SortsStablyWhereverItStops)
{
    std::mt19937 random(7);
    std::vector<int> keys(600);
    for (int& key : keys)
        key = static_cast<int>(random() % 40);
    const auto byKey = [&](int a, int b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; };
    std::vector<int> sorted(keys.size());
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i] = static_cast<int>(i);
    std::stable_sort(sorted.begin(), sorted.end(), byKey);
    std::vector<int> reversed(sorted.rbegin(), sorted.rend());
    std::vector<int> shuffled = sorted;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    std::vector<int> pieces = sorted;  // two sorted runs, the second first
    std::rotate(pieces.begin(), pieces.begin() + 250, pieces.end());

    for (const std::vector<int>& rows : {sorted, reversed, shuffled, pieces, std::vector<int>{}, std::vector<int>{3}}) {
        std::vector<int> expected = rows;
        std::stable_sort(expected.begin(), expected.end(), byKey);
        for (size_t slice : {size_t{1}, size_t{7}, size_t{100000}}) {
            RowMergeSort sort;
            sort.Start(rows, byKey);
            while (!sort.Advance(slice)) {}
            EXPECT_EQ(sort.TakeRows(), expected) << rows.size() << " rows, slices of " << slice;
            EXPECT_FALSE(sort.Running());
        }
    }
}

}  // namespace
