// The options dialogs: what their controls show and what "Ok" and "Cancel" commit.
#include "tools/ui/ToolOptionsDialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <dlfcn.h>

namespace {

// The result is null when the id finds no window or the window is not a text control.
wxTextCtrl* Edit(wxWindow* dialog, int id) { return wxDynamicCast(dialog->FindWindow(id), wxTextCtrl); }

// The button event is handled by the control itself and then goes up to the dialog's handlers,
// with no pointer involved.
void Click(wxWindow* dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    dialog->FindWindow(id)->ProcessWindowEvent(click);
}

void Select(wxWindow* dialog, int radioId)
{
    auto* radio = wxDynamicCast(dialog->FindWindow(radioId), wxRadioButton);
    // SetValue alone sends no radio event, so the event is then sent by hand for the dialog's
    // handlers to see.
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radioId);
    event.SetEventObject(radio);
    radio->ProcessWindowEvent(event);
}

// An arrow click as the toolkit delivers it (GTK is loaded with the window library).
void ClickSpinArrow(wxWindow* dialog, int spinId, bool up)
{
    using SpinFunction = void (*)(void*, int, double);
    // GTK's function is looked up once, among the symbols already loaded, so the test needs no
    // link to GTK.
    static auto spin = reinterpret_cast<SpinFunction>(dlsym(RTLD_DEFAULT, "gtk_spin_button_spin"));
    ASSERT_NE(spin, nullptr);
    // The dialog's handlers see the step as though it came from a real arrow click.
    spin(dialog->FindWindow(spinId)->GetHandle(), up ? 0 : 1, 1.0);  // GTK_SPIN_STEP_FORWARD / BACKWARD
}

void PressKey(wxWindow* window, int keyCode)
{
    // A char-hook event goes to the dialog itself, which sees a key before the focused control
    // does.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = keyCode;
    key.SetEventObject(window);
    window->ProcessWindowEvent(key);
}

