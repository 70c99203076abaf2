// The colour picker and its popup: opening, choosing with the mouse and the keys, the
// automatic and custom boxes, cancelling, and where the popup opens.
#include <gtest/gtest.h>

#include <vector>

#include <wx/display.h>
#include <wx/wx.h>

#include "controls/ui/CColorPicker.h"
#include "controls/ui/CColorPopupWnd.h"

using namespace velmora;

namespace {

class ColorPickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "picker", wxPoint(50, 50), wxSize(300, 200));
        picker_ = new CColorPicker(frame_, 1141, wxPoint(10, 10));
        for (auto type : {EVT_COLORPICKER_SELCHANGE, EVT_COLORPICKER_DROPDOWN, EVT_COLORPICKER_CLOSEUP,
                          EVT_COLORPICKER_SELENDOK, EVT_COLORPICKER_SELENDCANCEL})
            frame_->Bind(type, [this, type](wxCommandEvent& e) {
                events_.push_back({type, static_cast<ColorRef>(e.GetExtraLong())});
                EXPECT_EQ(e.GetId(), 1141);
            });
        frame_->Show();
        wxYield();
    }
    void TearDown() override
    {
        CColorPicker::SetColourDialog({});
        frame_->Destroy();
        wxYield();
    }
    CColorPopupWnd* Open()
    {
        picker_->OpenPopup();
        wxYield();
        return picker_->GetPopup();
    }
    void Move(CColorPopupWnd* popup, int cell)
    {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(popup->CellRect(cell).GetPosition() + wxPoint(2, 2));
        popup->ProcessWindowEvent(motion);
    }
    void Release(CColorPopupWnd* popup, wxPoint client)
    {
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(client);
        popup->ProcessWindowEvent(up);
        wxYield();
    }

    struct Event {
        wxEventType type;
        ColorRef color;
    };
    wxFrame* frame_ = nullptr;
    CColorPicker* picker_ = nullptr;
    std::vector<Event> events_;
};

}  // namespace

TEST_F(ColorPickerTest, MouseOverACellAndReleaseChoosesIt)
{
    picker_->SetColor(Rgb(0, 0, 0));
    CColorPopupWnd* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(picker_->IsPopupOpen());
    EXPECT_EQ(popup->GetChosenIndex(), 0);
    Move(popup, 16);
    EXPECT_EQ(popup->GetHotIndex(), 16);
    EXPECT_EQ(picker_->GetColor(), Rgb(0, 0, 0)) << "highlighting does not change the picker";
    // Released inside the popup but off every cell: the last highlighted colour.
    Release(popup, wxPoint(1, 1));
    EXPECT_FALSE(picker_->IsPopupOpen());
    EXPECT_EQ(picker_->GetPopup(), nullptr);
    EXPECT_EQ(picker_->GetColor(), Rgb(255, 0, 0));
    ASSERT_EQ(events_.size(), 4u);
    EXPECT_EQ(events_[0].type, EVT_COLORPICKER_DROPDOWN);
    EXPECT_EQ(events_[1].type, EVT_COLORPICKER_SELCHANGE);
    EXPECT_EQ(events_[1].color, Rgb(255, 0, 0));
    EXPECT_EQ(events_[2].type, EVT_COLORPICKER_CLOSEUP);
    EXPECT_EQ(events_[3].type, EVT_COLORPICKER_SELENDOK);
}

TEST_F(ColorPickerTest, ReleaseOutsideAndEscapeCancel)
{
    picker_->SetColor(Rgb(1, 2, 3));
    CColorPopupWnd* popup = Open();
    EXPECT_EQ(popup->GetChosenIndex(), kCellCustom) << "a colour outside the table";
    Move(popup, 5);
    Release(popup, wxPoint(-20, -20));
    EXPECT_EQ(picker_->GetColor(), Rgb(1, 2, 3));
    EXPECT_EQ(events_.back().type, EVT_COLORPICKER_SELENDCANCEL);

    popup = Open();
    popup->HandleKey(WXK_RIGHT);
    popup->HandleKey(WXK_ESCAPE);
    wxYield();
    EXPECT_EQ(picker_->GetColor(), Rgb(1, 2, 3));
    EXPECT_EQ(events_.back().type, EVT_COLORPICKER_SELENDCANCEL);

    // Enter with nothing highlighted keeps the colour and ends with OK.
    popup = Open();
    popup->HandleKey(WXK_RETURN);
    wxYield();
    EXPECT_EQ(picker_->GetColor(), Rgb(1, 2, 3));
    EXPECT_EQ(events_.back().type, EVT_COLORPICKER_SELENDOK);
}

TEST_F(ColorPickerTest, AutomaticAndCustomBoxes)
{
    CColorPopupWnd* popup = Open();
    popup->HandleKey(WXK_UP);
    EXPECT_EQ(popup->GetHotIndex(), kCellAutomatic);
    popup->HandleKey(WXK_SPACE);
    wxYield();
    EXPECT_EQ(picker_->GetColor(), kColorDefault);

    picker_->SetColor(Rgb(0, 0, 255));
    std::vector<ColorRef> asked;
    bool accept = true;
    CColorPicker::SetColourDialog([&](wxWindow*, ColorRef initial, ColorRef* chosen) {
        asked.push_back(initial);
        *chosen = Rgb(9, 8, 7);
        return accept;
    });
    popup = Open();
    popup->HandleKey(WXK_DOWN);  // nothing highlighted: the custom box
    EXPECT_EQ(popup->GetHotIndex(), kCellCustom);
    popup->HandleKey(WXK_RETURN);
    wxYield();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Rgb(0, 0, 255)) << "the dialog starts at the opening colour";
    EXPECT_EQ(picker_->GetColor(), Rgb(9, 8, 7));

    accept = false;
    popup = Open();
    Move(popup, kCellCustom);
    Release(popup, popup->CellRect(kCellCustom).GetPosition() + wxPoint(3, 3));
    EXPECT_EQ(picker_->GetColor(), Rgb(9, 8, 7)) << "a cancelled dialog cancels the choice";
    EXPECT_EQ(events_.back().type, EVT_COLORPICKER_SELENDCANCEL);
}

TEST_F(ColorPickerTest, PopupStaysOnTheScreen)
{
    wxRect screen = wxDisplay(0u).GetGeometry();
    frame_->SetSize(screen.GetRight() - 100, screen.GetBottom() - 60, 300, 200);
    frame_->Move(screen.GetRight() - 100, screen.GetBottom() - 60);
    wxYield();
    CColorPopupWnd* popup = Open();
    wxRect rect = popup->GetScreenRect();
    EXPECT_LE(rect.GetRight(), screen.GetRight());
    EXPECT_LT(rect.GetBottom(), picker_->GetScreenRect().GetTop() + 1) << "opens above the button";
    popup->EndSelection(false);
    wxYield();
}
