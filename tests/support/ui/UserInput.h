// What window tests use to act as a person does: real pointer and key events sent
// through the X server (XTest), and bounded waits for what those events cause. A test
// that only calls a handler never shows that a person can reach it; these helpers are
// how the window tests reach it.
//
// Each window test program runs on its own display (tests/support/own-display), with a
// window manager, so focus, placement and pointer position are as on a desktop.
#pragma once
#include <functional>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/uiaction.h>

class wxListCtrl;
class wxWindow;
class wxTopLevelWindow;

namespace velmora::test {

// How long a window test's step may take on a busy machine (a display server, window
// manager and toolkit starved of CPU) before its wait fails with the test's message. A
// wait returns as soon as what it waits for holds, so a generous bound costs nothing.
constexpr int kStepTimeoutMs = 30000;

// Handles pending events and idle time until `done` answers true or `timeoutMs` has
// passed; answers `done()` at the end. Never a fixed sleep: returns as soon as it holds.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kStepTimeoutMs);

// Lets the event loop run for about `ms` milliseconds (for "nothing happens" checks,
// after the thing that would happen has had its chance).
void Settle(int ms = 150);

// Shows `window` (if hidden), raises it and waits until it is mapped, holds the keyboard
// focus, and it and its children have kept their places on the screen for a moment. Answers false when the window manager never gave it the focus.
bool ShowAndFocus(wxTopLevelWindow* window, int timeoutMs = kStepTimeoutMs);

// Where a point of a window is on the screen: `local` in the window's client coordinates.
wxPoint OnScreen(wxWindow* window, wxPoint local);
// What the X server shows in a rectangle of the screen, as a person sees it.
wxImage ScreenShot(const wxRect& screen);
// The colour the screen shows at a point of a window (client coordinates); invalid when
// the screen cannot be read.
wxColour ColourOnScreen(wxWindow* window, wxPoint local);
wxPoint CentreOf(wxWindow* window);
// The middle of a rectangle, and of a window's client area (client coordinates).
wxPoint Middle(const wxRect& rect);
wxPoint Middle(wxWindow* window);
// A point on a row of a list control, a little into its first column (client coordinates).
wxPoint RowPoint(wxListCtrl* list, int row);

class UserInput {
public:
    // The pointer goes to a point of `window` (client coordinates) and stays there.
    void MoveTo(wxWindow* window, wxPoint local);
    void MoveToScreen(wxPoint screen);

    void Click(wxWindow* window, wxPoint local, int button = wxMOUSE_BTN_LEFT);
    // A left click with keys held down (wxMOD_CONTROL, wxMOD_SHIFT).
    void ClickWith(int modifiers, wxWindow* window, wxPoint local);
    void RightClick(wxWindow* window, wxPoint local) { Click(window, local, wxMOUSE_BTN_RIGHT); }
    void DoubleClick(wxWindow* window, wxPoint local);
    // Press at `from`, move in steps to `to`, release there (a drag of the left button).
    void Drag(wxWindow* window, wxPoint from, wxPoint to);
    void Press(int button = wxMOUSE_BTN_LEFT);
    void Release(int button = wxMOUSE_BTN_LEFT);

    // Once the next popup menu shows: the Down arrow `downs` times, then Enter.
    void ChooseInNextMenu(int downs);
    // A right click at a point of the screen (where no window of ours may be).
    void RightClickOnScreen(wxPoint screen);

    // A key with modifiers (wxMOD_SHIFT, wxMOD_CONTROL, wxMOD_ALT), to the window that
    // holds the keyboard focus.
    void Key(int keyCode, int modifiers = wxMOD_NONE);
    void Type(const char* text);

private:
    void Flush();
    wxUIActionSimulator sim_;
};

// Runs `action` from the event loop once the next modal thing (a popup menu, a modal
// dialog) has started its own loop and takes keys (a dialog once the window manager has
// given it the focus): PopupMenu and ShowModal do not return until they are
// closed, so what a person does inside them must be queued before they open. When
// nothing modal shows within `waitMs` after the delay, the action runs anyway (a test
// then fails rather than hangs); a safety net that usually finds nothing open passes a
// shorter wait.
void WhenModalLoopRuns(std::function<void()> action, int delayMs = 100, int waitMs = 20000);

}  // namespace velmora::test