TEST(OptionsDialogs, SplitterShowsWorkingValuesAndOkCommitsThem)
{
    velmora::OptionsState<velmora::SplitterOptions> state;
    CPDFFileSplitterOptionsDlg dialog(nullptr, state);
    const auto& split = CPDFFileSplitterOptionsDlg::kSplitIds;
    const auto& password = CPDFFileSplitterOptionsDlg::kPasswordIds;
    // Number of parts is the mode at first: its edit is on, pages per part off.
    EXPECT_TRUE(dialog.FindWindow(split.parts)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(split.pagesPerPart)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(split.from)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(password.password)->IsEnabled());

    // ShowModal does not return until the dialog closes, so what the test does inside it is queued
    // to run once its loop is going.
    dialog.CallAfter([&] {
        Select(&dialog, split.byPages);
        EXPECT_TRUE(dialog.FindWindow(split.pagesPerPart)->IsEnabled());
        Edit(&dialog, split.pagesPerPart)->ChangeValue("5");
        wxSpinEvent up(wxEVT_SPIN_UP, split.pagesPerPartSpin);
        // The spin-up event on the spin control raises the edit's 5 to 6.
        dialog.FindWindow(split.pagesPerPartSpin)->ProcessWindowEvent(up);
        EXPECT_EQ(Edit(&dialog, split.pagesPerPart)->GetValue(), "6");
        Select(&dialog, password.applyGiven);
        Edit(&dialog, password.password)->ChangeValue("pw");
        Edit(&dialog, password.confirmation)->ChangeValue("pw");
        // Ok here ends the modal loop with wxID_OK, after which the committed values are checked.
        Click(&dialog, password.ok);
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
    // This commits range mode 2 with the list "1-3", which the dialog should show.
    ASSERT_FALSE(state.Ok(velmora::ToolKind::kRemover));
    {
        // The dialog lives in its own scope, so it is destroyed before the state is checked and
        // the check includes anything its closing does.
        CPDFPageRemoverOptionsDlg dialog(nullptr, state);
        const auto& selection = CPDFPageRemoverOptionsDlg::kSelectionIds;
        EXPECT_EQ(Edit(&dialog, selection.list)->GetValue(), "1-3");
        EXPECT_TRUE(dialog.FindWindow(selection.list)->IsEnabled());
        EXPECT_FALSE(dialog.FindWindow(selection.preset)->IsEnabled());
        dialog.CallAfter([&] {
            Select(&dialog, selection.presetRadio);
            wxDynamicCast(dialog.FindWindow(selection.preset), wxChoice)->SetSelection(3);
            Click(&dialog, CPDFPageRemoverOptionsDlg::kPasswordIds.cancel);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
    EXPECT_EQ(state.Working().rangeMode, 2);
    // The preset that was chosen was never committed, and Cancel also put the working rangeMode
    // back to 2.
    EXPECT_EQ(state.Committed().presetIndex, 0);
}

// The arrows step the number up without bound and down to 1, however often they are
// pressed; the spin's own range never stops them.
TEST(OptionsDialogs, SpinArrowsAlwaysStepTheNumber)
{
    velmora::OptionsState<velmora::ExtractorOptions> state;
    // Range mode 0 is set before the dialog opens; the arrows are then pressed on the from and to
    // fields.
    state.Working().rangeMode = 0;
    CPDFPageExtractorOptionsDlg dialog(nullptr, state);
    const auto& selection = CPDFPageExtractorOptionsDlg::kSelectionIds;
    ClickSpinArrow(&dialog, selection.fromSpin, false);
    // Down at 1 stays at 1.
    EXPECT_EQ(Edit(&dialog, selection.from)->GetValue(), "1");
    for (int i = 0; i < 150; ++i)
        ClickSpinArrow(&dialog, selection.fromSpin, true);
    // 150 presses up from 1 reach 151; the spin control's own range does not stop them.
    EXPECT_EQ(Edit(&dialog, selection.from)->GetValue(), "151");
    ClickSpinArrow(&dialog, selection.fromSpin, false);
    EXPECT_EQ(Edit(&dialog, selection.from)->GetValue(), "150");
    Edit(&dialog, selection.to)->ChangeValue("2");
    ClickSpinArrow(&dialog, selection.toSpin, false);
    ClickSpinArrow(&dialog, selection.toSpin, false);
    // From 2, two presses down reach 1 and stay there.
    EXPECT_EQ(Edit(&dialog, selection.to)->GetValue(), "1");
}

// Enter in a field does what "Ok" does: checks and keeps what was typed. Esc does what
// "Cancel" does: puts the committed values back.
TEST(OptionsDialogs, EnterKeepsWhatWasTypedAndEscapePutsItBack)
{
    const struct {
        int key;
        int result;
        int committedMode;
        const char* working;
    } cases[] = {{WXK_ESCAPE, wxID_CANCEL, 0, ""}, {WXK_RETURN, wxID_OK, 1, "typed"}};
    for (const auto& c : cases) {
        velmora::OptionsState<velmora::MergerOptions> state;
        state.Working().password = {1, "typed", "typed"};
        CPDFFileMergerOptionsDlg dialog(nullptr, velmora::ToolKind::kMerger, state);
        dialog.CallAfter([&] {
            dialog.FindWindow(CPDFFileMergerOptionsDlg::kPasswordIds.password)->SetFocus();
            PressKey(&dialog, c.key);
            // wxID_ABORT matches neither expected result, so a key that does nothing fails the
            // test instead of leaving it waiting.
            if (dialog.IsModal())  // the key did nothing: end the test's dialog anyway
                dialog.EndModal(wxID_ABORT);
        });
        EXPECT_EQ(dialog.ShowModal(), c.result) << c.key;
        EXPECT_EQ(state.GetPasswordMode(), c.committedMode) << c.key;
        EXPECT_EQ(state.Working().password.password, c.working) << c.key;
    }
}

// The window of a tool whose only option is the password serves every such tool: its
// caption and its choices speak of the tool it was opened for.
TEST(OptionsDialogs, ThePasswordWindowSpeaksOfTheToolItServes)
{
    // Opening and closing a dialog without pressing Ok leaves this state unchanged, so the cases
    // share it.
    velmora::OptionsState<velmora::MergerOptions> state;
    const struct {
        velmora::ToolKind kind;
        const char* caption;
        const char* enterIndividually;
        const char* applyGiven;
    } cases[] = {
        {velmora::ToolKind::kMerger, "PDF Merger Options",
         "Enter owner password individually when merging secured PDF files",
         "Apply following owner password when merging secured PDF files"},
        {velmora::ToolKind::kSplitter, "PDF Splitter Options",
         "Enter owner password individually when splitting secured PDF files",
         "Apply following owner password when splitting secured PDF files"},
    };
    const auto& ids = CPDFFileMergerOptionsDlg::kPasswordIds;
    for (const auto& c : cases) {
        // The merger's dialog class is opened here for the splitter too; the tool kind alone sets
        // its caption and radio labels.
        CPDFFileMergerOptionsDlg dialog(nullptr, c.kind, state);
        EXPECT_EQ(dialog.GetTitle(), c.caption);
        EXPECT_EQ(dialog.FindWindow(ids.enterIndividually)->GetLabel(), c.enterIndividually);
        EXPECT_EQ(dialog.FindWindow(ids.applyGiven)->GetLabel(), c.applyGiven);
    }
}

}  // namespace
