// F6 and Shift+F6 in a window: the focus goes to the next (previous) of its areas in a
// fixed order, passing over areas that are hidden or have nothing to focus. The key a
// toolkit's window uses to go round its panes, and the way to a toolbar: Tab keeps
// its own round of the panes. Owned by the window.
#pragma once
#include <functional>
#include <vector>

class wxKeyEvent;
class wxWindow;

namespace velmora {

class AreaCycle {
public:
    struct Area {
        wxWindow* window;                    // holds the focus while the area has it
        std::function<bool(bool)> focus;  // gives it the focus (forward or back); false: it can't
    };

    AreaCycle(wxWindow* window, std::vector<Area> areas);
    ~AreaCycle();
    AreaCycle(const AreaCycle&) = delete;
    AreaCycle& operator=(const AreaCycle&) = delete;

    // From the area that holds the focus (or the start) to the next one that takes it.
    void Move(bool forward);

private:
    void OnKey(wxKeyEvent& event);

    wxWindow* window_;
    std::vector<Area> areas_;
};

}  // namespace velmora
