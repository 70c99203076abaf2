#include "platform/ReadingLanes.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <memory>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Readings give way to the window's thread (the process's first): each runs nicer than
// it, so that on a busy machine keys, hover and paints are answered first.
TEST(ReadingPriorityTest, AReadingRunsNicerThanTheWindowsThread)
{
    errno = 0;
    const int window = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    ASSERT_EQ(errno, 0);
    if (window >= 19) GTEST_SKIP() << "the test runs at the lowest priority already";
    auto nice = std::make_shared<std::promise<int>>();
    std::future<int> read = nice->get_future();
    ReadingLanes::Program().Add({"", nullptr, 0, [nice] {
                                     errno = 0;
                                     const int mine = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
                                     nice->set_value(errno == 0 ? mine : -100);
                                 }, {}});
    ASSERT_EQ(read.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the reading never ran";
    EXPECT_GT(read.get(), window);
}

}  // namespace
}  // namespace velmora
