#include "support/ui/UserInput.h"

#include <chrono>
#include <thread>
#include <vector>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace velmora::test {

namespace {

using Clock = std::chrono::steady_clock;

// One round of the event loop: what is pending, then idle handlers, without blocking.
// The test programs run no main loop: between tests a temporary one takes its place,
// so that X events are read and dispatched as they would be in the program.
void PumpOnce()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop) {
        wxGUIEventLoop temporary;
        wxEventLoopActivator activate(&temporary);
        while (temporary.Pending()) temporary.Dispatch();
        temporary.ProcessIdle();
    } else {
        while (loop->Pending()) loop->Dispatch();
        loop->ProcessIdle();
    }
    wxTheApp->ProcessPendingEvents();
}

// A popup menu or a modal dialog holds the toolkit's grab while it shows.
bool ModalThingShows()
{
    // A menu holds the grab a moment before it is on the screen and takes keys: it shows
    // once its own window is mapped.
    GtkWidget* grab = gtk_grab_get_current();
    if (!grab)
        return false;
    GtkWidget* top = gtk_widget_get_toplevel(grab);
    if (GTK_IS_MENU(grab) || !GTK_IS_WINDOW(top) || gtk_window_get_window_type(GTK_WINDOW(top)) == GTK_WINDOW_POPUP)
        return gtk_widget_get_mapped(top);
    // A dialog holds the grab from the start of its loop, before the window manager has
    // given it the focus; what a person does in it comes once it has: a dialog closed
    // before would leave the window manager to hand the focus on as it closes.
    return gtk_window_is_active(GTK_WINDOW(top));
}

// Runs its action once, from a timer, when `ready` answers true or at the deadline.
class OneShot : public wxTimer {
public:
    OneShot(std::function<void()> action, std::function<bool()> ready, Clock::time_point deadline)
        : action_(std::move(action)), ready_(std::move(ready)), deadline_(deadline)
    {
    }
    void Notify() override
    {
        if (!ready_() && Clock::now() < deadline_) {
            StartOnce(20);
            return;
        }
        auto action = std::move(action_);
        // The timer may not delete itself inside Notify; the next idle time does.
        wxTheApp->CallAfter([this] { delete this; });
        action();
    }

private:
    std::function<void()> action_;
    std::function<bool()> ready_;
    Clock::time_point deadline_;
};

