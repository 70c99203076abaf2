// The main window's status bar as a person drives the two lists: the "Selected" pane
// follows every change of the selection.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/wx.h>

#include "../../settings/FakeSecretBox.h"
#include "FrameFixture.h"
#include "app/StatusTotals.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMainStatusBar.h"
#include "browser/ui/CLeftDirectoryTreeView.h"
#include "browser/ui/CRightFileListCtrl.h"
#include "browser/ui/CRightFileListView.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
#include "platform/Power.h"
#include "platform/Profile.h"
#include "resources/ids.h"
#include "support/TempDir.h"
#include "support/ui/ListAdds.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using velmora::RowStates;
using velmora::test::FakeApp;
using velmora::test::UserInput;
using velmora::test::WaitUntil;
using velmora::test::RowPoint;
using velmora::test::WhenModalLoopRuns;

wxString Wx(const fs::path& path)
{
    return wxString::FromUTF8(path.string());
}

void WriteFile(const fs::path& path, size_t size)
{
    std::ofstream(path) << std::string(size, 'x');
}

struct StatusBarTest : testing::Test {
    StatusBarTest()
    {
        // Free space on the fake shell is 2^40 bytes, so nothing in the test runs short of room.
        shell.freeBytes = std::uint64_t(1) << 40;
        shell.mounts = {{"File System", "/", "Local Disk", "drive-harddisk", 0, 9000}};
        // The desktop special folder points into the temporary directory, so nothing outside it is
        // touched.
        shell.specialFolders[velmora::SpecialFolder::Desktop] = Wx(dir.path());
        fs::create_directories(dir / "docs");
        WriteFile(dir / "docs" / "a.jpg", 1536);
        WriteFile(dir / "docs" / "b.jpg", 3072);
        WriteFile(dir / "docs" / "c.jpg", 4608);
    }
    ~StatusBarTest() override
    {
        // Open() may never have run or may have failed before the frame was made, so frame can
        // still be null here.
        if (frame) {
            frame->Close(true);
            // The frame holds pointers to this fixture's members, so the close gets an event-loop
            // turn here, before those members are destroyed.
            wxYield();
        }
    }

    void Open()
    {
        MainFrameServices services{&profile, &secrets, &shell, &power, nullptr, nullptr, &app};
        frame = new CMainFrame(services);
        frame->RestoreLayout(true);
        right = frame->GetRightFileListView();
        build = frame->GetDragDropFileListView();
        ASSERT_TRUE(velmora::test::ShowAndFocus(frame));
        // The right list and the folder tree are both moved to docs, so the tree's own navigation
        // does not pull the list elsewhere.
        right->SetNavigationPath(Wx(dir / "docs"));
        frame->GetLeftDirectoryTreeView()->NavigateTo(Wx(dir / "docs"));
        ASSERT_TRUE(WaitUntil([this] { return !frame->GetLeftDirectoryTreeView()->IsReadingWay(); }));
        ASSERT_TRUE(velmora::test::DropOnList(build, {Wx(dir / "docs" / "a.jpg"), Wx(dir / "docs" / "b.jpg"),
                                                     Wx(dir / "docs" / "c.jpg")}));
        // The predicate is never true, so this only runs events for the timeout of 100, letting
        // the dropped files settle in the build list.
        WaitUntil([] { return false; }, 100);
    }
    // Pane 1 of the status bar is the Selected pane.
    wxString SelectedPane() const { return frame->GetMainStatusBar()->GetStatusText(1); }
    bool Shows(const wxString& text) const
    {
        // The pane can change some time after the event that changed the selection, so it is
        // polled for up to 3000 rather than read once.
        return WaitUntil([&] { return SelectedPane() == text; }, 3000);
    }

    velmora::test::TempDir dir;
    velmora::MemoryProfile profile;
    velmora::test::FakeSecretBox secrets;
    velmora::FakeShell shell;
    velmora::FakePower power;
    FakeApp app;
    UserInput in;
    CMainFrame* frame = nullptr;
    CRightFileListView* right = nullptr;
    CDragDropFileListView* build = nullptr;
};

