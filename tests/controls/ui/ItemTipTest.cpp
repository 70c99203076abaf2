// Combo boxes whose text is too wide for their field: resting the real pointer on the
// field shows the whole text in a tip, which goes when the pointer leaves; a text that
// fits shows none. The settings pages' history boxes and the address bar's box alike.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <functional>

#include "controls/ui/CItemTipWindow.h"
#include "browser/ui/CAddressBar.h"
#include "controls/ui/CHistoryComboWithToolTip.h"
#include "support/ui/UserInput.h"

namespace {

using velmora::test::Settle;
using velmora::test::ShowAndFocus;
using velmora::test::UserInput;
using velmora::test::WaitUntil;

bool TipShows(const wxString& text)
{
    CItemTipWindow* tip = CItemTipWindow::Current();
    return tip && tip->IsShown() && tip->GetText() == text;
}

bool NoTip()
{
    CItemTipWindow* tip = CItemTipWindow::Current();
    return !tip || !tip->IsShown();
}

TEST(ItemTips, ATextTooWideForTheFieldShowsWholeWhileThePointerRestsOnIt)
{
    const std::pair<const char*, std::function<CItemTipComboBox*(wxWindow*)>> boxes[] = {
        {"history box", [](wxWindow* parent) { return new CHistoryComboWithToolTip(parent, wxID_ANY, 0, wxSize(160, -1)); }},
        {"address box", [](wxWindow* parent) { return new CHistoryCombo(parent, wxID_ANY, nullptr, nullptr); }},
    };
    const wxString longText = "/home/someone/Documents/a folder with a rather long name/and another one/file.pdf";
    for (const auto& [name, make] : boxes) {
        SCOPED_TRACE(name);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "tips", wxPoint(60, 60), wxSize(400, 200));
        CItemTipComboBox* box = make(new wxPanel(frame));
        box->SetSize(wxRect(20, 20, 160, box->GetBestSize().y));
        ASSERT_TRUE(ShowAndFocus(frame));
        UserInput in;
        const wxPoint onField(30, box->GetClientSize().y / 2);

        box->ChangeValue("/tmp");
        in.MoveTo(box, onField);
        Settle(CItemTipComboBox::kHoverMilliseconds + 300);
        EXPECT_TRUE(NoTip()) << "a text that fits has no tip";

        box->ChangeValue(longText);
        in.MoveTo(box, onField + wxPoint(4, 0));
        EXPECT_TRUE(WaitUntil([&] { return TipShows(longText); }));
        if (CItemTipWindow* tip = CItemTipWindow::Current())
            EXPECT_TRUE(tip->GetScreenRect().Contains(box->ClientToScreen(onField))) << "the tip lies over the field";

        in.MoveTo(frame, wxPoint(300, 150));
        EXPECT_TRUE(WaitUntil(NoTip, 2000)) << "leaving the box hides the tip";
        frame->Destroy();
        wxYield();
    }
}

}  // namespace
