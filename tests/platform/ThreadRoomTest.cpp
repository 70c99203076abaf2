#include "platform/ThreadRoom.h"

#include <gtest/gtest.h>

#include "support/NoThreadLeft.h"

namespace velmora {
namespace {

// The probe says why where the system gives no thread, and nothing where it does; it
// leaves no thread behind either way.
TEST(ThreadRoomTest, TheProbeSaysWhyOnlyWhereTheSystemGivesNoThread)
{
    EXPECT_EQ(WhyNoThreads(4), "");
    EXPECT_EQ(test::WithNoThreadLeft([] { return WhyNoThreads(4); }), "Resource temporarily unavailable");
}

}  // namespace
}  // namespace velmora
