#include "platform/ui/FocusReturn.h"

#include <wx/toplevel.h>

namespace velmora {

namespace {
bool Usable(wxWindow* window)
{
    return window && window->IsShownOnScreen() && window->IsEnabled() && window->CanAcceptFocus();
}
}  // namespace

FocusReturn::FocusReturn(wxTopLevelWindow* window, std::function<wxWindow*()> fallback)
    : window_(window), fallback_(std::move(fallback))
{
    window_->Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
        event.Skip();
        wxWindow* focus = wxWindow::FindFocus();
        if (focus && wxGetTopLevelParent(focus) == window_)
            last_ = focus;
    });
    window_->Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        // The toolkit settles its own idea of the focus first.
        if (event.GetActive())
            window_->CallAfter([this] { Restore(); });
    });
}

void FocusReturn::Restore()
{
    if (!window_->IsShown() || !window_->IsEnabled())
        return;
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && focus != window_ && wxGetTopLevelParent(focus) == window_)
        return;
    wxWindow* target = last_.get();
    if (!Usable(target) && fallback_)
        target = fallback_();
    if (target && target->IsShownOnScreen() && target->IsEnabled())
        target->SetFocus();
}

}  // namespace velmora
