// The main window's toolbars from the keyboard, with real keys: F6 and Shift+F6 go round
// the bars and the panes, Tab leaves a toolbar, the arrows move a focus mark a person
// sees, Space and Enter press the marked button, Down opens a drop-down button's menu.
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/wx.h>

#include "FrameFixture.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/MainToolBars.h"
#include "browser/ui/CAddressBar.h"
#include "browser/ui/CLeftDirectoryTreeView.h"
#include "browser/ui/CRightFileListView.h"
#include "browser/ui/PaneFocus.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "app/MainFrameProfile.h"
#include "resources/ids.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace f = ids::frame;
using velmora::test::ColourOnScreen;
using velmora::test::Settle;
using velmora::test::ShowAndFocus;
using velmora::test::UserInput;
using velmora::test::WaitUntil;
using velmora::test::WhenModalLoopRuns;

class ToolbarKeysTest : public testing::Test, protected velmora::test::FrameDoubles {
protected:
    void SetUp() override
    {
        // Wide enough for every button.
        velmora::WindowPlacement placement;
        placement.showCmd = velmora::kShowNormal;
        placement.right = 1270;
        placement.bottom = 700;
        velmora::SaveWindowPlacement(profile, velmora::kMainFrameSection, velmora::kPlacementEntry, placement);
        frame = new CMainFrame(Services());
        frame->RestoreLayout(true);
        ASSERT_TRUE(ShowAndFocus(frame));
        velmora::FocusList(frame->GetRightFileListView()->GetListCtrl(),
                           frame->GetRightFileListView()->GetListCtrl()->ListArea());
        ASSERT_TRUE(WaitUntil([&] { return Area() == "right-hand list"; })) << Area();
    }
    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            wxYield();
        }
    }

    // The area that holds the keyboard focus, as a person names it.
    wxString Area() const
    {
        wxWindow* focus = wxWindow::FindFocus();
        const std::pair<wxWindow*, const char*> areas[] = {
            {frame->GetPDFBuildToolBar(), "build toolbar"},
            {frame->GetFolderToolBar(), "folder toolbar"},
            {frame->GetGoToolBar(), "go toolbar"},
            {frame->GetAddressBar(), "address bar"},
            {frame->GetLeftDirectoryTreeView(), "folder tree"},
            {frame->GetRightFileListView(), "right-hand list"},
            {frame->GetDragDropFileListView(), "build list"},
        };
        for (const auto& [window, name] : areas)
            if (focus && (window == focus || window->IsDescendant(focus)))
                return name;
        return focus ? "something else" : "nothing";
    }

    velmora::test::TempDir homes;
    velmora::test::XdgHomes xdgHomes{homes.path()};
    CMainFrame* frame = nullptr;
    UserInput in;
};

TEST_F(ToolbarKeysTest, F6GoesRoundTheBarsAndPanesAndTabLeavesAToolbar)
{
    struct Step {
        int key;
        int modifiers;
        const char* area;
    };
    const Step steps[] = {
        {WXK_F6, wxMOD_NONE, "build list"},
        {WXK_F6, wxMOD_NONE, "build toolbar"},
        {WXK_F6, wxMOD_NONE, "folder toolbar"},
        {WXK_TAB, wxMOD_NONE, "address bar"},  // Tab leaves a toolbar forwards
        {WXK_F6, wxMOD_NONE, "go toolbar"},
        {WXK_F6, wxMOD_NONE, "folder tree"},
        {WXK_F6, wxMOD_NONE, "right-hand list"},
        {WXK_F6, wxMOD_SHIFT, "folder tree"},
        {WXK_F6, wxMOD_SHIFT, "go toolbar"},
        {WXK_TAB, wxMOD_SHIFT, "address bar"},  // and Shift+Tab backwards
        {WXK_F6, wxMOD_SHIFT, "folder toolbar"},
    };
    for (const Step& step : steps) {
        in.Key(step.key, step.modifiers);
        EXPECT_TRUE(WaitUntil([&] { return Area() == step.area; })) << step.area << ", got " << Area();
    }
    // Entered backwards, a toolbar marks its last button.
    EXPECT_EQ(frame->GetFolderToolBar()->Keyboard().FocusedTool(), f::kShowPdfOnly);
    // Tab in a pane keeps its own round, which passes the toolbars by.
    velmora::FocusList(frame->GetRightFileListView()->GetListCtrl(),
                       frame->GetRightFileListView()->GetListCtrl()->ListArea());
    ASSERT_TRUE(WaitUntil([&] { return Area() == "right-hand list"; }));
    in.Key(WXK_TAB);
    EXPECT_TRUE(WaitUntil([&] { return Area() == "address bar"; })) << Area();

    // A hidden pane is passed over: without the folder tree, F6 goes from the Go
    // toolbar to the right-hand list.
    const wxRect folders = frame->GetFolderToolBar()->GetToolRect(f::kShowFolders);
    in.Click(frame->GetFolderToolBar(), folders.GetPosition() + folders.GetSize() / 2);
    ASSERT_TRUE(WaitUntil([&] { return !frame->IsFolderTreeShown(); }));
    for (const char* area : {"go toolbar", "right-hand list"}) {
        in.Key(WXK_F6);
        EXPECT_TRUE(WaitUntil([&] { return Area() == area; })) << area << ", got " << Area();
    }
}

