// A snapshot of the settings pages made without the pages holds what an empty profile
// gives: one default for each value, the settings table's.
#include <gtest/gtest.h>

#include "BuildRunFixture.h"
#include "engine/BuildSettings.h"
#include "engine/SettingsPagesValues.h"
#include "resources/ids.h"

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
    EXPECT_TRUE(made.optimize == copied.optimize);
    EXPECT_TRUE(made.fonts == copied.fonts);
    EXPECT_TRUE(made.tiff == copied.tiff);
    EXPECT_TRUE(made.header == copied.header);
    EXPECT_TRUE(made.footer == copied.footer);
    EXPECT_TRUE(made.watermark == copied.watermark);
}

// The General page keeps a folder pair per pane; the run takes the pair of the pane the
// build starts from, under the page's own names.
TEST(SettingsSnapshot, TheRunTakesTheFolderPairOfThePaneItStartsFrom)
{
    MemoryProfile profile;
    PlainSecrets secrets;
    int pane = ids::pane::kRightFileList;
    SettingsPages pages(profile, secrets, [&] { return pane; });
    pages.LoadAllSettings();
    GeneralSettings& general = *pages.GetGeneralPage();
    general.SetFileListPath(0, "/right/list");
    EXPECT_EQ(CopySettingsPages(pages).general.pathOption, 0);
    EXPECT_EQ(CopySettingsPages(pages).general.path, "/right/list");

    pane = ids::pane::kBuildList;
    const GeneralValues copied = CopySettingsPages(pages).general;
    EXPECT_EQ(copied.pathOption, 1);  // the build list's own pair, as an empty profile has it
    EXPECT_EQ(copied.path, "");
}

// Where a build writes and what it does with an existing output come from the General
// page through the run's settings, which the naming, the checks and the end steps read.
TEST(SettingsSnapshot, TheRunTakesTheDestinationChoicesOfTheGeneralPage)
{
    BuildSettings unchanged;
    GatherBuildSettings(SettingsPagesValues{}, unchanged);
    EXPECT_TRUE(unchanged.destination == BuildSettings{}.destination);

    SettingsPagesValues pages;
    pages.general.pathOption = 1;
    pages.general.path = "/set/folder";
    pages.general.nameOption = 1;
    pages.general.name = "out";
    pages.general.existingFileOption = 3;
    BuildSettings settings;
    GatherBuildSettings(pages, settings);
    EXPECT_EQ(settings.destination.folderOption, FolderOption::kSetFolder);
    EXPECT_EQ(settings.destination.folder, "/set/folder");
    EXPECT_EQ(settings.destination.nameOption, 1);
    EXPECT_EQ(settings.destination.name, "out");
    EXPECT_EQ(settings.destination.existingFileOption, 3);
}

}  // namespace
}  // namespace velmora::test
