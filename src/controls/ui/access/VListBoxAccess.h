// A list box that draws its items itself (wxVListBox: the font lists, the toolbar
// button lists) read by screen readers: each item as a list item named by its text,
// the selection and the current item, with an event naming the item each time the
// current item or the selection moves. Owned by the list box.
#pragma once
#include <functional>
#include <memory>

#include <wx/string.h>

class wxVListBox;
class wxCommandEvent;
class wxFocusEvent;
class wxKeyEvent;
class wxMouseEvent;

namespace velmora::access {

class ItemsAccessible;

class VListBoxAccess {
public:
    // `itemText` gives an item's text as the list draws it.
    VListBoxAccess(wxVListBox* list, std::function<wxString(size_t item)> itemText);
    ~VListBoxAccess();
    VListBoxAccess(const VListBoxAccess&) = delete;
    VListBoxAccess& operator=(const VListBoxAccess&) = delete;

    // The items were filled again or their texts changed.
    void ItemsChanged();

private:
    void OnSelection(wxCommandEvent& event);
    void OnInput(wxKeyEvent& event);
    void OnClick(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);
    void Bind(bool bind);
    // After the list has handled the input: names the current item if it moved.
    void FollowLater();

    wxVListBox* list_;
    std::unique_ptr<ItemsAccessible> accessible_;
    bool pending_ = false;
};

}  // namespace velmora::access
