// The options dialogs' committed and working values.
#include <gtest/gtest.h>

#include "tools/ToolOptions.h"

namespace velmora::test {
namespace {

TEST(ToolOptions, OkChecksPasswordsOnlyInMode1)
{
    // A new state starts with password mode 0 in both its committed and working values.
    OptionsState<MergerOptions> options;
    options.Working().password.mode = 1;
    CheckResult result = options.Ok(ToolKind::kMerger);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->message, "Please enter owner password.");
    EXPECT_EQ(result->caption, "PDF Merger Options");
    // A refused Ok commits nothing, so the committed mode stays 0.
    EXPECT_EQ(options.GetPasswordMode(), 0);  // nothing committed

    options.Working().password.password = "";
    options.Working().password.confirmation = "x";
    // With the password empty but a confirmation typed, the mismatch message comes, not the
    // request for a password.
    EXPECT_EQ(options.Ok(ToolKind::kMerger)->message, "Owner password do not match, please enter again.");
    options.Working().password.password = "Secret";
    options.Working().password.confirmation = "secret";
    // Passwords are compared with case: "Secret" and "secret" differ.
    EXPECT_EQ(options.Ok(ToolKind::kMerger)->message, "Owner password do not match, please enter again.");

    options.Working().password.confirmation = "Secret";
    // Only once the two passwords match does Ok commit the mode and the password.
    EXPECT_FALSE(options.Ok(ToolKind::kMerger));
    EXPECT_EQ(options.GetPasswordMode(), 1);
    EXPECT_EQ(options.GetOwnerPassword(), "Secret");
}

TEST(ToolOptions, Mode0DropsATypedPasswordAndCancelRestores)
{
    OptionsState<ExtractorOptions> options;
    options.Working().password = {1, "old", "old"};
    // This commits mode 1 with the password "old".
    ASSERT_FALSE(options.Ok(ToolKind::kExtractor));

    options.Working().password = {0, "typed", "typed"};
    options.Working().rangeMode = 2;
    ASSERT_FALSE(options.Ok(ToolKind::kExtractor));
    EXPECT_EQ(options.GetPasswordMode(), 0);
    // Ok in mode 0 keeps the previously committed password and puts it back into the working
    // values, while other fields such as rangeMode are committed.
    EXPECT_EQ(options.GetOwnerPassword(), "old");
    EXPECT_EQ(options.Working().password.password, "old");
    EXPECT_EQ(options.Committed().rangeMode, 2);

    options.Working().rangeMode = 0;
    options.Working().pageList = "1-3";
    // Cancel copies the committed values over the working ones: rangeMode goes back to 2, and
    // pageList to the empty list that was committed.
    options.Cancel();
    EXPECT_EQ(options.Working().rangeMode, 2);
    EXPECT_EQ(options.Working().pageList, "");
}

TEST(ToolOptions, PageNumbersAndSpinSteps)
{
    EXPECT_EQ(ParsePageNumber("1"), 1);
    // Surrounding spaces are allowed, and 9999999 is the largest page number accepted.
    EXPECT_EQ(ParsePageNumber(" 9999999 "), 9999999);
    for (const char* bad : {"0", "10000000", "", "abc", "3x", "-2"})
        EXPECT_FALSE(ParsePageNumber(bad)) << bad;
    EXPECT_EQ(SpinStep(1, -1), 2);
    // A direction of -1 adds one, even past the largest number ParsePageNumber accepts.
    EXPECT_EQ(SpinStep(9999999, -1), 10000000);
    EXPECT_EQ(SpinStep(2, 1), 1);
    // A direction of 1 takes one away, but never below 1.
    EXPECT_EQ(SpinStep(1, 1), 1);
}

}  // namespace
}  // namespace velmora::test
