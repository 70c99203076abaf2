/*
 * Tests MemoryProfile. Typed values round-trip, and section names match whether they use
 * backslashes or slashes, with or without a trailing separator. Stored text that does not parse
 * gives the caller's default instead. Deleting a section also removes its subsections, while
 * DeleteEntry removes just one value.
 */
#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ProfileTest, TypedValuesRoundTripAndDefaultsApplyToMissingOrBadValues)
{
    MemoryProfile profile;
    profile.WriteProfileInt("Settings\\GeneralSettings", "General_BuildMode", -7);
    profile.WriteProfileString("Settings\\DocumentInfo", "DocumentInfo_Title", wxString::FromUTF8("Tïtle"));
    profile.WriteProfileBinary("Main Frame", "Blob", {0x00, 0xAB, 0xFF});
    profile.WriteProfileDouble("Settings\\PDFPageOptions", "PageOptions_Width", 8.5);

    // The section was written with backslashes and is read with slashes and a trailing slash, yet
    // names the same section.
    EXPECT_EQ(profile.GetProfileInt("Settings/GeneralSettings/", "General_BuildMode", 1), -7);
    EXPECT_EQ(profile.GetProfileString("Settings\\DocumentInfo", "DocumentInfo_Title"), wxString::FromUTF8("Tïtle"));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(profile.GetProfileBinary("Main Frame", "Blob", &bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0xAB, 0xFF}));
    EXPECT_DOUBLE_EQ(profile.GetProfileDouble("Settings\\PDFPageOptions", "PageOptions_Width", 0), 8.5);

    // WriteText stores raw text, bypassing the typed writers. Surrounding spaces are accepted, but
    // empty text, trailing junk and values beyond the int range fall back to 5. INT_MIN itself
    // parses exactly.
    const struct { const char* stored; int expected; } ints[] = {
        {"12", 12}, {" 12 ", 12}, {"", 5}, {"abc", 5}, {"12x", 5}, {"99999999999", 5}, {"-2147483648", INT_MIN},
    };
    for (const auto& c : ints) {
        profile.WriteText("S", "I", c.stored);
        EXPECT_EQ(profile.GetProfileInt("S", "I", 5), c.expected) << c.stored;
    }
    // nan, inf, a comma used as the decimal mark, and non-numbers all give the default of 2.0.
    for (const char* bad : {"nan", "inf", "1,5", "x"}) {
        profile.WriteText("S", "D", bad);
        EXPECT_DOUBLE_EQ(profile.GetProfileDouble("S", "D", 2.0), 2.0) << bad;
    }
    for (const char* bad : {"ABC", "zz"}) {
        profile.WriteText("S", "B", bad);
        // Text that does not decode makes GetProfileBinary return false.
        EXPECT_FALSE(profile.GetProfileBinary("S", "B", &bytes)) << bad;
    }
    EXPECT_EQ(profile.GetProfileInt("Missing", "Entry", 3), 3);
}

TEST(ProfileTest, SectionsListAndDeleteWithTheirSubsections)
{
    MemoryProfile profile;
    profile.WriteProfileInt("Settings\\GeneralSettings", "A", 1);
    profile.WriteProfileInt("Settings\\Watermarks", "B", 2);
    profile.WriteProfileInt("Settings", "C", 3);
    profile.WriteProfileInt("Main Frame", "D", 4);

    // Subsections lists only the child names, without the parent's prefix. Entries lists only
    // values stored directly in the section, not those in its subsections.
    EXPECT_EQ(profile.Subsections("Settings"), (std::vector<wxString>{"GeneralSettings", "Watermarks"}));
    EXPECT_EQ(profile.Entries("Settings"), (std::vector<wxString>{"C"}));
    // The section and its subsections go, and the sibling section "Main Frame" stays.
    profile.DeleteSection("Settings");
    EXPECT_FALSE(profile.HasEntry("Settings\\GeneralSettings", "A"));
    EXPECT_FALSE(profile.HasEntry("Settings", "C"));
    EXPECT_TRUE(profile.HasEntry("Main Frame", "D"));
}

TEST(ProfileTest, DeleteEntryRemovesOneValueOnly)
{
    MemoryProfile profile;
    profile.WriteProfileString("Settings\\Watermarks", "List0", "a");
    profile.WriteProfileString("Settings\\Watermarks", "List1", "b");
    profile.DeleteEntry("Settings\\Watermarks\\", "List0");
    // Deleting an entry that does not exist changes nothing, and the trailing backslash on the
    // line before names the same section.
    profile.DeleteEntry("Settings\\Watermarks", "Missing");
    EXPECT_FALSE(profile.HasEntry("Settings\\Watermarks", "List0"));
    EXPECT_EQ(profile.Entries("Settings\\Watermarks"), std::vector<wxString>{"List1"});
}

}  // namespace
}  // namespace velmora
