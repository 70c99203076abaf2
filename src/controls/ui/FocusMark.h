// A plain, solid focus mark over a control that draws its items itself, while it holds
// the keyboard focus. The toolkit's own mark is a faint dotted line around the current
// item, and nothing at all in an empty list, so a person who reaches the control with
// Tab could not see where the keys act. The mark is drawn after the control has drawn
// itself, around what `where` names: the focused item, or the whole control when no
// item has the focus.
#pragma once
#include <functional>

#include <wx/event.h>
#include <wx/gdicmn.h>

class wxWindow;

namespace velmora {

class FocusMark {
public:
    // `where` answers the rectangle to mark in the window's client coordinates, or an
    // empty one for no mark. Made once the window exists; goes before it.
    FocusMark(wxWindow* window, std::function<wxRect()> where);
    ~FocusMark();
    FocusMark(const FocusMark&) = delete;
    FocusMark& operator=(const FocusMark&) = delete;

    // The mark's line width, in pixels.
    static constexpr int kWidth = 2;

private:
    void OnFocus(wxFocusEvent& event);
    void Draw(void* cairo) const;

    wxWindow* window_;
    std::function<wxRect()> where_;
    unsigned long drawHandler_ = 0;
};

}  // namespace velmora
