// A folder of a hundred thousand files entered in the right-hand list, in each view:
// the window's thread stays free for keys, hover and paints while the rows come. Each
// piece of its work for them (a batch taken in, a slice of rows put in their places,
// the status bar's totals shown again, a paint of the list) is timed in the thread's
// own CPU time, so a busy machine does not make the test fail. So is each piece of its
// work while three hundred thousand rows are sorted by a click on a column's header.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <wx/wx.h>

#include "browser/RightListColumns.h"
#include "browser/ui/CRightFileListCtrl.h"
#include "browser/ui/CRightFileListView.h"
#include "platform/GioShell.h"
#include "support/Sanitizers.h"
#include "support/TempDir.h"
#include "support/ui/RightListFrame.h"
#include "support/ui/UserInput.h"

namespace {

using namespace velmora::test;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

nanoseconds ThreadCpu()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + nanoseconds(now.tv_nsec);
}

// A sanitizer's build checks no times (kTimesChecked): a tenth of the files takes the
// same ways through the code, in a tenth of its slow time.
constexpr int kFiles = kSanitized ? 10000 : 100000;
constexpr int kManyFiles = kSanitized ? 30000 : 300000;
#ifdef NDEBUG
constexpr milliseconds kLongestPiece{50};
#else
// Builds with wx's own checks do the same work several times slower.
constexpr milliseconds kLongestPiece{200};
#endif
// A sanitizer's build does the same work many times slower and unevenly (a paint of the
// list took 250-300 ms under AddressSanitizer): its times say nothing and are not
// checked there, where the work still runs under the sanitizer's eye.
constexpr bool kTimesChecked = !kSanitized;
// What a piece may take at many rows, beside the longest the same kind of piece took at
// an eighth of them on the same machine: a piece whose work grows with the rows takes
// several times longer, while a paint or a refresh of the bar costs the same at both,
// whatever that is on a slow or busy machine (35-70 ms on a shared virtual machine
// where a fast one took under 50). The bound is never below kLongestPiece.
constexpr int kGrowthAllowed = 3;
milliseconds AllowedPiece(nanoseconds fewRows)
{
    return std::max(kLongestPiece,
                    std::chrono::duration_cast<milliseconds>(fewRows * kGrowthAllowed) + milliseconds{1});
}

// A scanner's pages: long names alike up to their numbers, found in no order.
void MakeScannedPages(const TempDir& folder, int files)
{
    const char* extensions[] = {".jpg", ".png", ".pdf.txt", ".TIF", ".txt"};
    for (int i = 0; i < files; ++i) {
        const std::string name = (folder.path()
                                  / ("Scanned page from the office scanner, batch of March "
                                     + std::to_string(static_cast<long long>(i) * 7919 % files) + extensions[i % 5]))
                                     .string();
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    }
}

// The longest the window's thread worked, in its own CPU time, between two events it
// took: a piece of work (an event's handling, a pass of idle work) shows whole between
// the event before it and the one after.
class LongestPiece : public wxEventFilter {
public:
    LongestPiece() { wxEvtHandler::AddFilter(this); }
    ~LongestPiece() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent&) override
    {
        if (wxIsMainThread()) {
            const nanoseconds now = ThreadCpu();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        }
        return Event_Skip;
    }
    void Restart()
    {
        last_ = ThreadCpu();
        longest_ = nanoseconds{0};
    }
    nanoseconds Longest() const { return longest_; }

private:
    nanoseconds last_ = ThreadCpu();
    nanoseconds longest_{0};
};

class RightListPaceTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new TempDir;
        MakeScannedPages(*folder_, kFiles);
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    static TempDir* folder_;
};

TempDir* RightListPaceTest::folder_ = nullptr;

