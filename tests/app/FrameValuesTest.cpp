// The main window's stored values, pane sizes, status texts and the file manager
// build's override of the General page.
#include <gtest/gtest.h>

#include "app/BandRows.h"
#include "app/DestinationOverride.h"
#include "app/MainFrameProfile.h"
#include "app/PaneLayout.h"
#include "app/StatusTotals.h"
#include "platform/Profile.h"
#include "resources/ids.h"
#include "settings/GeneralSettings.h"

namespace velmora {
namespace {

// The placement is stored under "Position_" entries named after its fields, such as showCmd and
// rcNormalPosition.right. A saved kShowMaximized reads back as 3.
TEST(FrameValuesTest, PlacementRoundTripUnderItsNames)
{
    MemoryProfile profile;
    WindowPlacement saved;
    saved.showCmd = kShowMaximized;
    saved.left = 10, saved.top = 20, saved.right = 810, saved.bottom = 620;
    SaveWindowPlacement(profile, kMainFrameSection, kPlacementEntry, saved);
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "Position_showCmd", 0), 3);
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "Position_rcNormalPosition.right", 0), 810);
    EXPECT_TRUE(profile.HasEntry("Main Frame", "Position_ptMaxPosition.y"));

    const WindowPlacement loaded = LoadWindowPlacement(profile, kMainFrameSection, kPlacementEntry);
    EXPECT_EQ(loaded.showCmd, 3);
    EXPECT_EQ(loaded.left, 10);
    EXPECT_EQ(loaded.bottom, 620);
    EXPECT_TRUE(loaded.HasNormalRect());

    // An empty profile gives show command 1 and no normal rectangle, as on a first start.
    const WindowPlacement first = LoadWindowPlacement(MemoryProfile(), kMainFrameSection, kPlacementEntry);
    EXPECT_EQ(first.showCmd, 1);
    EXPECT_FALSE(first.HasNormalRect());
}

// When the entries are missing, enabled reads 1 and disabled 0. Saving {0, 1} writes
// ShellIntegrate_Disabled as 1, and both flags read back as saved.
TEST(FrameValuesTest, ShellIntegrationDefaultsAndRoundTrip)
{
    MemoryProfile profile;
    ShellIntegration flags = LoadShellIntegration(profile, kMainFrameSection, kShellIntegrationEntry);
    EXPECT_EQ(flags.enabled, 1);
    EXPECT_EQ(flags.disabled, 0);
    SaveShellIntegration(profile, kMainFrameSection, kShellIntegrationEntry, {0, 1});
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "ShellIntegrate_Disabled", 0), 1);
    flags = LoadShellIntegration(profile, kMainFrameSection, kShellIntegrationEntry);
    EXPECT_EQ(flags.enabled, 0);
    EXPECT_EQ(flags.disabled, 1);
}

// The kept size is held between a quarter and three quarters of the whole. For 1000, sizes 0 and
// 100 rise to 250, 400 stays, and 900 falls to 750.
TEST(FrameValuesTest, KeptSizesComeBackBetweenAQuarterAndThreeQuarters)
{
    EXPECT_EQ(ClampKeptSize(0, 1000), 250);
    EXPECT_EQ(ClampKeptSize(100, 1000), 250);
    EXPECT_EQ(ClampKeptSize(400, 1000), 400);
    EXPECT_EQ(ClampKeptSize(900, 1000), 750);
    EXPECT_EQ(ClampKeptSize(1, 3), 1);   // 0.75 <= 1 <= 2.25
    EXPECT_EQ(ClampKeptSize(0, 3), 0);   // a quarter, truncated
}

// With no drag the rows split 3 to 1, so 800 gives 600 and 200. After a drag the dragged
// proportion holds: 100 to 200 over 900 gives 300 and 600.
TEST(FrameValuesTest, RowsFollowTheDraggedProportion)
{
    RowHeights rows = RowsAfterResize(800, false, 0, 0);
    EXPECT_EQ(rows.top, 600);
    EXPECT_EQ(rows.bottom, 200);
    rows = RowsAfterResize(900, true, 100, 200);  // dragged to one third
    EXPECT_EQ(rows.top, 300);
    EXPECT_EQ(rows.bottom, 600);
    // A quarter of 1001, truncated, gives 250.
    EXPECT_EQ(FirstTreeWidth(1001), 250);
}

