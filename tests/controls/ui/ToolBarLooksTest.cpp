// A toolbar button under the real pointer shows its hot picture, not only the hover
// frame around its normal picture; away from the pointer, its normal picture again.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/wx.h>

#include "controls/ui/ToolBarKeyboard.h"
#include "support/ui/UserInput.h"

namespace {

using velmora::test::ColourOnScreen;
using velmora::test::ShowAndFocus;
using velmora::test::UserInput;
using velmora::test::WaitUntil;

wxBitmap Solid(const wxColour& colour)
{
    wxImage image(24, 24);
    image.SetRGB(wxRect(0, 0, 24, 24), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

TEST(ToolBarLooks, AButtonUnderThePointerShowsItsHotPicture)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "looks", wxPoint(60, 60), wxSize(300, 160));
    auto* bar = new wxAuiToolBar(frame, wxID_ANY);
    const velmora::ToolBarKeyboard keys(bar);
    constexpr int kTool = wxID_HIGHEST + 1;
    wxAuiToolBarItem* item = bar->AddTool(kTool, wxString(), Solid(*wxRED));
    item->SetHoverBitmap(Solid(*wxBLUE));
    bar->Realize();
    // The keys are elsewhere: the bar marks no button of its own.
    auto* field = new wxTextCtrl(frame, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bar, 0, wxEXPAND);
    sizer->Add(field, 0, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Layout();
    ASSERT_TRUE(ShowAndFocus(frame));
    field->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return field->HasFocus(); }));
    const wxRect tool = bar->GetToolRect(kTool);
    const wxPoint centre = tool.GetPosition() + tool.GetSize() / 2;
    const wxPoint away(frame->GetClientSize().x - 20, frame->GetClientSize().y - 20);
    auto shown = [&] { return ColourOnScreen(bar, centre); };
    UserInput in;

    in.MoveTo(frame, away);
    EXPECT_TRUE(WaitUntil([&] { return shown() == *wxRED; })) << shown().GetAsString();
    in.MoveTo(bar, centre);
    EXPECT_TRUE(WaitUntil([&] { return shown() == *wxBLUE; })) << "under the pointer: " << shown().GetAsString();
    in.MoveTo(frame, away);
    EXPECT_TRUE(WaitUntil([&] { return shown() == *wxRED; })) << "away again: " << shown().GetAsString();
    frame->Destroy();
}

}  // namespace
