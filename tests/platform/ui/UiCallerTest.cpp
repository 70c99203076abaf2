/*
 * Checks how a worker thread calls into the UI thread through a UiCaller taken from a UiCallOwner.
 * The test's own thread plays the UI thread and runs the event loop through PumpUntil. Post queues
 * work to run there in order. Ask blocks the worker until its question has run, or returns the
 * given fallback once the owner is gone or the caller was never tied to one. Closing the owner
 * drops calls still queued and releases a worker waiting in Ask.
 */
#include "platform/ui/UiCaller.h"

#include <gtest/gtest.h>
#include <wx/wx.h>

#include <chrono>
#include <thread>
#include <vector>

namespace velmora {
namespace {

// Runs the UI thread's event loop until the condition holds (or 5 s pass).
template <typename Condition>
bool PumpUntil(Condition condition)
{
    // A deadline makes a call that never arrives fail the test instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        // wxYield handles pending UI events, and ProcessPendingEvents runs events queued from
        // other threads. The short sleep keeps the loop from spinning flat out.
        wxYield();
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Checking once more counts a condition that came true just at the deadline.
    return condition();
}

TEST(UiCallerTest, ProgressArrivesInOrderOnTheUiThreadAndQuestionsGetTheirAnswers)
{
    UiCallOwner owner;
    const std::thread::id uiThread = std::this_thread::get_id();
    std::vector<int> progress;
    bool allOnUiThread = true;
    std::atomic<bool> done{false};
    int answer = 0;

    // The caller is copied into the lambda, so the worker holds its own.
    std::thread worker([&, caller = owner.GetCaller()] {
        for (int i = 0; i < 50; ++i)
            caller.Post([&, i] {
                allOnUiThread = allOnUiThread && std::this_thread::get_id() == uiThread;
                progress.push_back(i);
            });
        // -1 is the fallback, returned only if the question could not be asked.
        answer = caller.Ask<int>([&] {
            allOnUiThread = allOnUiThread && std::this_thread::get_id() == uiThread;
            return static_cast<int>(progress.size()) + 1000;  // everything posted before came first
        }, -1);
        done = true;
    });
    // The worker stays blocked in Ask until this pump runs its question, so it can be joined only
    // afterwards.
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();

    ASSERT_EQ(progress.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(progress[i], i);
    EXPECT_TRUE(allOnUiThread);
    // 1050 is 1000 plus the 50 posts, which shows every post ran before the question.
    EXPECT_EQ(answer, 1050);
}

TEST(UiCallerTest, ClosedOwnerDropsWorkAndReleasesAWaitingWorker)
{
    auto owner = std::make_unique<UiCallOwner>();
    UiCaller caller = owner->GetCaller();
    bool ran = false;
    std::atomic<bool> asked{false};
    std::atomic<int> answer{0};

    std::thread worker([&] {
        caller.Post([&] { ran = true; });
        asked = true;
        answer = caller.Ask<int>([&] { ran = true; return 1; }, 7);
    });
    // The window goes while both calls still wait in the queue.
    while (!asked)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Gives the Ask time to be queued behind the Post before the owner is reset.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Resetting the owner closes every caller it gave out, including the one copied above.
    owner.reset();
    // Pumping handles the queued calls without running them, and the blocked Ask returns its
    // fallback, 7.
    EXPECT_TRUE(PumpUntil([&] { return answer.load() != 0; }));
    worker.join();

    EXPECT_FALSE(ran);
    EXPECT_EQ(answer, 7);
    EXPECT_FALSE(caller.IsOpen());
    // A closed caller returns the fallback at once without running the question.
    EXPECT_EQ(caller.Ask<int>([] { return 1; }, 9), 9);
    // A default-constructed caller has no owner and also returns its fallback.
    EXPECT_EQ(UiCaller().Ask<int>([] { return 1; }, 3), 3);
}

TEST(UiCallerTest, AskingOnTheUiThreadAnswersAtOnceAndQuestionsMayThrow)
{
    UiCallOwner owner;
    // Asked on the UI thread itself, the question runs directly and its value comes back with no
    // pumping.
    EXPECT_EQ(owner.GetCaller().Ask<int>([] { return 5; }, 0), 5);

    std::atomic<bool> done{false};
    bool thrown = false;
    std::thread worker([&, caller = owner.GetCaller()] {
        try {
            // The question's exception is carried back and thrown from Ask on the worker.
            caller.Ask<int>([]() -> int { throw std::runtime_error("no answer"); }, 0);
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(thrown);
}

}  // namespace
}  // namespace velmora
