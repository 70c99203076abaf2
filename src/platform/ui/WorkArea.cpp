#include "platform/ui/WorkArea.h"

#include <algorithm>

#include <gtk/gtk.h>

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

// How far the window manager's frame (title bar and borders) reaches beyond a window.
struct FrameMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The margins of the last frame seen, and until one is seen room for a title bar two
// lines of text high and thin borders.
FrameMargins& LastMarginsSeen(const wxWindow* window)
{
    static FrameMargins margins{4, 2 * window->GetCharHeight() + 8, 4, 4};
    return margins;
}

// The whole frame of `window` on the screen, as the window manager reports it
// (_NET_FRAME_EXTENTS); before it does, the window's place with room for a frame.
wxRect FrameRectOf(wxTopLevelWindow* window)
{
    GdkWindow* gdk = window->GetHandle() ? gtk_widget_get_window(window->GetHandle()) : nullptr;
    if (gdk && gdk_window_is_visible(gdk)) {
        GdkRectangle frame;
        gdk_window_get_frame_extents(gdk, &frame);
        int x = 0, y = 0;
        gdk_window_get_origin(gdk, &x, &y);
        const FrameMargins margins{x - frame.x, y - frame.y, frame.x + frame.width - x - gdk_window_get_width(gdk),
                                   frame.y + frame.height - y - gdk_window_get_height(gdk)};
        if (margins.top > 0) {
            LastMarginsSeen(window) = margins;
            return wxRect(frame.x, frame.y, frame.width, frame.height);
        }
    }
    // The toolkit counts the frame in the window's size only once it knows it.
    const wxRect rect = window->GetRect();
    const wxSize counted = rect.GetSize() - window->GetClientSize();
    const FrameMargins& room = LastMarginsSeen(window);
    const int top = std::max(0, room.top - counted.y);
    const int sides = std::max(0, room.left + room.right - counted.x);
    return wxRect(rect.x - room.left, rect.y - top, rect.width + sides, rect.height + top + room.bottom);
}

// Shrinks and moves the window as far as needed for its whole frame to lie inside the
// work area. A window made smaller than it would be can be resized by the person.
void FitIntoWorkArea(wxTopLevelWindow* window)
{
    if (window->IsMaximized() || window->IsFullScreen() || window->IsIconized())
        return;
    const wxRect area = WorkAreaOf(window);
    const wxRect frame = FrameRectOf(window);
    wxSize excess = frame.GetSize() - area.GetSize();
    excess.IncTo(wxSize(0, 0));
    if (excess != wxSize(0, 0)) {
        const wxSize client = window->GetClientSize() - excess;
        wxSize smallest = window->GetMinClientSize();
        if (smallest != wxDefaultSize) {
            smallest.DecTo(client);
            window->SetMinClientSize(smallest);
        }
        // A window of a fixed size keeps the size it asks for whatever it is told.
        if (!window->HasFlag(wxRESIZE_BORDER)) {
            window->SetWindowStyleFlag(window->GetWindowStyleFlag() | wxRESIZE_BORDER);
            gtk_window_set_resizable(GTK_WINDOW(window->GetHandle()), TRUE);
        }
        window->SetClientSize(client);
    }
    const wxSize size = frame.GetSize() - excess;
    wxPoint at = frame.GetPosition();
    at.x = std::clamp(at.x, area.x, area.GetRight() + 1 - size.x);
    at.y = std::clamp(at.y, area.y, area.GetBottom() + 1 - size.y);
    if (at != frame.GetPosition())
        window->Move(window->GetPosition() + (at - frame.GetPosition()));
}

}  // namespace

wxSize ExcessOverWorkArea(wxTopLevelWindow* window, const wxSize& client)
{
    const FrameMargins& frame = LastMarginsSeen(window);
    wxSize excess = client + wxSize(frame.left + frame.right, frame.top + frame.bottom) - WorkAreaOf(window).GetSize();
    excess.IncTo(wxSize(0, 0));
    return excess;
}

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
    // Once shown, the frame the window manager gives the window counts too.
    auto refit = [window](wxEvent& event) {
        event.Skip();
        window->CallAfter([window] { FitIntoWorkArea(window); });
    };
    window->Bind(wxEVT_SIZE, refit);
    window->Bind(wxEVT_SHOW, refit);
    // The window manager may still place a window after its last size, as wide as the
    // work area, a pixel beyond its edge.
    window->Bind(wxEVT_MOVE, refit);
}

}  // namespace velmora
