// The history box (loading, saving, completion) and the font-name box.
#include <gtest/gtest.h>

#include <wx/wx.h>

#include "controls/ui/CFontNameCombo.h"
#include "controls/ui/CHistoryComboWithToolTip.h"
#include "platform/Profile.h"
#include "support/ui/UserInput.h"

using namespace velmora;

namespace {
// The profile section and key base: entries are stored under kList followed by an index, and the
// box's current text under kList alone.
const wxString kSection = "Settings\\PDFPageHeader&Footer";
const wxString kList = "PDFPageHeader&Footer_PageHeaderWebLinkMRU";

// A fresh in-memory profile per test, so no history carries over from one test to the next.
class ComboTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "combos", wxPoint(50, 50), wxSize(400, 200));
        frame_->Show();
    }
    void TearDown() override
    {
        frame_->Destroy();
        wxYield();
    }
    wxFrame* frame_ = nullptr;
    MemoryProfile profile_;
};
}  // namespace

TEST_F(ComboTest, HistoryRestoresItsTextAndSavesAtOnce)
{
    profile_.WriteProfileString(kSection, kList + "0", "http://a");
    profile_.WriteProfileString(kSection, kList + "1", "http://b");
    profile_.WriteProfileString(kSection, kList, "HTTP://B");
    auto* box = new CHistoryComboWithToolTip(frame_, wxID_ANY);
    // LoadHistory returns the stored current text as it was written, in its own case.
    EXPECT_EQ(box->LoadHistory(profile_, kSection, kList), "HTTP://B");
    EXPECT_EQ(box->GetCount(), 2u);
    EXPECT_EQ(box->GetSelection(), 1) << "the list's entry, found without regard to case";

    profile_.WriteProfileString(kSection, kList, "typed only");
    // A current text that is in no entry still shows in the edit, but nothing is selected.
    box->LoadHistory(profile_, kSection, kList);
    EXPECT_EQ(box->GetValue(), "typed only");
    EXPECT_EQ(box->GetSelection(), wxNOT_FOUND);

    box->ChangeValue("  http://c ");
    box->SaveHistory();
    EXPECT_EQ(box->GetString(0), "http://c");
    EXPECT_EQ(profile_.GetProfileString(kSection, kList + "0"), "http://c");
    EXPECT_EQ(profile_.GetProfileString(kSection, kList + "2"), "http://b");
    EXPECT_EQ(profile_.GetProfileString(kSection, kList), "http://c");
}

TEST_F(ComboTest, TypedTextIsCompletedUntilBackspace)
{
    auto* box = new CHistoryComboWithToolTip(frame_, wxID_ANY);
    // Loaded from an empty profile before the entries are added.
    box->LoadHistory(profile_, kSection, kList);
    box->AddToHistory("Confidential");
    box->AddToHistory("Draft copy");
    box->ChangeValue("");
    box->SetValue("dr");  // as typed: the edit notifies the box
    EXPECT_EQ(box->GetValue(), "Draft copy");
    long from = 0, to = 0;
    box->GetSelection(&from, &to);
    // The typed "dr" matches "Draft copy" ignoring case. The added part is selected, from 2 to the
    // full length of 10, so further typing replaces it.
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 10);

    wxKeyEvent back(wxEVT_KEY_DOWN);
    back.m_keyCode = WXK_BACK;
    // A Backspace key-down turns off completion for the next change of text.
    box->ProcessWindowEvent(back);
    box->SetValue("dr");
    EXPECT_EQ(box->GetValue(), "dr") << "no completion right after deleting";
}

TEST_F(ComboTest, FontBoxListsFontsSortedAndKeepsNoSelectionOutOfRange)
{
    auto* fonts = new CFontNameCombo(frame_, wxID_ANY);
    fonts->m_drawingStyle = CFontNameCombo::kNameInOwnFace;
    // The sort ignores case: "dejaVu Sans" comes before "DejaVu Serif" although 'd' sorts after
    // 'D' by code. The first argument picks a row of the sorted list.
    fonts->FillFontList(1, {"DejaVu Serif", "dejaVu Sans", "Liberation Mono"});
    ASSERT_EQ(fonts->GetCount(), 3u);
    EXPECT_EQ(fonts->GetString(0), "dejaVu Sans");
    EXPECT_EQ(fonts->GetSelection(), 1);
    // Filling again appends rather than clears, and 9 is past the last of 6 rows, so no row is
    // selected.
    fonts->FillFontList(9, {"DejaVu Serif", "dejaVu Sans", "Liberation Mono"});
    EXPECT_EQ(fonts->GetCount(), 6u) << "filling twice lists every font twice";
    EXPECT_EQ(fonts->GetSelection(), wxNOT_FOUND);

    auto* empty = new CFontNameCombo(frame_, wxID_ANY);
    // An empty list has no row 0, so there is no selection.
    empty->FillFontList(0, {});
    EXPECT_EQ(empty->GetSelection(), wxNOT_FOUND);
}

TEST_F(ComboTest, TheClosedFontNameBoxDrawsInItsOwnColours)
{
    // A dark theme gives the box a dark background and light text; the name in the
    // closed box must be drawn in that light text colour, not in a fixed dark one.
    const wxColour background(40, 40, 40), text(235, 235, 235);
    auto* box = new CFontNameCombo(frame_, wxID_ANY, wxSize(220, -1));
    box->m_drawingStyle = CFontNameCombo::kNameOnly;
    box->FillFontList(0, {"DejaVu Sans"});
    box->SetBackgroundColour(background);
    box->SetForegroundColour(text);
    auto* other = new wxTextCtrl(frame_, wxID_ANY, "", wxPoint(0, 60));
    ASSERT_TRUE(velmora::test::ShowAndFocus(frame_));
    // Focus moves elsewhere, so the box is drawn closed and unfocused.
    other->SetFocus();
    box->Refresh();
    velmora::test::Settle(300);
    const wxSize size = box->GetClientSize();
    const wxImage field = velmora::test::ScreenShot(
        wxRect(box->ClientToScreen(wxPoint(4, 4)), wxSize(size.x / 2, size.y - 8)));
    ASSERT_TRUE(field.IsOk());
    int light = 0, dark = 0;
    for (int y = 0; y < field.GetHeight(); ++y)
        for (int x = 0; x < field.GetWidth(); ++x) {
            // The mean of the channels: the 40 background counts as dark (below 70), and the 235
            // text as light (above 180).
            const int luminance = (field.GetRed(x, y) + field.GetGreen(x, y) + field.GetBlue(x, y)) / 3;
            light += luminance > 180;
            dark += luminance < 70;
        }
    EXPECT_GT(dark, field.GetWidth() * field.GetHeight() / 2) << "the box's own background";
    // At least 16 light pixels, enough to come from the name's letters.
    EXPECT_GT(light, 15) << "the name in the box's own text colour";
}
