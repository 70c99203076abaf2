#include "platform/ReadingsBesideWindow.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {
namespace {

// The window's side of a reading: an answer is used on the window's thread only while
// its reading is wanted, even when it was dropped on its way there; dropping one
// reading leaves the others.
TEST(ReadingsBesideWindowTest, AnAnswerDroppedOnItsWayIsNotUsedAndOthersStillAre)
{
    struct Window {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::function<void()>> queued;
    };
    auto window = std::make_shared<Window>();
    auto post = [window](std::function<void()> work) {
        std::lock_guard<std::mutex> lock(window->mutex);
        window->queued.push_back(std::move(work));
        window->changed.notify_all();
    };
    auto waitQueued = [&](size_t count) {
        std::unique_lock<std::mutex> lock(window->mutex);
        return window->changed.wait_for(lock, std::chrono::seconds(30), [&] { return window->queued.size() >= count; });
    };
    std::vector<int> used;
    ReadingsBesideWindow readings;
    const unsigned first = readings.Start<int>(post, [] { return 1; }, [&](int answer) { used.push_back(answer); });
    readings.Start<int>(post, [] { return 2; }, [&](int answer) { used.push_back(answer); });
    ASSERT_TRUE(waitQueued(2));
    EXPECT_TRUE(readings.AnyWanted());
    readings.Drop(first);  // its answer is already on its way
    for (std::function<void()>& work : window->queued)
        work();
    EXPECT_EQ(used, (std::vector<int>{2}));
    EXPECT_FALSE(readings.AnyWanted());

    // Dropped before it answers: nothing is even posted.
    auto gate = std::make_shared<std::atomic<bool>>(false);
    const unsigned stuck = readings.Start<int>(post, [gate] {
        while (!*gate)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 3;
    }, [&](int answer) { used.push_back(answer); });
    readings.DropAll();
    EXPECT_FALSE(readings.IsWanted(stuck));
    *gate = true;
    std::unique_lock<std::mutex> lock(window->mutex);
    EXPECT_FALSE(window->changed.wait_for(lock, std::chrono::milliseconds(300), [&] { return window->queued.size() > 2; }));
}

}  // namespace
}  // namespace velmora
