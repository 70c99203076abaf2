/*
 * Checks the address history's rules: entries are trimmed, the newest comes first, duplicates are
 * matched without regard to case, and the list holds at most twenty. The history is saved to and
 * loaded from a MemoryProfile under numbered keys. Saving uses a predicate that drops unwanted
 * entries and deletes leftover numbered values. The lookups match case-insensitively.
 */
#include "browser/AddressHistory.h"

#include <gtest/gtest.h>

#include "platform/Profile.h"

namespace {

using velmora::AddressHistory;
using velmora::MemoryProfile;

TEST(AddressHistory, NewestFirstCaseInsensitiveDuplicatesGoAndTwentyAtMost)
{
    AddressHistory history;
    // Text that is blank after trimming is rejected with -1 and not stored.
    EXPECT_EQ(history.AddToHistory("   "), -1);
    history.AddToHistory("/home/Me");
    history.AddToHistory("/tmp");
    // The trimmed text matches "/home/Me" apart from case, so the old entry goes and this spelling
    // moves to the front, at index 0.
    EXPECT_EQ(history.AddToHistory("  /HOME/me "), 0);
    EXPECT_EQ(history.Entries(), (std::vector<wxString>{"/HOME/me", "/tmp"}));
    for (int i = 0; i < 20; ++i)
        history.AddToHistory(wxString::Format("/f%d", i));
    // The twenty new entries push out "/HOME/me" and "/tmp", leaving /f19 down to /f0.
    ASSERT_EQ(history.Entries().size(), 20u);
    EXPECT_EQ(history.Entries().front(), "/f19");
    EXPECT_EQ(history.Entries().back(), "/f0");
}

TEST(AddressHistory, SavingKeepsOnlyPlacesThatStillExistAndDeletesOlderValues)
{
    MemoryProfile profile;
    for (int i = 0; i < 5; ++i)
        profile.WriteProfileString("Address Bar", wxString::Format("MRU List%d", i), "/old");
    AddressHistory history;
    history.LoadHistory(profile, "Address Bar", "MRU List", true);
    history.AddToHistory("/b");
    history.AddToHistory("/gone");
    history.AddToHistory("/a");
    // The predicate removes "/gone" and the loaded "/old" entries, so only "/a" and "/b" are
    // written, to MRU List0 and MRU List1.
    history.SaveHistory(profile, [](const wxString& entry) { return entry != "/gone" && entry != "/old"; });

    EXPECT_EQ(profile.GetProfileString("Address Bar", "MRU List0"), "/a");
    EXPECT_EQ(profile.GetProfileString("Address Bar", "MRU List1"), "/b");
    // MRU List2 to List4 held "/old" before saving, and saving deletes them.
    for (int i = 2; i < 5; ++i)
        EXPECT_FALSE(profile.HasEntry("Address Bar", wxString::Format("MRU List%d", i))) << i;
    EXPECT_EQ(profile.GetProfileString("Address Bar", "MRU List"), "/a");

    AddressHistory reloaded;
    EXPECT_EQ(reloaded.LoadHistory(profile, "Address Bar", "MRU List", true), "/a");
    EXPECT_EQ(reloaded.Entries(), (std::vector<wxString>{"/a", "/b"}));
}

TEST(AddressHistory, WithoutASectionNothingIsReadOrSaved)
{
    MemoryProfile profile;
    AddressHistory history;
    // An empty section name makes loading return "" and leaves saving nothing to write.
    EXPECT_EQ(history.LoadHistory(profile, "", "MRU List", true), "");
    history.AddToHistory("/a");
    history.SaveHistory(profile, [](const wxString&) { return true; });
    EXPECT_TRUE(profile.Entries("").empty());
}

TEST(AddressHistory, CompletionFindsTheFirstEntryBeginningWithTheText)
{
    AddressHistory history;
    history.AddToHistory("/usr/share");
    history.AddToHistory("/Program Files");
    // The match ignores case and takes the first hit in newest-first order, so "/pro" finds
    // "/Program Files".
    EXPECT_EQ(history.FindPrefix("/pro"), 0);
    EXPECT_EQ(history.FindPrefix("/usr"), 1);
    EXPECT_EQ(history.FindPrefix("/x"), -1);
    EXPECT_EQ(history.FindExact("/PROGRAM FILES"), 0);
}

}  // namespace
