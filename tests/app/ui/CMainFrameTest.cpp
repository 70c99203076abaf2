#include "app/ui/CMainFrame.h"

#include <gtest/gtest.h>
#include <wx/splitter.h>
#include <wx/wx.h>

TEST(CMainFrameTest, OpensWithThreePanesInTwoSplittersAndCloses)
{
    auto* frame = new CMainFrame();
    frame->Show();
    wxYield();

    EXPECT_EQ(frame->GetTitle(), CMainFrame::kTitle);
    ASSERT_TRUE(frame->GetOuterSplitter()->IsSplit());
    ASSERT_TRUE(frame->GetInnerSplitter()->IsSplit());
    EXPECT_EQ(frame->GetOuterSplitter()->GetWindow1(), frame->GetInnerSplitter());
    EXPECT_EQ(frame->GetOuterSplitter()->GetWindow2(), frame->GetBuildListPane());
    EXPECT_EQ(frame->GetInnerSplitter()->GetWindow1(), frame->GetTreePane());
    EXPECT_EQ(frame->GetInnerSplitter()->GetWindow2(), frame->GetRightListPane());

    EXPECT_TRUE(frame->Close(true));
    wxYield();
}
