// The keyboard comes back to where it was: when a window of ours closes (a dialog, an
// options window, a progress window, a message box), the window beneath it becomes
// active again, but a window that was disabled meanwhile has lost its focused control,
// and then Esc, Enter and the mnemonics do nothing until a click. This gives the focus
// back to the control that last held it.
#pragma once
#include <functional>

#include <wx/weakref.h>
#include <wx/window.h>

class wxTopLevelWindow;

namespace velmora {

class FocusReturn {
public:
    // `fallback` answers where the focus goes when the last control is gone or hidden
    // (the current page, say); without it the window keeps what it has.
    explicit FocusReturn(wxTopLevelWindow* window, std::function<wxWindow*()> fallback = {});
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

    // Gives the focus back now, unless a control of the window holds it already. Also
    // called by itself whenever the window becomes active.
    void Restore();

private:
    wxTopLevelWindow* window_;
    std::function<wxWindow*()> fallback_;
    wxWeakRef<wxWindow> last_;
};

}  // namespace velmora