// How far a colour is from another, channel by channel.
int Distance(const wxColour& a, const wxColour& b)
{
    return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) + std::abs(a.Blue() - b.Blue());
}

TEST_F(ToolbarKeysTest, ArrowsMoveAVisibleMarkAndSpaceEnterAndDownUseTheMarkedButton)
{
    CFolderToolBar* bar = frame->GetFolderToolBar();
    velmora::ToolBarKeyboard& keys = bar->Keyboard();
    for (const char* area : {"build list", "build toolbar", "folder toolbar"}) {
        in.Key(WXK_F6);
        ASSERT_TRUE(WaitUntil([&] { return Area() == area; })) << area << ", got " << Area();
    }
    EXPECT_EQ(keys.FocusedTool(), f::kUpOneLevel);

    // The mark: the marked button's edge in the selection colour, and only that one's.
    const wxColour mark = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    auto edgeMarked = [&](int command) {
        const wxRect rect = bar->GetToolRect(command);
        const wxColour seen = ColourOnScreen(bar, wxPoint(rect.GetLeft() + 1, rect.GetTop() + rect.GetHeight() / 2));
        return seen.IsOk() && Distance(seen, mark) < 60;
    };
    EXPECT_TRUE(WaitUntil([&] { return edgeMarked(f::kUpOneLevel); }));
    EXPECT_FALSE(edgeMarked(f::kShowFolders));

    struct Move {
        int key;
        int marked;
    };
    const Move moves[] = {
        {WXK_RIGHT, f::kShowFolders}, {WXK_END, f::kShowPdfOnly}, {WXK_RIGHT, f::kShowPdfOnly},  // no wrap
        {WXK_HOME, f::kUpOneLevel},   {WXK_LEFT, f::kUpOneLevel},  {WXK_RIGHT, f::kShowFolders},
    };
    for (const Move& move : moves) {
        in.Key(move.key);
        EXPECT_TRUE(WaitUntil([&] { return keys.FocusedTool() == move.marked; }))
            << move.key << ": " << keys.FocusedTool();
    }
    EXPECT_TRUE(WaitUntil([&] { return edgeMarked(f::kShowFolders) && !edgeMarked(f::kUpOneLevel); }));

    // Space and Enter press the marked toggle as a click does; the focus stays.
    for (int key : {WXK_SPACE, WXK_RETURN}) {
        const bool shown = frame->IsFolderTreeShown();
        in.Key(key);
        EXPECT_TRUE(WaitUntil([&] { return frame->IsFolderTreeShown() == !shown; })) << key;
        EXPECT_EQ(bar->GetToolToggled(f::kShowFolders), !shown);
        EXPECT_EQ(Area(), "folder toolbar");
    }

    // Down on a drop-down button opens its menu, under the button.
    int menus = 0;
    frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        ++menus;
        event.Skip();
    });
    in.Key(WXK_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return keys.FocusedTool() == f::kViews; }));
    WhenModalLoopRuns([&] { in.Key(WXK_ESCAPE); });
    in.Key(WXK_DOWN);
    EXPECT_TRUE(WaitUntil([&] { return menus > 0; }));
    Settle();
}

TEST_F(ToolbarKeysTest, AClickOnAButtonLeavesTheFocusWhereItWas)
{
    CFolderToolBar* bar = frame->GetFolderToolBar();
    const wxRect rect = bar->GetToolRect(f::kRefresh);
    in.Click(bar, rect.GetPosition() + rect.GetSize() / 2);
    Settle(300);
    EXPECT_EQ(Area(), "right-hand list");
    EXPECT_EQ(bar->Keyboard().FocusedTool(), wxID_NONE);
}

}  // namespace
