// The finder's search terms, its matching and the meeting point of its two workers.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "resources/ids.h"
#include "tools/FinderRun.h"
#include "tools/FinderSearch.h"

namespace velmora::test {
namespace {

// Only the title varies between the items this builds; the file name is fixed, so a match can come
// only from the field under test.
FileListItem Titled(const wxString& title)
{
    FileListItem item;
    item.name = "x.pdf";
    item.EditPdf().title = title;
    return item;
}

TEST(FinderSearch, TermsAreWordsOrTheWholeText)
{
    // In word mode, runs of spaces split the text and the outer spaces are dropped; in whole-text
    // mode the inner spaces stay and only the ends are trimmed.
    EXPECT_EQ(BuildSearchTerms("  annual   report ", false), (std::vector<wxString>{"annual", "report"}));
    EXPECT_EQ(BuildSearchTerms("  annual   report ", true), (std::vector<wxString>{"annual   report"}));
    // Text of nothing but spaces gives no terms at all.
    EXPECT_TRUE(BuildSearchTerms("   ", false).empty());
    // A 600-character whole text is cut down to kMaxSearchTermChars.
    EXPECT_EQ(BuildSearchTerms(wxString('a', 600), true)[0].length(), kMaxSearchTermChars);
}

TEST(FinderSearch, MatchesAnyTermInTheChosenField)
{
    // Item 0 holds "annual", item 1 "Report", item 2 both words, and item 3 has an empty title, so
    // it can never match.
    std::vector<FileListItem> batch = {Titled("the annual figures"), Titled("Report 2024"), Titled("annual report"),
                                       Titled("")};
    // Item 1's author also says "annual", but the query searches titles, so the author does not
    // count toward its match.
    batch[1].EditPdf().author = "annual";
    FinderQuery query{BuildSearchTerms("Annual report", false), FinderField::kTitle, false};
    // Case is ignored and any one word is enough, so items 0, 1 and 2 match and item 3 does not.
    EXPECT_EQ(MatchFoundItems(batch, {0, 1, 2, 3}, query), (IndexList{0, 1, 2}));

    query.terms = BuildSearchTerms("Annual report", true);
    // As one whole term, "Annual report" occurs only in item 2, ignoring case.
    EXPECT_EQ(MatchFoundItems(batch, {0, 1, 2, 3}, query), (IndexList{2}));
    query.matchCase = true;
    // With case matched, "Annual" no longer equals "annual" in item 2, so nothing matches.
    EXPECT_TRUE(MatchFoundItems(batch, {0, 1, 2, 3}, query).empty());

    query = {{"annual"}, FinderField::kAuthor, true};
    int done = 0;
    // Only candidates 1 and 2 are searched; item 1 matches by its author. The progress callback's
    // last value is 2, the number of candidates looked at.
    EXPECT_EQ(MatchFoundItems(batch, {1, 2}, query, [&](int n) { done = n; }), (IndexList{1}));
    EXPECT_EQ(done, 2);
}

TEST(FinderSearch, FilesWhoseInformationCannotBeReadNeverMatch)
{
    // Unreadable and protected files carry "-" and "*" in every field.
    std::vector<FileListItem> batch(3);
    // Items 0 and 1 carry a mark in the page count and in the author; item 2 has a real count and
    // an author that merely contains both marks.
    const char* marks[] = {"-", "*", "12"};
    const char* authors[] = {"-", "*", "Jean-Luc *"};
    for (int i = 0; i < 3; ++i) {
        batch[i].EditPdf().pageCountText = marks[i];
        batch[i].EditPdf().author = authors[i];
    }
    for (const char* find : {"-", "*"}) {
        FinderQuery query{BuildSearchTerms(find, false), FinderField::kAuthor, false};
        // Searching for either mark finds only item 2, so an author that is exactly the mark never
        // matches.
        EXPECT_EQ(MatchFoundItems(batch, {0, 1, 2}, query), (IndexList{2})) << find;
    }
}

// The walker hands over three batches while the matcher takes them one by one.
TEST(FinderRun, EveryBatchReachesTheMatcherInOrder)
{
    FinderRun run;
    // The walker runs on its own thread and finishes after handing over three batches, of sizes 3,
    // 2 and 1.
    std::thread walker([&] {
        for (int n : {3, 2, 1})
            run.HandOver(std::vector<FileListItem>(n));
        run.FinishWalk();
    });
    std::vector<size_t> sizes;
    // TakeBatch gives a batch while any are left; after FinishWalk and the last batch, it answers
    // empty and the loop ends.
    while (auto batch = run.TakeBatch())
        sizes.push_back(batch->size());
    walker.join();
    EXPECT_EQ(sizes, (std::vector<size_t>{3, 2, 1}));
}

TEST(FinderRun, PauseHoldsTheWalkerAndCancelWins)
{
    FinderRun run;
    EXPECT_EQ(run.GetWalkerState(), ids::tools::finder::kWalkerRunning);
    run.Pause();
    EXPECT_EQ(run.GetWalkerState(), ids::tools::finder::kWalkerPaused);
    std::atomic<int> result{-1};
    std::thread walker([&] { result = run.WaitUnlessCancelled() ? 1 : 0; });
    // The short sleep gives the walker time to block; result still -1 afterwards shows it is held,
    // not yet released.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(result.load(), -1);  // still held
    run.Cancel();
    walker.join();
    // Cancel releases the paused walker, and WaitUnlessCancelled answers true.
    EXPECT_EQ(result.load(), 1);
    run.Continue();
    run.Pause();
    // Once the run is cancelled, neither Continue nor Pause moves it out of the cancelled state.
    EXPECT_EQ(run.GetWalkerState(), ids::tools::finder::kWalkerCancelled);
    // A cancelled run never blocks: the wait answers true at once.
    EXPECT_TRUE(run.WaitUnlessCancelled());
}

TEST(FinderRun, ContinueReleasesThePausedWalker)
{
    FinderRun run;
    run.Pause();
    std::thread walker([&] { EXPECT_FALSE(run.WaitUnlessCancelled()); });
    // Continue may come before or after the walker starts waiting; either way the wait answers
    // false.
    run.Continue();
    walker.join();
}

}  // namespace
}  // namespace velmora::test
