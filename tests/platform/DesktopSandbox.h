#pragma once
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test {

class DesktopSandbox : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
    // The home folder of the tests; data and config folders are "data" and "config" in it.
    static std::filesystem::path Home();
};

}  // namespace velmora::test
