// The settings sheet's keyboard: the page keys turn its pages from every control and
// never pick a value in the control that holds the keyboard, and the focus comes back
// when a window the sheet opened closes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "SheetFixture.h"
#include "controls/ui/CFontNameCombo.h"
#include "resources/ids.h"
#include "settings/ui/CPDFSettingsPDFPageHeaderFooterPropertyPage.h"
#include "support/ui/Mnemonics.h"
#include "support/ui/PageKeys.h"
#include "support/ui/UserInput.h"

using namespace velmora;
using velmora::test::SheetFixture;

namespace {
template <class T>
T* FirstOfKind(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (auto* found = FirstOfKind<T>(child))
            return found;
    }
    return nullptr;
}
}  // namespace

TEST_F(SheetFixture, PageKeysTurnThePageFromEveryControlAndChangeNoValue)
{
    Open(kTabHeaderFooter);
    ASSERT_TRUE(test::ShowAndFocus(dialog_));
    wxBookCtrlBase* book = dialog_->GetBookCtrl();

    // As a person meets it: the Text Font list dropped and closed by Esc, then
    // Ctrl+PageDown from the box that kept the keyboard.
    auto* font = FirstOfKind<CFontNameCombo>(dialog_->GetPage(kTabHeaderFooter));
    ASSERT_NE(font, nullptr);
    const int fontBefore = font->GetSelection();
    test::UserInput in;
    in.Click(font, wxPoint(font->GetClientSize().x - 8, font->GetClientSize().y / 2));
    ASSERT_TRUE(test::WaitUntil([&] { return font->IsPopupShown(); }));
    in.Key(WXK_ESCAPE);
    ASSERT_TRUE(test::WaitUntil([&] { return !font->IsPopupShown(); }));
    in.Key(WXK_PAGEDOWN, wxMOD_CONTROL);
    EXPECT_TRUE(test::WaitUntil([&] { return book->GetSelection() == kTabHeaderFooter + 1; }));
    EXPECT_EQ(font->GetSelection(), fontBefore);
    EXPECT_TRUE(dialog_->IsShown());

    EXPECT_GE(test::CheckPageKeysFromEveryKindOfControl(dialog_, book), 8);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(SheetFixture, AfterAChooserClosesTheFocusIsBackOnTheButtonThatOpenedIt)
{
    // The image chooser, modal as the toolkit's file chooser is; Esc closes it.
    test::UserInput in;
    int asked = 0;
    SettingsSheetServices services = sheet_->GetServices();
    services.chooseImageFile = [&](wxWindow* page) {
        wxDialog chooser(page, wxID_ANY, "Open", wxDefaultPosition, wxSize(300, 200));
        new wxButton(&chooser, wxID_CANCEL, "Cancel");
        test::WhenModalLoopRuns([&] {
            test::ShowAndFocus(&chooser);
            in.Key(WXK_ESCAPE);
        });
        chooser.ShowModal();
        ++asked;
        return wxString();
    };
    sheet_ = std::make_unique<CPDFSettingsPropertySheet>(profile_, box_, [] { return 1536; }, services);
    sheet_->SetMessageReporter([this](wxWindow*, const wxString& text, const wxString& caption, MessageIcon) {
        messages_.push_back({text, caption});
    });
    sheet_->LoadAllSettings();
    Open(kTabHeaderFooter);
    ASSERT_TRUE(test::ShowAndFocus(dialog_));
    Select(kTabHeaderFooter, ids::settings::kHeaderControls.type, 1);  // an image header
    wxWindow* browse = dialog_->GetPage(kTabHeaderFooter)->FindWindow(ids::settings::kHeaderControls.browse);
    ASSERT_NE(browse, nullptr);
    in.Click(browse, wxPoint(browse->GetClientSize().x / 2, browse->GetClientSize().y / 2));
    ASSERT_TRUE(test::WaitUntil([&] { return asked == 1; }));
    EXPECT_TRUE(test::WaitUntil([&] { return wxWindow::FindFocus() == browse; }));
    // And the keys work at once.
    in.Key(WXK_PAGEDOWN, wxMOD_CONTROL);
    EXPECT_TRUE(test::WaitUntil([&] { return dialog_->GetBookCtrl()->GetSelection() == kTabHeaderFooter + 1; }));
}

TEST_F(SheetFixture, NoMnemonicIsTwiceOnAPage)
{
    Open();
    ASSERT_TRUE(test::ShowAndFocus(dialog_));
    for (int tab = 0; tab < kSettingsTabCount; ++tab) {
        ASSERT_TRUE(dialog_->SwitchToTab(tab));
        test::Settle(50);
        for (const wxString& clash : test::MnemonicClashes(dialog_))
            ADD_FAILURE() << "on tab " << tab << " the same mnemonic: " << clash;
    }
}

TEST_F(SheetFixture, UpAndDownInANumberFieldStepItAndTabGoesPastItsSpinButton)
{
    // A number field and its spin button are one control: the field takes the
    // button's arrows as Up and Down, and the button is no stop of the Tab key.
    Open(kTabPageOptions);
    ASSERT_TRUE(test::ShowAndFocus(dialog_));
    wxSpinButton* spin = nullptr;
    std::function<void(wxWindow*)> findEnabled = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren()) {
            if (auto* found = dynamic_cast<wxSpinButton*>(child); found && found->IsEnabled() && !spin)
                spin = found;
            findEnabled(child);
        }
    };
    findEnabled(dialog_->GetPage(kTabPageOptions));
    ASSERT_NE(spin, nullptr);
    const wxWindowList& siblings = spin->GetParent()->GetChildren();
    auto* field = dynamic_cast<wxTextCtrl*>(siblings.Item(siblings.IndexOf(spin) - 1)->GetData());
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    ASSERT_TRUE(test::WaitUntil([&] { return wxWindow::FindFocus() == field; }));
    const double before = wxAtof(field->GetValue());
    auto stepped = [&](double by) { return std::abs(wxAtof(field->GetValue()) - (before + by)) < 1e-6; };
    test::UserInput in;
    in.Key(WXK_UP);
    EXPECT_TRUE(test::WaitUntil([&] { return stepped(1); })) << field->GetValue();
    in.Key(WXK_UP);
    in.Key(WXK_DOWN);
    EXPECT_TRUE(test::WaitUntil([&] { return stepped(1); })) << field->GetValue();
    EXPECT_EQ(wxWindow::FindFocus(), field);
    in.Key(WXK_TAB);
    EXPECT_TRUE(test::WaitUntil([&] { return wxWindow::FindFocus() != field; }));
    EXPECT_NE(wxWindow::FindFocus(), spin);
    EXPECT_TRUE(messages_.empty());
}