// Each case gives each band's row and a wanted row count, clamped between one and the number of
// bands. More rows split the last shared row, and fewer rows join rows from the front.
TEST(FrameValuesTest, BandsReflowIntoMoreOrFewerRows)
{
    struct Case {
        std::vector<int> rows;
        int rowCount;
        std::vector<int> expected;
    };
    // The main window's bands: build toolbar, folder toolbar, address bar + Go button.
    const std::vector<int> start = {0, 1, 2, 2};
    const Case cases[] = {
        {start, 3, {0, 1, 2, 2}},
        {start, 4, {0, 1, 2, 3}},    // the Go button gets a row of its own
        {start, 2, {0, 0, 1, 1}},    // the two single rows join
        {start, 1, {0, 0, 0, 0}},
        {start, 9, {0, 1, 2, 3}},    // never more rows than bands
        {start, 0, {0, 0, 0, 0}},    // never fewer than one
        {{0, 0, 1, 1}, 3, {0, 0, 1, 2}},  // a tie splits the last row
        {{0, 0, 0, 0}, 2, {0, 0, 0, 1}},
        {{}, 2, {}},
    };
    // The row count goes with each failure to tell the cases apart.
    for (const Case& c : cases)
        EXPECT_EQ(FlowBandsIntoRows(c.rows, c.rowCount), c.expected) << c.rowCount;
}

// "file" stays singular for both 1 and 0 and turns plural for 2. The selected pane gets 45
// percent, truncated: 333 gives 149.
TEST(FrameValuesTest, StatusTextsAndPaneWidth)
{
    EXPECT_EQ(FormatTotalText("12 bytes", 1), "Total 12 bytes in 1 file");
    EXPECT_EQ(FormatTotalText("0 bytes", 0), "Total 0 bytes in 0 file");
    EXPECT_EQ(FormatSelectedText("1.50 MB", 2), "Selected 1.50 MB in 2 files");
    EXPECT_EQ(SelectedPaneWidth(1000), 450);
    EXPECT_EQ(SelectedPaneWidth(333), 149);
}

// An all-to-one override sets build mode 1 and points the name and folder at the given path. The
// values it changes are kept so that RestoreDestinationOptions can put them back.
TEST(FrameValuesTest, ShellBuildOverrideRestoresWhatItChanged)
{
    GeneralSettings page;
    page.SetBuildMode(0);
    page.SetDestinationPDFFileNameOptions(1);
    page.SetDestinationPDFFileNameString("mine");

    // After the restore below, the destination folder string is expected to read this path again.
    page.SetFileListPath(0, "/home/me/pdf");

    // A full path is the folder and the name of the output; a bare name takes the
    // folder the settings give.
    DestinationOverride kept;
    // "/tmp/out/book.PDF" gives the name "book", with the upper-case extension dropped. It also
    // gives folder option 1 with "/tmp/out".
    ApplyShellBuildOverride(page, ids::launch::kExplorerAllToOne, "/tmp/out/book.PDF", &kept);
    EXPECT_EQ(page.GetBuildMode(), 1);
    EXPECT_EQ(page.GetDestinationPDFFileNameString(), "book");
    EXPECT_EQ(page.GetDestinationPDFFilePathOptions(), 1);
    EXPECT_EQ(page.GetDestinationPDFFilePathString(), "/tmp/out");
    RestoreDestinationOptions(page, ids::launch::kExplorerAllToOne, kept);
    EXPECT_EQ(page.GetBuildMode(), 0);
    EXPECT_EQ(page.GetDestinationPDFFileNameString(), "mine");
    EXPECT_EQ(page.GetDestinationPDFFileNameOptions(), 1);
    EXPECT_EQ(page.GetDestinationPDFFilePathOptions(), 0);
    EXPECT_EQ(page.GetDestinationPDFFilePathString(), "/home/me/pdf");
    // A bare name changes the name only, and the folder option stays 0.
    ApplyShellBuildOverride(page, ids::launch::kExplorerAllToOne, "book", &kept);
    EXPECT_EQ(page.GetDestinationPDFFileNameString(), "book");
    EXPECT_EQ(page.GetDestinationPDFFilePathOptions(), 0);
    RestoreDestinationOptions(page, ids::launch::kExplorerAllToOne, kept);

    page.SetBuildMode(1);
    // A one-to-one override with an empty path sets build mode 0 and name option 0. The restore
    // brings both back to 1.
    ApplyShellBuildOverride(page, ids::launch::kExplorerOneToOne, "", &kept);
    EXPECT_EQ(page.GetBuildMode(), 0);
    EXPECT_EQ(page.GetDestinationPDFFileNameOptions(), 0);
    RestoreDestinationOptions(page, ids::launch::kExplorerOneToOne, kept);
    EXPECT_EQ(page.GetBuildMode(), 1);
    EXPECT_EQ(page.GetDestinationPDFFileNameOptions(), 1);
}

}  // namespace
}  // namespace velmora