// Where a window and every window inside it are on the screen.
std::vector<wxRect> ScreenRectsOf(wxWindow* window)
{
    std::vector<wxRect> rects{window->GetScreenRect()};
    for (wxWindow* child : window->GetChildren()) {
        const std::vector<wxRect> inner = ScreenRectsOf(child);
        rects.insert(rects.end(), inner.begin(), inner.end());
    }
    return rects;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        PumpOnce();
        if (done()) return true;
        if (Clock::now() >= end) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void Settle(int ms)
{
    WaitUntil([] { return false; }, ms);
}

wxPoint OnScreen(wxWindow* window, wxPoint local)
{
    return window->ClientToScreen(local);
}

wxPoint Middle(const wxRect& rect)
{
    return rect.GetPosition() + rect.GetSize() / 2;
}

wxPoint Middle(wxWindow* window)
{
    return Middle(wxRect(window->GetClientSize()));
}

wxPoint CentreOf(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    return OnScreen(window, wxPoint(size.x / 2, size.y / 2));
}

wxPoint RowPoint(wxListCtrl* list, int row)
{
    wxRect rect;
    list->GetItemRect(row, rect);
    return wxPoint(rect.x + 40, rect.y + rect.height / 2);
}

bool ShowAndFocus(wxTopLevelWindow* window, int timeoutMs)
{
    if (!window->IsShown()) window->Show();
    window->Raise();
    if (!WaitUntil([&] { return window->IsShownOnScreen() && window->GetScreenPosition() != wxDefaultPosition; },
                   timeoutMs))
        return false;
    // The window manager hands the focus over asynchronously.
    if (!WaitUntil(
            [&] {
                if (window->IsActive()) return true;
                window->Raise();
                return false;
            },
            timeoutMs))
        return false;
    // The window manager may still place or size the window, and its children are laid
    // out once the size arrives: a point computed before that lands elsewhere.
    std::vector<wxRect> last;
    auto stableSince = Clock::now();
    return WaitUntil(
        [&] {
            std::vector<wxRect> now = ScreenRectsOf(window);
            if (now != last) {
                last = std::move(now);
                stableSince = Clock::now();
            }
            return Clock::now() - stableSince >= std::chrono::milliseconds(100);
        },
        timeoutMs);
}

void UserInput::Flush()
{
    // XTest events reach the application through the X server; let them arrive and be
    // handled before the test looks at the result.
    wxYield();
    Settle(30);
}

void UserInput::MoveToScreen(wxPoint screen)
{
    sim_.MouseMove(screen);
    Flush();
}

void UserInput::MoveTo(wxWindow* window, wxPoint local)
{
    MoveToScreen(OnScreen(window, local));
}

void UserInput::Click(wxWindow* window, wxPoint local, int button)
{
    MoveTo(window, local);
    sim_.MouseClick(button);
    Flush();
}

void UserInput::ClickWith(int modifiers, wxWindow* window, wxPoint local)
{
    MoveTo(window, local);
    const int keys[] = {modifiers & wxMOD_CONTROL ? WXK_CONTROL : 0, modifiers & wxMOD_SHIFT ? WXK_SHIFT : 0};
    for (int key : keys)
        if (key)
            sim_.KeyDown(key);
    Flush();
    sim_.MouseClick();
    Flush();
    for (int key : keys)
        if (key)
            sim_.KeyUp(key);
    Flush();
}

void UserInput::ChooseInNextMenu(int downs)
{
    WhenModalLoopRuns([this, downs] {
        for (int i = 0; i < downs; ++i)
            Key(WXK_DOWN);
        Key(WXK_RETURN);
    });
}

void UserInput::RightClickOnScreen(wxPoint screen)
{
    MoveToScreen(screen);
    Press(wxMOUSE_BTN_RIGHT);
    Release(wxMOUSE_BTN_RIGHT);
}

void UserInput::DoubleClick(wxWindow* window, wxPoint local)
{
    MoveTo(window, local);
    sim_.MouseDblClick();
    Flush();
}

void UserInput::Press(int button)
{
    sim_.MouseDown(button);
    Flush();
}

void UserInput::Release(int button)
{
    sim_.MouseUp(button);
    Flush();
}

void UserInput::Drag(wxWindow* window, wxPoint from, wxPoint to)
{
    MoveTo(window, from);
    sim_.MouseDown();
    Flush();
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        wxPoint step(from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps);
        sim_.MouseMove(OnScreen(window, step));
        Flush();
    }
    sim_.MouseUp();
    Flush();
}

void UserInput::Key(int keyCode, int modifiers)
{
    sim_.Char(keyCode, modifiers);
    Flush();
}

void UserInput::Type(const char* text)
{
    sim_.Text(text);
    Flush();
}

void WhenModalLoopRuns(std::function<void()> action, int delayMs, int waitMs)
{
    // Under load the modal thing may open later than the delay: the action waits for it.
    auto* timer = new OneShot(std::move(action), ModalThingShows,
                              Clock::now() + std::chrono::milliseconds(delayMs + waitMs));
    timer->StartOnce(delayMs);
}

wxImage ScreenShot(const wxRect& screen)
{
    GdkPixbuf* pixels =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), screen.x, screen.y, screen.width, screen.height);
    if (!pixels)
        return wxImage();
    wxImage image(screen.width, screen.height);
    const int stride = gdk_pixbuf_get_rowstride(pixels), channels = gdk_pixbuf_get_n_channels(pixels);
    const guchar* data = gdk_pixbuf_get_pixels(pixels);
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const guchar* p = data + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    g_object_unref(pixels);
    return image;
}

wxColour ColourOnScreen(wxWindow* window, wxPoint local)
{
    const wxImage pixel = ScreenShot(wxRect(window->ClientToScreen(local), wxSize(1, 1)));
    return pixel.IsOk() ? wxColour(pixel.GetRed(0, 0), pixel.GetGreen(0, 0), pixel.GetBlue(0, 0)) : wxNullColour;
}

}  // namespace velmora::test
