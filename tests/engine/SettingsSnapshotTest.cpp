// A snapshot of the settings pages made without the pages holds what an empty profile
// gives: one default for each value, the settings table's.
#include <gtest/gtest.h>

#include "BuildRunFixture.h"
#include "engine/BuildSettings.h"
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

// Where a build writes and what it does with an existing output come from the General
// page through the run's settings, which the naming, the checks and the end steps read.
TEST(SettingsSnapshot, TheRunTakesTheDestinationChoicesOfTheGeneralPage)
{
    BuildSettings unchanged;
    GatherBuildSettings(SettingsPagesValues{}, unchanged);
    EXPECT_TRUE(unchanged.destination == BuildSettings{}.destination);

    SettingsPagesValues pages;
    pages.general.DestinationPDFFilePathOptions = 1;
    pages.general.DestinationPDFFilePathString = "/set/folder";
    pages.general.DestinationPDFFileNameOptions = 1;
    pages.general.DestinationPDFFileNameString = "out";
    pages.general.WhenDestinationPDFFileExistedOptions = 3;
    BuildSettings settings;
    GatherBuildSettings(pages, settings);
    EXPECT_EQ(settings.destination.folderOption, 1);
    EXPECT_EQ(settings.destination.folder, "/set/folder");
    EXPECT_EQ(settings.destination.nameOption, 1);
    EXPECT_EQ(settings.destination.name, "out");
    EXPECT_EQ(settings.destination.existingFileOption, 3);
}

}  // namespace
}  // namespace velmora::test
