// The accessible object of a control that draws its items itself (lists, trees, list
// boxes, toolbars), shared by all of them: the toolkit builds no wxAccessible here, so
// without it such a control reaches a screen reader as a nameless panel with no
// children. It gives the control's focus window an object of the kind the items are
// (table, list, tree, toolbar) whose children are the items, made when a screen reader
// first asks for one and kept until the items change, and it sends the events a screen
// reader follows when the focus or the selection moves.
#pragma once
#include <memory>

#include <wx/string.h>

#include "controls/ui/access/AccessibleItems.h"

typedef struct _AtkObject AtkObject;

namespace velmora::access {

class ItemsAccessible {
public:
    // Makes the object for the items' focus window and gives it to the toolkit for that
    // window. `name` is what the control is called (read with its role).
    ItemsAccessible(std::unique_ptr<AccessibleItems> items, const wxString& name);
    // The object stays with the window while screen readers hold it, with no items.
    ~ItemsAccessible();
    ItemsAccessible(const ItemsAccessible&) = delete;
    ItemsAccessible& operator=(const ItemsAccessible&) = delete;

    // The focused item moved (keys, mouse, or the control got the focus): names it to
    // screen readers while the control has the keyboard focus.
    void FocusMoved();
    // The control got the keyboard focus: names its focused item again.
    void FocusEntered();
    // The control lost the keyboard focus: neither it nor its focused item says it has
    // it any longer, and its moves are no focus moves until it has it again.
    void FocusLeft();
    // Some items were selected or deselected.
    void SelectionChanged();
    // Items came or went, or their order or texts changed.
    void ItemsChanged();
    // A drop-down box's list opened or closed.
    void OpenChanged();
    // One item's own state changed (pressed, enabled, expanded).
    void ItemStateChanged(int item);
    // Any item's own state may have changed.
    void StatesChanged();
    // One item's text changed, the items staying the same (a status bar's field).
    void TextChanged(int item);

    void SetName(const wxString& name);

    AtkObject* Object() const { return object_; }

private:
    AtkObject* object_;
};

}  // namespace velmora::access
