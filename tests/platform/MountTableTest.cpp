#include "platform/MountTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace velmora {
namespace {

// Lanes that start together each refresh the table before counting their reading on a
// mount: none may go on with the copy from before the first reading (empty, so every
// path on "/"), or its reading counts on the wrong mount's lanes.
TEST(MountTableTest, ThoseWhoRefreshTogetherAllSeeTheTableRead)
{
    for (int round = 0; round < 50; ++round) {
        MountTable table;
        std::atomic<int> ready{0};
        std::atomic<int> sawNoTable{0};
        std::vector<std::thread> lanes;
        for (int lane = 0; lane < 8; ++lane)
            lanes.emplace_back([&] {
                ++ready;
                while (ready.load() < 8) {
                }
                table.Refresh(std::chrono::seconds(2));
                if (table.Holding("/proc/self") != "/proc")
                    ++sawNoTable;
            });
        for (std::thread& lane : lanes)
            lane.join();
        ASSERT_EQ(sawNoTable.load(), 0) << "in round " << round;
    }
}

}  // namespace
}  // namespace velmora
