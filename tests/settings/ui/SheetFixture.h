// A settings sheet over an in-memory profile whose messages are recorded instead of
// shown, with helpers that act on the controls as the user does.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/wx.h>

#include "../FakeSecretBox.h"
#include "controls/ui/CColorPicker.h"
#include "resources/ids.h"
#include "settings/ui/CPDFSettingsPropertySheet.h"
#include "support/TempDir.h"

namespace velmora::test {

// One message the sheet reported; the icon passed to the reporter is not kept.
struct Message {
    wxString text;
    wxString caption;
};

// A sheet over an in-memory profile whose messages are recorded instead of shown.
class SheetFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The current folder is this test's temporary folder, the installed fonts are three fixed
        // names, and the image chooser answers whatever chosenImage_ holds when it is asked.
        SettingsSheetServices services;
        services.currentFolder = [this] { return wxString::FromUTF8(folder_.path().string()); };
        services.installedFonts = [] { return std::vector<wxString>{"DejaVu Sans", "DejaVu Serif", "Liberation Mono"}; };
        services.chooseImageFile = [this](wxWindow*) { return chosenImage_; };
        // The pane getter reads pane_ at each call, so a test that changes pane_ changes what the
        // sheet sees from then on.
        sheet_ = std::make_unique<CPDFSettingsPropertySheet>(profile_, box_, [this] { return pane_; }, services);
        // Messages go into messages_ instead of a window, so a test can check messages_.empty()
        // without any box to close.
        sheet_->SetMessageReporter([this](wxWindow*, const wxString& text, const wxString& caption, MessageIcon) {
            messages_.push_back({text, caption});
        });
        // The settings are loaded from profile_ here, before any dialog exists, so Open shows
        // them.
        sheet_->LoadAllSettings();
        // Every colour dialog answers false as if cancelled, so no modal chooser blocks a test;
        // TearDown puts an empty function back.
        CColorPicker::SetColourDialog([](wxWindow*, ColorRef, ColorRef*) { return false; });
    }
    void TearDown() override
    {
        // dialog_ is null when the test never called Open.
        if (dialog_)
            dialog_->Destroy();
        // Top-level windows are destroyed at idle time in wx; the yield lets that happen before
        // the fixture's members go.
        wxYield();
        CColorPicker::SetColourDialog({});
    }

    // Must come before Confirm, Control, Select and Click, which all use dialog_; the yield lets
    // the events of showing run.
    CPDFSettingsSheetDialog* Open(int firstPage = kTabGeneral)
    {
        dialog_ = sheet_->CreateDialog(nullptr, firstPage);
        dialog_->Show();
        wxYield();
        return dialog_;
    }
    // OK, and the look at a named destination folder beside the window waited for:
    // true when the sheet closed.
    bool Confirm()
    {
        if (dialog_->ConfirmSheet())
            return true;
        // At most 3000 rounds of a 5 ms sleep plus a yield, so about 15 seconds, for the folder
        // look to end.
        for (int wait = 0; wait < 3000 && dialog_->IsLookingAtFolder(); ++wait) {
            wxYield();
            wxMilliSleep(5);
        }
        wxYield();
        // Closed means all three: the look is over, the dialog is hidden, and it ended with
        // wxID_OK.
        return !dialog_->IsLookingAtFolder() && !dialog_->IsShown() && dialog_->GetReturnCode() == wxID_OK;
    }
    template <class T>
    T* Control(int tab, int id)
    {
        // The cast gives null when the id is missing or the control is of another type; the
        // failure names the id and tab, and null is returned.
        auto* window = dynamic_cast<T*>(dialog_->GetPage(tab)->FindWindow(id));
        EXPECT_NE(window, nullptr) << "control " << id << " on tab " << tab;
        return window;
    }
    void Select(int tab, int choiceId, int index)
    {
        auto* choice = Control<wxChoice>(tab, choiceId);
        // SetSelection sends no event in wx, so the fixture builds the wxEVT_CHOICE that a user's
        // pick would send.
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, choiceId);
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->ProcessWindowEvent(event);
    }
    void Click(int tab, int id)
    {
        wxWindow* window = dialog_->GetPage(tab)->FindWindow(id);
        // An ASSERT in a void function records the failure and returns from Click.
        ASSERT_NE(window, nullptr);
        wxEventType type = wxEVT_BUTTON;
        // A check box flips and sends wxEVT_CHECKBOX, a radio button is set on and sends
        // wxEVT_RADIOBUTTON, and any other window gets wxEVT_BUTTON with no value changed.
        if (auto* check = dynamic_cast<wxCheckBox*>(window)) {
            check->SetValue(!check->GetValue());
            type = wxEVT_CHECKBOX;
        } else if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
            radio->SetValue(true);
            type = wxEVT_RADIOBUTTON;
        }
        wxCommandEvent event(type, id);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    }

    velmora::test::TempDir folder_;
    velmora::test::FakeSecretBox box_;
    MemoryProfile profile_;
    int pane_ = ids::pane::kRightFileList;
    std::unique_ptr<CPDFSettingsPropertySheet> sheet_;
    CPDFSettingsSheetDialog* dialog_ = nullptr;
    std::vector<Message> messages_;
    wxString chosenImage_;  // what the image-file dialog answers
};

}  // namespace velmora::test