TEST_F(StatusBarTest, SelectedPaneFollowsEverySelectionChangeOfBothLists)
{
    // Each case below works from the same three files: a.jpg 1536 bytes (1.50 KB), b.jpg 3072
    // bytes (3.00 KB) and c.jpg 4608 bytes (4.50 KB), so the three together make 9216 bytes, shown
    // as 9.00 KB.
    Open();
    CRightFileListCtrl* rightCtrl = right->GetListCtrl();
    CDragDropFileListCtrl* buildCtrl = build->GetListCtrl();
    // The right list shows "..", a.jpg, b.jpg, c.jpg; the build list a.jpg, b.jpg, c.jpg.
    const struct {
        const char* name;
        std::function<void()> before;
        wxString shownBefore;
        std::function<void()> act;
        wxString shownAfter;
    } cases[] = {
        {"right list: a plain click narrows a selection",
         [&] { right->ApplyRowStates(RowStates{{1, 2, 3}, 3}); }, velmora::FormatSelectedText("9.00 KB", 3),
         [&] { in.Click(rightCtrl, RowPoint(rightCtrl, 2)); }, velmora::FormatSelectedText("3.00 KB", 1)},
        {"right list: a right click selects the row under the pointer",
         [&] { right->ApplyRowStates(RowStates{{1}, 1}); }, velmora::FormatSelectedText("1.50 KB", 1),
         [&] {
             // The context menu runs a modal loop that would block the right click, so Esc is
             // queued to close it; row 3 is c, 4.50 KB.
             WhenModalLoopRuns([&] { in.Key(WXK_ESCAPE); });
             in.RightClick(rightCtrl, RowPoint(rightCtrl, 3));
         },
         velmora::FormatSelectedText("4.50 KB", 1)},
        {"right list: the refill after a rename selects the renamed file",
         [&] {
             // Rows 1 and 3 are a and c: 1536 + 4608 = 6144 bytes, shown as 6.00 KB for 2 files.
             right->ApplyRowStates(RowStates{{1, 3}, 1});
             // The list area needs the focus so that the Ctrl+N and Ctrl+A keys below reach the
             // list and its edit control.
             rightCtrl->ListArea()->SetFocus();
         },
         velmora::FormatSelectedText("6.00 KB", 2),
         [&] {
             in.Key('N', wxMOD_CONTROL);
             WaitUntil([&] { return rightCtrl->GetEditControl() != nullptr; });
             in.Key('A', wxMOD_CONTROL);
             in.Type("z.jpg");
             in.Key(WXK_RETURN);
             // The rename is only finished once z.jpg exists on disk, and the list is refilled
             // after that.
             WaitUntil([&] { return fs::exists(dir / "docs" / "z.jpg"); });
         },
         velmora::FormatSelectedText("1.50 KB", 1)},
        {"build list: a plain click narrows a selection",
         [&] {
             // The click gives the build list the focus before its rows are set; rows 0 to 2 there
             // are a, b and c.
             in.Click(buildCtrl, RowPoint(buildCtrl, 0));
             WaitUntil([&] { return buildCtrl->HasFocus(); });
             build->ApplyRowStates(RowStates{{0, 1, 2}, 0});
         },
         velmora::FormatSelectedText("9.00 KB", 3),
         [&] { in.Click(buildCtrl, RowPoint(buildCtrl, 1)); }, velmora::FormatSelectedText("3.00 KB", 1)},
    };
    for (const auto& c : cases) {
        c.before();
        // On a failure the message names the case and shows what the pane actually holds.
        EXPECT_TRUE(Shows(c.shownBefore)) << c.name << ": " << SelectedPane();
        c.act();
        EXPECT_TRUE(Shows(c.shownAfter)) << c.name << ": " << SelectedPane();
    }
}

}  // namespace
