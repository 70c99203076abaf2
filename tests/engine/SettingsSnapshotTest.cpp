// A snapshot of the settings pages made without the pages holds what an empty profile
// gives: one default for each value, the settings table's.
#include <gtest/gtest.h>

#include "BuildRunFixture.h"
#include "engine/SettingsPagesValues.h"

namespace velmora::test {
namespace {

TEST(SettingsSnapshot, ADefaultSnapshotHoldsTheDefaultsOfAnEmptyProfile)
{
    MemoryProfile profile;
    PlainSecrets secrets;
    SettingsPages pages(profile, secrets);
    pages.LoadAllSettings();
    const SettingsPagesValues copied = CopySettingsPages(pages);
    const SettingsPagesValues made;
    // Group by group, so that a failure names the page whose default differs.
    EXPECT_TRUE(made.general == copied.general);
    EXPECT_TRUE(made.pageOptions == copied.pageOptions);
    EXPECT_TRUE(made.documentInfo == copied.documentInfo);
    EXPECT_TRUE(made.security == copied.security);
    EXPECT_TRUE(made.imageLayout == copied.imageLayout);
    EXPECT_TRUE(made.viewer == copied.viewer);
    EXPECT_TRUE(made.fonts == copied.fonts);
    EXPECT_TRUE(made.tiff == copied.tiff);
    EXPECT_TRUE(made.header == copied.header);
    EXPECT_TRUE(made.footer == copied.footer);
    EXPECT_TRUE(made.watermark == copied.watermark);
}

}  // namespace
}  // namespace velmora::test
