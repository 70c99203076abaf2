// The options dialogs: what their controls show and what "Ok" and "Cancel" commit.
#include "tools/ui/ToolOptionsDialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

namespace {

wxTextCtrl* Edit(wxWindow* dialog, int id) { return wxDynamicCast(dialog->FindWindow(id), wxTextCtrl); }

void Click(wxWindow* dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    dialog->FindWindow(id)->ProcessWindowEvent(click);
}

void Select(wxWindow* dialog, int radioId)
{
    auto* radio = wxDynamicCast(dialog->FindWindow(radioId), wxRadioButton);
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radioId);
    event.SetEventObject(radio);
    radio->ProcessWindowEvent(event);
}

TEST(OptionsDialogs, SplitterShowsWorkingValuesAndOkCommitsThem)
{
    velmora::OptionsState<velmora::SplitterOptions> state;
    CPDFFileSplitterOptionsDlg dialog(nullptr, state);
    // Number of parts is the mode at first: its edit is on, pages per part off.
    EXPECT_TRUE(dialog.FindWindow(3188)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(3192)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(1015)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(3410)->IsEnabled());

    dialog.CallAfter([&] {
        Select(&dialog, 3196);
        EXPECT_TRUE(dialog.FindWindow(3192)->IsEnabled());
        Edit(&dialog, 3192)->ChangeValue("5");
        wxSpinEvent up(wxEVT_SPIN_UP, 3194);
        dialog.FindWindow(3194)->ProcessWindowEvent(up);
        EXPECT_EQ(Edit(&dialog, 3192)->GetValue(), "6");
        Select(&dialog, 3408);
        Edit(&dialog, 3410)->ChangeValue("pw");
        Edit(&dialog, 3412)->ChangeValue("pw");
        Click(&dialog, 3402);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(state.Committed().splitMode, 1);
    EXPECT_EQ(state.Committed().pagesPerPart, 6);
    EXPECT_EQ(state.GetPasswordMode(), 1);
    EXPECT_EQ(state.GetOwnerPassword(), "pw");
}

TEST(OptionsDialogs, RemoverCancelPutsTheCommittedValuesBack)
{
    velmora::OptionsState<velmora::RemoverOptions> state;
    state.Working().rangeMode = 2;
    state.Working().pageList = "1-3";
    ASSERT_FALSE(state.Ok(velmora::ToolKind::kRemover));
    {
        CPDFPageRemoverOptionsDlg dialog(nullptr, state);
        EXPECT_EQ(Edit(&dialog, 3304)->GetValue(), "1-3");
        EXPECT_TRUE(dialog.FindWindow(3304)->IsEnabled());
        EXPECT_FALSE(dialog.FindWindow(3302)->IsEnabled());
        dialog.CallAfter([&] {
            Select(&dialog, 3301);
            wxDynamicCast(dialog.FindWindow(3302), wxChoice)->SetSelection(3);
            Click(&dialog, 3466);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
    EXPECT_EQ(state.Working().rangeMode, 2);
    EXPECT_EQ(state.Committed().presetIndex, 0);
}

}  // namespace
