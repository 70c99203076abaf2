// The run-state word's waits. Every wait here is bounded: a poll that never wakes (a lost
// wake-up, a pause that holds through Continue or Cancel) fails the test with its
// message, and the stuck poll is left behind on a thread of its own instead of hanging
// the test program.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "engine/RunControl.h"
#include "engine/ToolPolicy.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// Far beyond what a working poll needs to wake, even on a busy machine.
constexpr auto kWakeBound = 30s;

std::future<int> PollAside(const std::shared_ptr<RunControl>& run)
{
    std::packaged_task<int()> poll([run] { return run->Poll(); });
    std::future<int> result = poll.get_future();
    std::thread(std::move(poll)).detach();
    return result;
}

TEST(RunControl, PausedPollWaitsUntilContinue)
{
    const auto run = std::make_shared<RunControl>(kBuildRunStates);
    EXPECT_EQ(run->Poll(), 1234);
    run->Pause();
    EXPECT_EQ(run->Peek(), 1224);
    std::future<int> poll = PollAside(run);
    EXPECT_EQ(poll.wait_for(50ms), std::future_status::timeout) << "a paused poll returned before Continue";
    run->Continue();
    ASSERT_EQ(poll.wait_for(kWakeBound), std::future_status::ready) << "Continue did not wake the paused poll";
    EXPECT_EQ(poll.get(), 1234);
}

TEST(RunControl, CancelWhilePausedWakesTheWorkerAndStaysFinal)
{
    const auto run = std::make_shared<RunControl>(ToolPolicyOf(ToolKind::kMerger).RunStates());
    run->Pause();
    std::future<int> poll = PollAside(run);
    EXPECT_EQ(poll.wait_for(20ms), std::future_status::timeout) << "a paused poll returned before Cancel";
    run->Cancel();
    ASSERT_EQ(poll.wait_for(kWakeBound), std::future_status::ready) << "Cancel did not wake the paused poll";
    EXPECT_EQ(poll.get(), 1308);
    run->Continue();
    run->Pause();
    std::future<int> after = PollAside(run);
    ASSERT_EQ(after.wait_for(kWakeBound), std::future_status::ready) << "a pause after Cancel held the poll";
    EXPECT_EQ(after.get(), 1308);
}

TEST(RunControl, ManyPausesAndContinuesLoseNoWakeUp)
{
    const auto run = std::make_shared<RunControl>(ToolPolicyOf(ToolKind::kSplitter).RunStates());
    const auto polled = std::make_shared<std::atomic<int>>(0);
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread([run, polled, done = std::move(done)]() mutable {
        for (int i = 0; i < 2000; ++i) {
            run->Poll();
            ++*polled;
        }
        done.set_value();
    }).detach();
    const auto bound = std::chrono::steady_clock::now() + kWakeBound;
    while (finished.wait_for(0s) != std::future_status::ready && std::chrono::steady_clock::now() < bound) {
        run->Pause();
        run->Continue();
    }
    ASSERT_EQ(finished.wait_for(kWakeBound), std::future_status::ready)
        << "the worker stopped waking after " << polled->load() << " of 2000 polls";
    EXPECT_EQ(run->Peek(), 1316);
}

}  // namespace
}  // namespace velmora
