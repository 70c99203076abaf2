/*
 * Hooks the window's key events in the constructor and unhooks them in the destructor, so the
 * window must outlive the cycle. F6 and Shift+F6 become Move calls over the fixed list of areas.
 */
#include "app/ui/AreaCycle.h"

#include <wx/event.h>
#include <wx/window.h>

namespace velmora {

AreaCycle::AreaCycle(wxWindow* window, std::vector<Area> areas) : window_(window), areas_(std::move(areas))
{
    window_->Bind(wxEVT_CHAR_HOOK, &AreaCycle::OnKey, this);
}

AreaCycle::~AreaCycle()
{
    window_->Unbind(wxEVT_CHAR_HOOK, &AreaCycle::OnKey, this);
}

void AreaCycle::OnKey(wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    // Ctrl+F6 and other combinations pass on to later handlers through Skip.
    if (event.GetKeyCode() == WXK_F6 && (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT)) {
        Move(modifiers == wxMOD_NONE);
        return;
    }
    event.Skip();
}

void AreaCycle::Move(bool forward)
{
    const int count = static_cast<int>(areas_.size());
    if (count == 0)
        return;
    wxWindow* focus = wxWindow::FindFocus();
    int current = -1;
    for (int i = 0; i < count && current < 0; ++i)
        if (focus && (areas_[i].window == focus || areas_[i].window->IsDescendant(focus)))
            current = i;
    // With the focus outside every area, the first area forwards is the first one.
    int index = current >= 0 ? current : (forward ? count - 1 : 0);
    for (int step = 0; step < count; ++step) {
        // Going back adds count-1 instead of subtracting 1, which keeps the index non-negative:
        // with 3 areas, 0 goes to 2.
        index = (index + (forward ? 1 : count - 1)) % count;
        // Coming round to the area that had the focus ends the search, so that area is never
        // refocused.
        if (index == current)
            break;
        const Area& area = areas_[index];
        if (area.window->IsShownOnScreen() && area.window->IsEnabled() && area.focus(forward))
            return;
    }
}

}  // namespace velmora
