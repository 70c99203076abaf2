// The colour picker and its popup, driven with the real pointer and keyboard: opening,
// choosing with the mouse and the keys, the automatic and custom boxes, cancelling by
// a click outside, and where the popup opens. The picker sits in a modal dialog, as on
// the settings pages.
#include <gtest/gtest.h>

#include <vector>

#include <wx/display.h>
#include <wx/wx.h>

#include "controls/ui/CColorPicker.h"
#include "controls/ui/CColorPopupWnd.h"
#include "support/ui/UserInput.h"

using namespace velmora;
using velmora::test::Settle;
using velmora::test::UserInput;
using velmora::test::WaitUntil;
using velmora::test::WhenModalLoopRuns;

namespace {

// The picker's id, which its events carry.
constexpr int kPickerId = 1141;

// Each test gets a fresh modal-ready dialog holding the picker and a neighbouring button. Every
// picker event is recorded with its colour, and the dialog is destroyed afterwards.
class ColorPickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        dialog_ = new wxDialog(nullptr, wxID_ANY, "picker", wxPoint(100, 100), wxSize(320, 240));
        picker_ = new CColorPicker(dialog_, kPickerId, wxPoint(10, 10));
        // Beside the picker, where the popup never reaches.
        other_ = new wxButton(dialog_, wxID_ANY, "other", wxPoint(230, 10));
        // No test may leave a real colour dialog waiting for a person.
        CColorPicker::SetColourDialog([](wxWindow*, ColorRef, ColorRef*) { return false; });
        // Counts clicks that reach the other button, so a click that closes the popup can be shown
        // not to fall through to it.
        other_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++otherClicks_; });
        // Command events bubble from the picker to the dialog. Each one is recorded in order with
        // the colour carried in its extra long, and it must carry the picker's id.
        for (auto type : {EVT_COLORPICKER_SELCHANGE, EVT_COLORPICKER_DROPDOWN, EVT_COLORPICKER_CLOSEUP,
                          EVT_COLORPICKER_SELENDOK, EVT_COLORPICKER_SELENDCANCEL})
            dialog_->Bind(type, [this, type](wxCommandEvent& e) {
                events_.push_back({type, static_cast<ColorRef>(e.GetExtraLong())});
                EXPECT_EQ(e.GetId(), kPickerId);
            });
    }
    void TearDown() override
    {
        // The colour dialog hook is static, so it is reset here. Without that, a test's function,
        // which may capture its locals, would outlive the test.
        CColorPicker::SetColourDialog({});
        dialog_->Destroy();
        // Destroy on a top-level window waits for idle time, and yielding lets it finish before
        // the next test builds its dialog.
        wxYield();
    }

    // Runs `steps` while the dialog is shown modally, then closes it.
    void WhileShown(const std::function<void()>& steps)
    {
        // ShowModal blocks, so the steps are queued to run inside the modal loop. They first wait
        // for the dialog to become active, and EndModal after them lets ShowModal return.
        WhenModalLoopRuns([this, steps] {
            WaitUntil([this] { return dialog_->IsActive(); });
            steps();
            dialog_->EndModal(wxID_OK);
        });
        dialog_->ShowModal();
    }
    CColorPopupWnd* ClickPicker()
    {
        // Clicks near the picker's left edge at mid height, then waits for the popup to be on
        // screen. The result may be null if it never appears, which callers assert against.
        in_.Click(picker_, wxPoint(8, picker_->GetClientSize().y / 2));
        WaitUntil([this] { return picker_->GetPopup() && picker_->GetPopup()->IsShownOnScreen(); });
        return picker_->GetPopup();
    }
    wxPoint Centre(CColorPopupWnd* popup, int cell) const
    {
        const wxRect rect = popup->CellRect(cell);
        return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    }
    // The popup counts as closed only when the picker reports it closed and no longer holds a
    // popup window.
    bool Closed() const { return !picker_->IsPopupOpen() && !picker_->GetPopup(); }

    struct Event {
        wxEventType type;
        ColorRef color;
    };
    UserInput in_;
    wxDialog* dialog_ = nullptr;
    CColorPicker* picker_ = nullptr;
    wxButton* other_ = nullptr;
    int otherClicks_ = 0;
    std::vector<Event> events_;
};

}  // namespace

