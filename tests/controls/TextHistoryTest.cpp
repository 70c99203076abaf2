// Text histories in the profile, and the font manager's list of faces.
#include <gtest/gtest.h>

#include "controls/FontManager.h"
#include "controls/TextHistory.h"
#include "platform/FileProfile.h"
#include "platform/Profile.h"
#include "support/TempDir.h"

using namespace velmora;

namespace {
// A history is stored as entries named kList0, kList1 and so on under this section. Its current
// value is stored under the bare list name.
const wxString kSection = "Settings\\Watermarks";
const wxString kList = "Watermarks_WatermarkContentMRU";

// Reads the first upTo numbered entries in order, so a test can compare what Save wrote with an
// expected vector.
std::vector<wxString> Stored(const Profile& profile, int upTo)
{
    std::vector<wxString> values;
    for (int i = 0; i < upTo; ++i)
        values.push_back(profile.GetProfileString(kSection, wxString::Format("%s%d", kList, i)));
    return values;
}
}  // namespace

// Blank text is refused with -1, and trimmed text goes in at index 0. Adding DRAFT replaces Draft
// and moves it above Final. After 25 more adds only the newest twenty remain, t24 down to t5,
// which pushes DRAFT and Final out.
TEST(TextHistory, AddTrimsMovesCaseInsensitiveDuplicatesAndKeepsTwenty)
{
    TextHistory history;
    EXPECT_EQ(history.Add("   "), -1);
    EXPECT_EQ(history.Add("  Draft  "), 0);
    history.Add("Final");
    history.Add("DRAFT");
    EXPECT_EQ(history.Entries(), (std::vector<wxString>{"DRAFT", "Final"}));
    for (int i = 0; i < 25; ++i)
        history.Add(wxString::Format("t%d", i));
    ASSERT_EQ(history.Entries().size(), 20u);
    EXPECT_EQ(history.Entries().front(), "t24");
    EXPECT_EQ(history.Entries().back(), "t5");
}

TEST(TextHistory, SaveClearsStaleEntriesAndLoadStopsAtTheFirstGap)
{
    // Twenty-three stored entries, then a lone one at 25 after a gap at 23 and 24.
    MemoryProfile profile;
    for (int i = 0; i < 23; ++i)
        profile.WriteProfileString(kSection, wxString::Format("%s%d", kList, i), wxString::Format("old%d", i));
    profile.WriteProfileString(kSection, kList + "25", "beyond the gap");

    TextHistory history;
    // Nothing is stored under the bare list name yet, so Load returns empty, and it reads no more
    // than twenty entries.
    EXPECT_EQ(history.Load(profile, kSection, kList, true), "");
    EXPECT_EQ(history.Entries().size(), 20u) << "at most the maximum is read";
    history.Add("a");
    // Adding a pushes old19 out, so twenty entries are written. Entries 20 to 22 are removed as
    // stale, entry 25 beyond the gap is untouched, and the second argument goes under the bare
    // list name.
    history.Save(profile, "typed");
    std::vector<wxString> saved{"a"};
    for (int i = 0; i < 19; ++i)
        saved.push_back(wxString::Format("old%d", i));
    EXPECT_EQ(Stored(profile, 20), saved);
    for (int i = 20; i < 23; ++i)
        EXPECT_FALSE(profile.HasEntry(kSection, wxString::Format("%s%d", kList, i))) << "stale entry " << i;
    EXPECT_EQ(profile.GetProfileString(kSection, kList + "25"), "beyond the gap") << "past the first gap";
    EXPECT_EQ(profile.GetProfileString(kSection, kList), "typed");

    TextHistory again;
    EXPECT_EQ(again.Load(profile, kSection, kList, true), "typed");
    EXPECT_EQ(again.Entries(), saved);

    // Emptying entry 1 leaves a gap right after the first entry, so a fresh load keeps only a.
    profile.WriteProfileString(kSection, kList + "1", "");
    TextHistory gap;
    gap.Load(profile, kSection, kList, false);
    EXPECT_EQ(gap.Entries(), (std::vector<wxString>{"a"}));
}

