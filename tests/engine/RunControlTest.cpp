#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/RunControl.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

TEST(RunControl, PausedPollWaitsUntilContinue)
{
    RunControl run(kBuildRunStates);
    EXPECT_EQ(run.Poll(), 1234);
    run.Pause();
    EXPECT_EQ(run.Peek(), 1224);
    auto poll = std::async(std::launch::async, [&] { return run.Poll(); });
    EXPECT_EQ(poll.wait_for(50ms), std::future_status::timeout);
    run.Continue();
    EXPECT_EQ(poll.get(), 1234);
}

TEST(RunControl, CancelWhilePausedWakesTheWorkerAndStaysFinal)
{
    RunControl run(kMergerRunStates);
    run.Pause();
    auto poll = std::async(std::launch::async, [&] { return run.Poll(); });
    EXPECT_EQ(poll.wait_for(20ms), std::future_status::timeout);
    run.Cancel();
    EXPECT_EQ(poll.get(), 1308);
    run.Continue();
    run.Pause();
    EXPECT_EQ(run.Poll(), 1308);
}

TEST(RunControl, ManyPausesAndContinuesLoseNoWakeUp)
{
    RunControl run(kSplitterRunStates);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i)
            run.Poll();
        done = true;
    });
    while (!done) {
        run.Pause();
        run.Continue();
    }
    worker.join();
    EXPECT_EQ(run.Peek(), 1316);
}

}  // namespace
}  // namespace velmora
