#include "controls/ui/PageTurnKeys.h"

#include <wx/bookctrl.h>
#include <wx/event.h>
#include <wx/window.h>

namespace velmora {

namespace {

// How a book moves for a key with its modifiers (wxMOD_*): +1 to the next page, -1 to
// the one before, 0 not a page key.
int PageTurnOf(int keyCode, int modifiers)
{
    switch (keyCode) {
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return modifiers == wxMOD_CONTROL ? 1 : 0;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return modifiers == wxMOD_CONTROL ? -1 : 0;
    case WXK_TAB:
        if (modifiers == wxMOD_CONTROL)
            return 1;
        return modifiers == (wxMOD_CONTROL | wxMOD_SHIFT) ? -1 : 0;
    default: return 0;
    }
}

}  // namespace

void TurnPagesByKeys(wxWindow* window, wxBookCtrlBase* book)
{
    // The hook sees a key before the control that holds the keyboard does.
    window->Bind(wxEVT_CHAR_HOOK, [book](wxKeyEvent& event) {
        const int turn = PageTurnOf(event.GetKeyCode(), event.GetModifiers());
        if (turn == 0 || !book->IsShownOnScreen() || book->GetPageCount() == 0) {
            event.Skip();
            return;
        }
        book->AdvanceSelection(turn > 0);
    });
}

}  // namespace velmora
