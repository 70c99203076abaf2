// The icon grid at a hundred thousand rows: it asks its rows' source for the names and
// icons of the items it paints, and no others, wherever a person has scrolled it.
#include <set>

#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/wx.h>

#include "browser/ui/IconGridCtrl.h"
#include "filelists/ui/FileListCtrlBase.h"
#include "support/ui/UserInput.h"

namespace {

using namespace velmora;
using namespace velmora::test;

// Rows that note which of them were asked for a name or an icon.
class NotingRows : public ListRowSource {
public:
    wxString GetCellText(int row, int) override
    {
        named.insert(row);
        return wxString::Format("file %06d with a rather long name.jpg", row);
    }
    int GetRowIcon(int row) override
    {
        iconed.insert(row);
        return 0;
    }
    void Forget()
    {
        named.clear();
        iconed.clear();
    }
    std::set<int> named;
    std::set<int> iconed;
};

constexpr int kRows = 100000;

class IconGridTest : public testing::TestWithParam<IconGridLayout::Kind> {
protected:
    IconGridTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(800, 600));
        list = new FileListCtrlBase(frame, wxID_ANY, wxLC_REPORT | wxLC_VIRTUAL, &rows);
        list->Hide();
        grid = new IconGridCtrl(frame, list, &rows);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(grid, 1, wxEXPAND);
        frame->SetSizer(sizer);
        list->SetItemCount(kRows);
        grid->SetKind(GetParam());
        grid->RowsChanged();
    }
    ~IconGridTest() override
    {
        grid->Destroy();  // it reads the list's rows to the end
        frame->Destroy();
        wxYield();
    }

    // The rows a paint of the whole window asks for lie in view, and all of those are asked.
    void ExpectOnlyTheRowsInViewAsked()
    {
        rows.Forget();
        grid->Refresh();
        grid->Update();
        const int first = grid->Layout().FirstInView();
        const int end = grid->Layout().EndOfView();
        ASSERT_FALSE(rows.named.empty());
        EXPECT_GE(*rows.named.begin(), first);
        EXPECT_LT(*rows.named.rbegin(), end);
        EXPECT_EQ(rows.named.size(), static_cast<size_t>(end - first));
        EXPECT_EQ(rows.iconed, rows.named);
        EXPECT_LT(end - first, 1000) << "more items in view than a window holds";
    }

    NotingRows rows;
    wxFrame* frame = nullptr;
    FileListCtrlBase* list = nullptr;
    IconGridCtrl* grid = nullptr;
    UserInput in;
};

TEST_P(IconGridTest, AsksOnlyForTheRowsItPaintsAtTheTopAndAfterEnd)
{
    ASSERT_TRUE(ShowAndFocus(frame));
    ASSERT_TRUE(WaitUntil([&] { return !rows.named.empty(); })) << "nothing painted";
    EXPECT_LT(rows.named.size(), 1000u);
    ExpectOnlyTheRowsInViewAsked();
    EXPECT_EQ(grid->Layout().FirstInView(), 0);

    in.Click(grid, grid->RowRect(0).GetPosition() + wxPoint(10, 10));
    ASSERT_TRUE(WaitUntil([&] { return list->GetItemState(0, wxLIST_STATE_SELECTED) != 0; }));
    in.Key(WXK_END);
    ASSERT_TRUE(WaitUntil([&] { return list->GetItemState(kRows - 1, wxLIST_STATE_SELECTED) != 0; }));
    Settle();
    EXPECT_GT(grid->Layout().FirstInView(), kRows - 1000);
    ExpectOnlyTheRowsInViewAsked();
}

INSTANTIATE_TEST_SUITE_P(EachLayout, IconGridTest,
                         testing::Values(IconGridLayout::Kind::LargeIcons, IconGridLayout::Kind::SmallIcons,
                                         IconGridLayout::Kind::List),
                         [](const testing::TestParamInfo<IconGridLayout::Kind>& info) {
                             switch (info.param) {
                             case IconGridLayout::Kind::LargeIcons: return std::string("LargeIcons");
                             case IconGridLayout::Kind::SmallIcons: return std::string("SmallIcons");
                             case IconGridLayout::Kind::List: break;
                             }
                             return std::string("List");
                         });

}  // namespace
