// A drop-down box that draws itself (the font box, the colour picker) read by screen
// readers: the box as a combo box called by its caption, expanded while its list shows,
// its items by name with the one the keys are on selected (the chosen one, the box's
// value, while the list is closed), and that item named each time it moves. The open list of such a box, where it is a window that takes the keys
// itself (the colour popup), is read the same way as a list. Owned by the window.
#pragma once
#include <functional>
#include <memory>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;
class wxFocusEvent;

namespace velmora::access {

class ItemsAccessible;

// What the box offers, read when a screen reader asks.
struct DropDownChoices {
    std::function<int()> count;
    std::function<wxString(int item)> name;
    // The item the keys are on: the highlighted one while the list is open, else the
    // chosen one, the box's value (-1 none).
    std::function<int()> current;
    // Where the item shows on the screen; empty when it does not.
    std::function<wxRect(int item)> screenRect;
    // Takes the item as a click on it does; false when it cannot.
    std::function<bool(int item)> choose;
    // Whether the list shows.
    std::function<bool()> open;
};

class DropDownAccess {
public:
    enum class Shape {
        Box,   // the closed box: a combo box
        List,  // its open list, a window of its own: a list
    };

    DropDownAccess(wxWindow* window, Shape shape, DropDownChoices choices, const wxString& name = {});
    ~DropDownAccess();
    DropDownAccess(const DropDownAccess&) = delete;
    DropDownAccess& operator=(const DropDownAccess&) = delete;

    // What screen readers call the window (its caption when it has no name).
    static wxString NameOf(wxWindow* window);

    // The current item or the chosen one may have moved: names the current item to
    // screen readers when it did, and the selection.
    void Follow();
    // Follow() once the input now being handled is done with.
    void FollowLater();
    // The list opened or closed: heard as the box expanded or collapsed.
    void OpenChanged();

private:
    void OnFocus(wxFocusEvent& event);

    wxWindow* window_;
    Shape shape_;
    std::unique_ptr<ItemsAccessible> accessible_;
    bool pending_ = false;
};

}  // namespace velmora::access