TEST_F(ColorPickerTest, HoverHighlightsAndAClickOnACellChoosesIt)
{
    picker_->SetColor(Rgb(0, 0, 0));
    WhileShown([&] {
        CColorPopupWnd* popup = ClickPicker();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(picker_->IsPopupOpen());
        // Black is cell 0, so the popup opens with that cell chosen.
        EXPECT_EQ(popup->GetChosenIndex(), 0);
        in_.MoveTo(popup, Centre(popup, 16));
        EXPECT_TRUE(WaitUntil([&] { return popup->GetHotIndex() == 16; })) << "hover highlights the cell";
        EXPECT_EQ(picker_->GetColor(), Rgb(0, 0, 0)) << "highlighting does not change the picker";
        in_.Click(popup, Centre(popup, 16));
        EXPECT_TRUE(WaitUntil([&] { return Closed(); }));
    });
    EXPECT_EQ(picker_->GetColor(), Rgb(255, 0, 0));
    // Expected order: DROPDOWN on opening, SELCHANGE with cell 16's colour, then CLOSEUP and
    // finally SELENDOK. The checks index from both ends, so any further events in between do not
    // fail the test.
    ASSERT_GE(events_.size(), 4u);
    EXPECT_EQ(events_.front().type, EVT_COLORPICKER_DROPDOWN);
    EXPECT_EQ(events_[1].type, EVT_COLORPICKER_SELCHANGE);
    EXPECT_EQ(events_[1].color, Rgb(255, 0, 0));
    EXPECT_EQ(events_[events_.size() - 2].type, EVT_COLORPICKER_CLOSEUP);
    EXPECT_EQ(events_.back().type, EVT_COLORPICKER_SELENDOK);
    EXPECT_EQ(events_.back().color, Rgb(255, 0, 0));
}

// Press on one cell, drag over others, release on the last: the last one counts; a
// release inside the popup but off every cell keeps the last highlighted colour.
TEST_F(ColorPickerTest, PressDragReleaseChoosesTheLastCell)
{
    picker_->SetColor(Rgb(0, 0, 0));
    WhileShown([&] {
        CColorPopupWnd* popup = ClickPicker();
        ASSERT_NE(popup, nullptr);
        // The press was on cell 1, but the release on cell 13 decides the colour.
        in_.Drag(popup, Centre(popup, 1), Centre(popup, 13));
        EXPECT_TRUE(WaitUntil([&] { return Closed(); }));
        EXPECT_EQ(picker_->GetColor(), Rgb(0, 0, 255));

        popup = ClickPicker();
        ASSERT_NE(popup, nullptr);
        // Rightwards over 27, 28 and 29 to the margin beyond the last column.
        in_.Drag(popup, Centre(popup, 26), wxPoint(popup->GetClientSize().x - 1, Centre(popup, 26).y));
        EXPECT_TRUE(WaitUntil([&] { return Closed(); }));
        // The release fell in the margin off every cell, so cell 29, the last one highlighted,
        // gives the colour.
        EXPECT_EQ(picker_->GetColor(), Rgb(192, 255, 255));
    });
}

TEST_F(ColorPickerTest, ArrowsAndEnterChooseEscapeAndAClickOutsideCancel)
{
    picker_->SetColor(Rgb(1, 2, 3));
    WhileShown([&] {
        CColorPopupWnd* popup = ClickPicker();
        ASSERT_NE(popup, nullptr);
        // Rgb(1, 2, 3) is in no cell, so the custom box opens as the chosen one.
        EXPECT_EQ(popup->GetChosenIndex(), kCellCustom) << "a colour outside the table";
        // Nothing highlighted: Left lands on the automatic box, Down on the first cell.
        in_.Key(WXK_LEFT);
        EXPECT_EQ(popup->GetHotIndex(), kCellAutomatic);
        // From the automatic box, Down reaches cell 0, Right reaches 1, and Down reaches 11, one
        // row of ten lower.
        in_.Key(WXK_DOWN);
        in_.Key(WXK_RIGHT);
        in_.Key(WXK_DOWN);
        EXPECT_EQ(popup->GetHotIndex(), 11);
        in_.Key(WXK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return Closed(); }));
        EXPECT_EQ(picker_->GetColor(), Rgb(0, 147, 0));

        popup = ClickPicker();
        ASSERT_NE(popup, nullptr);
        in_.Key(WXK_LEFT);
        // Left highlights the automatic box, but Escape discards it, so the colour stays.
        in_.Key(WXK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return Closed(); }));
        EXPECT_EQ(picker_->GetColor(), Rgb(0, 147, 0));
        EXPECT_EQ(events_.back().type, EVT_COLORPICKER_SELENDCANCEL);
        EXPECT_TRUE(dialog_->IsShown()) << "Esc closes the popup, not the dialog";

        // A click outside cancels and reaches nothing else.
        popup = ClickPicker();
        ASSERT_NE(popup, nullptr);
        // The hover leaves a cell highlighted, showing that a click outside does not choose it.
        in_.MoveTo(popup, Centre(popup, 5));
        in_.Click(other_, wxPoint(5, 5));
        EXPECT_TRUE(WaitUntil([&] { return Closed(); }));
        EXPECT_EQ(picker_->GetColor(), Rgb(0, 147, 0));
        EXPECT_EQ(events_.back().type, EVT_COLORPICKER_SELENDCANCEL);
        EXPECT_EQ(events_.back().color, Rgb(0, 147, 0));
        // Gives a click that fell through time to reach the button before the count is checked.
        Settle(100);
        EXPECT_EQ(otherClicks_, 0);

        // Enter with nothing highlighted keeps the colour and ends with OK.
        popup = ClickPicker();
        ASSERT_NE(popup, nullptr);
        in_.Key(WXK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return Closed(); }));
        EXPECT_EQ(picker_->GetColor(), Rgb(0, 147, 0));
        EXPECT_EQ(events_.back().type, EVT_COLORPICKER_SELENDOK);
    });
}

