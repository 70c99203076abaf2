// A folder of a hundred thousand files entered in the right-hand list, in each view:
// the window's thread stays free for keys, hover and paints while the rows come. Each
// piece of its work for them (a batch taken in, a slice of rows put in their places,
// a paint of the list) is timed in the thread's own CPU time, so a busy machine does
// not make the test fail.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/wx.h>

#include "browser/ui/CRightFileListCtrl.h"
#include "browser/ui/CRightFileListView.h"
#include "platform/GioShell.h"
#include "resources/ids.h"
#include "support/TempDir.h"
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

constexpr int kFiles = 100000;
#ifdef NDEBUG
constexpr milliseconds kLongestPiece{50};
#else
// Builds with checks (the sanitizer builds) do the same work several times slower.
constexpr milliseconds kLongestPiece{200};
#endif

class RightListPaceTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A scanner's pages: long names alike up to their numbers, found in no order.
        folder_ = new TempDir;
        const char* extensions[] = {".jpg", ".png", ".pdf.txt", ".TIF", ".txt"};
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = (folder_->path()
                                      / ("Scanned page from the office scanner, batch of March "
                                         + std::to_string(i * 7919 % kFiles) + extensions[i % 5]))
                                         .string();
            const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY, 0644);
            ASSERT_GE(fd, 0) << name;
            ::close(fd);
        }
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
    auto* frame = new wxFrame(nullptr, wxID_ANY, "right list", wxDefaultPosition, wxSize(1000, 700));
    auto* list = new CRightFileListView(frame, nullptr, &shell, nullptr, nullptr, ids::launch::kNormal);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    const wxString big = folder_->path().string();
    TempDir smallFolder;
    const wxString small = smallFolder.path().string();

    nanoseconds longest{0};
    const char* longestWhat = "";
    const auto timed = [&](const char* what, const std::function<void()>& work) {
        const nanoseconds start = ThreadCpu();
        work();
        const nanoseconds took = ThreadCpu() - start;
        if (took > longest) {
            longest = took;
            longestWhat = what;
        }
    };
    list->SetPieceWatch([&](const std::function<void()>& piece) { timed("a batch or a slice of rows", piece); });

    const struct {
        const char* name;
        int style;
    } views[] = {{"Details", CRightFileListView::kReport},
                 {"List", CRightFileListView::kList},
                 {"Tiles", CRightFileListView::kIcon},
                 {"Small icons", CRightFileListView::kSmallIcon}};
    for (const auto& view : views) {
        list->SetViewStyle(view.style);
        list->SetCurrentFolder(small);
        list->FillFromFolder(small);
        ASSERT_TRUE(WaitUntil([&] { return !list->IsListing(); })) << "the small folder was not listed";
        longest = nanoseconds{0};
        list->SetCurrentFolder(big);
        list->FillFromFolder(big);
        wxWindow* area = list->GetListCtrl()->ListArea();
        // Each look at the list paints it whole, as a window shown over it would.
        ASSERT_TRUE(WaitUntil([&] {
            timed("a paint", [&] {
                area->Refresh();
                area->Update();
            });
            return !list->IsListing();
        })) << view.name
            << ": the big folder was not listed";
        EXPECT_EQ(list->GetListCtrl()->GetItemCount(), kFiles + 1) << view.name;
        EXPECT_LE(longest, kLongestPiece)
            << view.name << ": " << longestWhat << " took " << std::chrono::duration_cast<milliseconds>(longest).count()
            << " ms of the window thread's time";
    }
    frame->Destroy();
    wxYield();
}

}  // namespace
