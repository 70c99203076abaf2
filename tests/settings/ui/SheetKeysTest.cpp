// The settings sheet's keyboard: the page keys turn its pages from every control and
// never pick a value in the control that holds the keyboard.
#include <gtest/gtest.h>

#include <wx/bookctrl.h>

#include "SheetFixture.h"
#include "controls/ui/CFontNameCombo.h"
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
    EXPECT_TRUE(test::WaitUntil([&] { return book->GetSelection() == kTabHeaderFooter + 1; }, 2000));
    EXPECT_EQ(font->GetSelection(), fontBefore);
    EXPECT_TRUE(dialog_->IsShown());

    EXPECT_GE(test::CheckPageKeysFromEveryKindOfControl(dialog_, book), 8);
    EXPECT_TRUE(messages_.empty());
}