TEST_F(ColorPickerTest, AutomaticAndCustomBoxes)
{
    std::vector<ColorRef> asked;
    bool accept = true;
    // The hook records the colour the dialog opened with and always reports 9, 8, 7 as chosen.
    // Whether that counts as accepted depends on accept.
    CColorPicker::SetColourDialog([&](wxWindow*, ColorRef initial, ColorRef* chosen) {
        asked.push_back(initial);
        *chosen = Rgb(9, 8, 7);
        return accept;
    });
    picker_->SetColor(Rgb(0, 0, 255));
    WhileShown([&] {
        CColorPopupWnd* popup = ClickPicker();
        ASSERT_NE(popup, nullptr);
        in_.Click(popup, Centre(popup, kCellAutomatic));
        EXPECT_TRUE(WaitUntil([&] { return Closed(); }));
        // The automatic box sets the picker to kColorDefault.
        EXPECT_EQ(picker_->GetColor(), kColorDefault);

        picker_->SetColor(Rgb(0, 0, 255));
        popup = ClickPicker();
        ASSERT_NE(popup, nullptr);
        in_.Key(WXK_DOWN);  // nothing highlighted: the custom box
        EXPECT_EQ(popup->GetHotIndex(), kCellCustom);
        in_.Key(WXK_SPACE);
        EXPECT_TRUE(WaitUntil([&] { return Closed(); }));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], Rgb(0, 0, 255)) << "the dialog starts at the opening colour";
        EXPECT_EQ(picker_->GetColor(), Rgb(9, 8, 7));

        accept = false;
        popup = ClickPicker();
        ASSERT_NE(popup, nullptr);
        in_.Click(popup, Centre(popup, kCellCustom));
        EXPECT_TRUE(WaitUntil([&] { return Closed(); }));
        // The declined dialog keeps the colour from the previous accepted choice, not the 9, 8, 7
        // it reported.
        EXPECT_EQ(picker_->GetColor(), Rgb(9, 8, 7)) << "a cancelled dialog cancels the choice";
        EXPECT_EQ(events_.back().type, EVT_COLORPICKER_SELENDCANCEL);
    });
}

TEST_F(ColorPickerTest, PopupStaysOnTheScreen)
{
    // Places the dialog near the bottom-right corner of the first display. The move is repeated
    // once the dialog is shown, and the wait allows up to two seconds for the picker to come near
    // the bottom.
    wxRect screen = wxDisplay(0u).GetGeometry();
    dialog_->Move(screen.GetRight() - 100, screen.GetBottom() - 80);
    WhileShown([&] {
        dialog_->Move(screen.GetRight() - 100, screen.GetBottom() - 80);
        WaitUntil([&] { return picker_->GetScreenRect().GetBottom() > screen.GetBottom() - 100; }, 2000);
        // Opens the popup directly instead of by a click near the screen's edge.
        picker_->OpenPopup();
        CColorPopupWnd* popup = picker_->GetPopup();
        ASSERT_NE(popup, nullptr);
        wxRect rect = popup->GetScreenRect();
        // The popup must fit left of the screen's right edge and open above the picker, as there
        // is no room below it.
        EXPECT_LE(rect.GetRight(), screen.GetRight());
        EXPECT_LT(rect.GetBottom(), picker_->GetScreenRect().GetTop() + 1) << "opens above the button";
        in_.Key(WXK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return Closed(); }));
    });
}
