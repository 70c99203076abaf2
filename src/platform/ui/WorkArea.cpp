#include "platform/ui/WorkArea.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/toplevel.h>

namespace velmora {

namespace {

// The work area of the display `window` is on (the first display before it has a place).
wxRect WorkAreaOf(const wxWindow* window)
{
    int index = wxDisplay::GetFromWindow(window);
    if (index == wxNOT_FOUND && window->GetParent())
        index = wxDisplay::GetFromWindow(window->GetParent());
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

// Shrinks and moves the window as far as needed to lie inside the work area.
void FitIntoWorkArea(wxTopLevelWindow* window)
{
    const wxRect area = WorkAreaOf(window);
    const wxRect rect = window->GetRect();
    wxSize size = rect.GetSize();
    size.DecTo(area.GetSize());
    if (size != rect.GetSize()) {
        wxSize smallest = window->GetMinSize();
        smallest.DecTo(size);
        window->SetMinSize(smallest);
        window->SetSize(size);
    }
    wxPoint at = rect.GetPosition();
    at.x = std::clamp(at.x, area.x, area.GetRight() + 1 - size.x);
    at.y = std::clamp(at.y, area.y, area.GetBottom() + 1 - size.y);
    if (at != rect.GetPosition())
        window->Move(at);
}

}  // namespace

void KeepInWorkArea(wxTopLevelWindow* window, const std::vector<wxScrolledWindow*>& pages)
{
    for (wxScrolledWindow* page : pages) {
        // A page laid out by a sizer follows its sizer; one laid out by hand keeps the
        // room it asks for now.
        if (!page->GetSizer())
            page->SetVirtualSize(page->GetEffectiveMinSize());
        const int step = page->GetCharHeight();
        page->SetScrollRate(step, step);
    }
    FitIntoWorkArea(window);
    window->Bind(wxEVT_SIZE, [window](wxSizeEvent& event) {
        event.Skip();
        window->CallAfter([window] { FitIntoWorkArea(window); });
    });
}

}  // namespace velmora