TEST_F(RightListPaceTest, NoPieceOfTheWindowsWorkForABigFoldersRowsTakesLong)
{
    velmora::GioShell shell;
    const auto made = MakeRightListFrame(&shell, "right list");
    wxFrame* frame = made.frame;
    CRightFileListView* list = made.list;
    frame->Show();
    const wxString big = folder_->path().string();
    // An eighth of the rows: a piece whose work grows with the rows takes several times
    // longer at the big folder's, while a paint or a refresh of the bar takes what it
    // takes on this machine at both.
    constexpr int kFewFiles = kFiles / 8;
    TempDir fewFolder;
    MakeScannedPages(fewFolder, kFewFiles);
    const wxString few = fewFolder.path().string();
    TempDir emptyFolder;
    const wxString empty = emptyFolder.path().string();

    // The longest piece of each kind.
    std::map<std::string, nanoseconds> longest;
    const auto timed = [&](const char* what, const std::function<void()>& work) {
        const nanoseconds start = ThreadCpu();
        work();
        const nanoseconds took = ThreadCpu() - start;
        longest[what] = std::max(longest[what], took);
    };
    list->SetPieceWatch([&](const std::function<void()>& piece) { timed("a batch or a slice of rows", piece); });
    made.host->watch = [&](const std::function<void()>& refresh) { timed("the status bar's totals", refresh); };
    wxWindow* area = list->GetListCtrl()->ListArea();
    // Each look at the list paints it whole, as a window shown over it would.
    const auto paint = [&] {
        timed("a paint", [&] {
            area->Refresh();
            area->Update();
        });
    };

    const struct {
        const char* name;
        int style;
    } views[] = {{"Details", CRightFileListView::kReport},
                 {"List", CRightFileListView::kList},
                 {"Tiles", CRightFileListView::kIcon},
                 {"Small icons", CRightFileListView::kSmallIcon}};
    for (const auto& view : views) {
        list->SetViewStyle(view.style);
        // Each folder entered from an empty one, its rows coming while the list is looked at.
        const auto enter = [&](const wxString& path) {
            list->SetCurrentFolder(empty);
            list->FillFromFolder(empty);
            if (!WaitUntil([&] { return !list->IsListing(); }))
                return false;
            longest.clear();
            list->SetCurrentFolder(path);
            list->FillFromFolder(path);
            return WaitUntil([&] {
                paint();
                return !list->IsListing();
            });
        };
        ASSERT_TRUE(enter(few)) << view.name << ": the folder of an eighth of the rows was not listed";
        EXPECT_EQ(list->GetListCtrl()->GetItemCount(), kFewFiles + 1) << view.name;
        const std::map<std::string, nanoseconds> fewRows = longest;
        nanoseconds fewRowsAny{0};
        for (const auto& kind : fewRows)
            fewRowsAny = std::max(fewRowsAny, kind.second);
        ASSERT_TRUE(enter(big)) << view.name << ": the big folder was not listed";
        EXPECT_EQ(list->GetListCtrl()->GetItemCount(), kFiles + 1) << view.name;
        if (!kTimesChecked)
            continue;
        for (const auto& kind : longest) {
            const auto known = fewRows.find(kind.first);
            const nanoseconds base = known != fewRows.end() ? known->second : fewRowsAny;
            EXPECT_LE(kind.second, AllowedPiece(base))
                << view.name << ": " << kind.first << " took "
                << std::chrono::duration_cast<milliseconds>(kind.second).count() << " ms of the window thread's time, at "
                << kFewFiles << " rows " << std::chrono::duration_cast<milliseconds>(base).count() << " ms";
        }
    }
    frame->Destroy();
    wxYield();
}

}  // namespace

namespace {

// Three hundred thousand rows sorted by a click on the Name header, then on the Type
// header: the rows go to their places while the window goes on answering, no piece of
// its work much longer than the same clicks take over an eighth of the rows.
struct SortedFolder {
    nanoseconds longest{0};
};

void SortByTheHeaders(const TempDir& folder, int files, SortedFolder& result)
{
    velmora::GioShell shell;
    const auto made = MakeRightListFrame(&shell, "right list");
    wxFrame* frame = made.frame;
    CRightFileListView* list = made.list;
    ASSERT_TRUE(ShowAndFocus(frame));
    const wxString path = folder.path().string();
    list->SetCurrentFolder(path);
    list->FillFromFolder(path);
    ASSERT_TRUE(WaitUntil([&] { return !list->IsListing(); }, 120000)) << "the folder was not listed";
    CRightFileListCtrl* control = list->GetListCtrl();
    ASSERT_EQ(control->GetItemCount(), files + 1);

    velmora::FolderListing& listing = list->GetListing();
    const auto sortedBy = [&](int column) {
        const bool ascending = listing.GetSortState(column) == velmora::FolderListing::kAscending;
        for (int row = 2; row < listing.GetCount(); ++row)
            if (velmora::RightListGoesBefore(listing.GetItem(row), listing.GetItem(row - 1), column, ascending, false))
                return false;
        return true;
    };
    const struct {
        const char* name;
        int column;
        int state;
    } clicks[] = {{"Name", velmora::kRightName, velmora::FolderListing::kDescending},
                  {"Type", velmora::kRightType, velmora::FolderListing::kAscending}};
    LongestPiece pieces;
    UserInput input;
    for (const auto& click : clicks) {
        int x = 0;
        for (int column = 0; column < click.column; ++column)
            x += control->GetColumnWidth(column);
        const wxString first = listing.GetItem(1).name;
        pieces.Restart();
        // The header lies at the top of the list control, above its rows.
        input.Click(control, wxPoint(x + 20, 6));
        ASSERT_TRUE(WaitUntil([&] { return listing.GetSortState(click.column) == click.state; }))
            << "the click on the " << click.name << " header sorted nothing";
        ASSERT_TRUE(WaitUntil([&] { return listing.GetItem(1).name != first && !listing.ShowingNew(); }, 120000))
            << "the rows were not sorted by " << click.name;
        EXPECT_TRUE(sortedBy(click.column)) << click.name << " at " << files << " files";
        result.longest = std::max(result.longest, pieces.Longest());
    }
    frame->Destroy();
    wxYield();
}

TEST(RightListSortPaceTest, AHeaderClickOnManyRowsTakesNoLongPieceOfTheWindowsWork)
{
    constexpr int kFewFiles = kManyFiles / 8;
    SortedFolder few;
    {
        TempDir folder;
        MakeScannedPages(folder, kFewFiles);
        SortByTheHeaders(folder, kFewFiles, few);
        if (HasFatalFailure())
            return;
    }
    TempDir folder;
    MakeScannedPages(folder, kManyFiles);
    SortedFolder many;
    SortByTheHeaders(folder, kManyFiles, many);
    if (kTimesChecked) {
        EXPECT_LE(many.longest, AllowedPiece(few.longest))
            << "a piece took " << std::chrono::duration_cast<milliseconds>(many.longest).count()
            << " ms of the window thread's time at " << kManyFiles << " files, at " << kFewFiles << " files "
            << std::chrono::duration_cast<milliseconds>(few.longest).count() << " ms";
    }
}

}  // namespace
