// The keyboard comes back to where it was: when a window of ours closes (a dialog, an
// options window, a progress window, a message box), the window beneath it becomes
// active again, but a window that was disabled meanwhile has lost its focused control,
// and then Esc, Enter and the mnemonics do nothing until a click. This gives the focus
// back to the control that last held it.
//
// The control is the one the toolkit last gave the focus in the window, however the
// person reached it: the toolkit's own part of a control (a drop-down list's button,
// a list's row area) holds the focus without the window being told of it, so the
// window's own focus events cannot be what is followed.
#pragma once
#include <functional>

#include <wx/window.h>

class wxTopLevelWindow;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

namespace velmora {

class FocusReturn {
public:
    // `fallback` answers where the focus goes when the last control is gone or hidden
    // (the current page, say); without it the window keeps what it has.
    explicit FocusReturn(wxTopLevelWindow* window, std::function<wxWindow*()> fallback = {});
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

    // Gives the focus back now, unless a control of the window holds it already. Also
    // called by itself whenever the window becomes active.
    void Restore();

    // The window goes out of sight (behind its tray icon): the control that has the
    // focus now is where the focus goes back when the window is active again, not the
    // first control, which the toolkit gives the focus to as it shows a window again.
    void KeepWhileHidden();

private:
    static void OnFocusSet(GtkWindow* window, GtkWidget* widget, FocusReturn* self);
    void Remember(GtkWidget* widget);

    wxTopLevelWindow* window_;
    std::function<wxWindow*()> fallback_;
    GtkWidget* last_ = nullptr;  // cleared by the toolkit when the control goes
    bool keptWhileHidden_ = false;
    unsigned long focusSetHandler_ = 0;
};

}  // namespace velmora
