/*
 * Checks GrowingRowsPace, which decides during one fill whether a batch's rows are shown: always
 * at the first batch, then once the row count has doubled since the last show or once enough time
 * has passed. Restart starts a new fill, and Shown records a show that happened.
 */
#include "browser/GrowingRowsPace.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;

// One fill's batches in turn: the rows each brings the list to, when it comes, and
// whether the list shows them then.
struct Step {
    int rows;
    std::chrono::milliseconds at;
    bool shows;
};

struct PaceCase {
    const char* what;
    std::vector<Step> steps;
};

TEST(GrowingRowsPaceTest, RowsShowAtTheFirstBatchThenWhenDoubledOrWaitedLong)
{
    const std::vector<PaceCase> cases = {
        {"a fast big folder shows at every doubling only",
         {{200, 0ms, true}, {300, 10ms, false}, {399, 20ms, false}, {400, 30ms, true}, {700, 40ms, false},
          {800, 50ms, true}, {1600, 60ms, true}, {3000, 70ms, false}}},
        {"a slow folder shows rows that waited long",
         {{200, 0ms, true}, {250, 400ms, false}, {260, 500ms, true}, {270, 900ms, false}, {280, 1000ms, true}}},
        {"a batch bringing no rows (all filtered away) shows nothing",
         {{10, 0ms, true}, {10, 2000ms, false}}},
    };
    for (const PaceCase& c : cases) {
        GrowingRowsPace pace;
        pace.Restart();
        const auto start = GrowingRowsPace::Clock::now();
        for (const Step& step : c.steps)
            EXPECT_EQ(pace.ShowsBatch(step.rows, start + step.at), step.shows)
                << c.what << ": " << step.rows << " rows at " << step.at.count() << " ms";
    }
}

TEST(GrowingRowsPaceTest, ANewFillShowsItsFirstBatchWhateverTheOneBeforeShowed)
{
    GrowingRowsPace pace;
    pace.Restart();
    const auto start = GrowingRowsPace::Clock::now();
    EXPECT_TRUE(pace.ShowsBatch(5000, start));
    // Restart must forget the 100000 rows shown, so 3 rows show at once, and 5 rows do not double
    // 3.
    pace.Shown(100000, start);
    pace.Restart();
    EXPECT_TRUE(pace.ShowsBatch(3, start + 1ms));
    EXPECT_FALSE(pace.ShowsBatch(5, start + 2ms));
}

}  // namespace
}  // namespace velmora