TEST(TextHistory, NothingHappensBeforeALoadAndCurrentValueNames)
{
    // Save before any Load writes nothing. A Load with an empty section leaves the added entry
    // alone. The current value's name is Last unless Load is given another.
    MemoryProfile profile;
    TextHistory history;
    history.Add("x");
    history.Save(profile, "x");
    EXPECT_TRUE(profile.Entries(kSection).empty());
    EXPECT_EQ(history.Load(profile, "", kList, true), "");
    EXPECT_EQ(history.Entries().size(), 1u) << "an empty section changes nothing";
    EXPECT_EQ(history.CurrentValueName(), "Last");
    history.Load(profile, kSection, kList, true, "Current");
    EXPECT_EQ(history.CurrentValueName(), "Current");
}

TEST(FontManager, OneSortedEntryPerFaceWithItsPicture)
{
    // The duplicate DejaVu Sans collapses to one entry, while Find matches names with their exact
    // letter case.
    FontManager manager({"liberation Serif", "DejaVu Sans", "Liberation Mono", "DejaVu Sans"});
    EXPECT_EQ(manager.Names(), (std::vector<wxString>{"DejaVu Sans", "Liberation Mono", "liberation Serif"}));
    ASSERT_NE(manager.Find("Liberation Mono"), nullptr);
    EXPECT_EQ(manager.Find("liberation mono"), nullptr) << "names compare exactly";
    EXPECT_EQ(manager.Find("DejaVu Sans")->iconIndex, 0);

    EXPECT_EQ(GetFontIconIndex(kRasterFontType), kNoFontIcon);
    EXPECT_EQ(GetFontIconIndex(kDeviceFontType), kNoFontIcon);
    EXPECT_EQ(GetFontIconIndex(kTrueTypeFontType | kOpenTypePostScript), 3);
    EXPECT_EQ(GetFontIconIndex(kTrueTypeFontType | kType1Font), 3);
    EXPECT_EQ(GetFontIconIndex(kTrueTypeFontType), 0);

    // The true-type-only switch is global, so it is reset to 0 before any assertion can end the
    // test early and leave it on. The raster face is dropped, and the two Serif entries merge,
    // source flags 1 and 2 giving 3.
    SetFontListTrueTypeOnly(1);
    FontManager trueTypeOnly;
    trueTypeOnly.AddFontEntry({"Fixed", kRasterFontType, 1, kNoFontIcon});
    trueTypeOnly.AddFontEntry({"Serif", kTrueTypeFontType, 1, 0});
    trueTypeOnly.AddFontEntry({"Serif", kTrueTypeFontType, 2, 0});
    SetFontListTrueTypeOnly(0);
    ASSERT_EQ(trueTypeOnly.Entries().size(), 1u);
    EXPECT_EQ(trueTypeOnly.Entries()[0].sourceFlags, 3u) << "a face seen twice is listed once";
}

// Two programs on one profile file each add a text to the same history and save it,
// the second without having read the first's: both texts stay, the last saved first,
// then the other's, then the older ones.
TEST(TextHistory, TwoProgramsAdditionsToOneHistoryMerge)
{
    test::TempDir dir;
    const wxString file = wxString::FromUTF8((dir / "p.conf").string());
    {
        // The seed stores older and then old, and flushes, so both programs below load the same
        // two entries.
        FileProfile seed(file);
        TextHistory history;
        history.Load(seed, kSection, kList, true);
        history.Add("older");
        history.Add("old");
        history.Save(seed, "old");
        ASSERT_TRUE(seed.Flush());
    }
    FileProfile first(file), second(file);
    TextHistory firstHistory, secondHistory;
    firstHistory.Load(first, kSection, kList, true);
    // Both load before either saves, so the first's history never holds the second's text.
    secondHistory.Load(second, kSection, kList, true);
    secondHistory.Add("from the second");
    secondHistory.Save(second, "from the second");
    ASSERT_TRUE(second.Flush());
    firstHistory.Add("from the first");
    firstHistory.Add("OLDER");  // moved to the top in other letters: the first's now
    firstHistory.Save(first, "from the first");
    ASSERT_TRUE(first.Flush());

    FileProfile after(file);
    TextHistory merged;
    // Trace: the first saved last, so its OLDER and from the first lead, then the second's text,
    // then old. The seed's older matches OLDER apart from case and appears once. That makes four
    // entries, so no index 4 exists.
    EXPECT_EQ(merged.Load(after, kSection, kList, true), "from the first");
    EXPECT_EQ(merged.Entries(), (std::vector<wxString>{"OLDER", "from the first", "from the second", "old"}));
    EXPECT_FALSE(after.HasEntry(kSection, kList + "4"));
}
