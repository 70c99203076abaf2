// When a list filled in batches shows the rows it has so far. Each showing merges the
// new rows with every row shown, so showing each batch of a big folder would cost the
// batches times the folder: instead the rows show at the first batch, then whenever
// they have doubled since they last showed, or when rows have waited long enough (a
// folder read slowly still shows its rows), and at the end. The cost of all the
// showings stays a small multiple of the last one.
#pragma once
#include <chrono>

namespace velmora {

class GrowingRowsPace {
public:
    using Clock = std::chrono::steady_clock;
    // Rows that came in later than this after the last showing show with the next batch.
    static constexpr std::chrono::milliseconds kLongestWait{500};

    // A new fill: nothing shown yet.
    void Restart() { shown_ = -1; }
    bool NothingShown() const { return shown_ < 0; }
    // Whether a batch that brings the list to `rows` rows shows them. Notes the showing
    // when true.
    bool ShowsBatch(int rows, Clock::time_point now);
    // Notes rows shown apart from a batch (the last one, a view change).
    void Shown(int rows, Clock::time_point now);

private:
    int shown_ = -1;
    Clock::time_point lastShown_{};
};

}  // namespace velmora
