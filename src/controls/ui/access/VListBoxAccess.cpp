/*
 * Makes a wxVListBox readable by screen readers. VListBoxItems answers the count, the names, the
 * selection, the current item and the screen rectangles from the list box and the text callback at
 * the moment they are asked. VListBoxAccess hands that adapter to an ItemsAccessible and binds to
 * the list's selection, key, click and focus events. After each round of input it tells the
 * accessible object that the focus and the selection may have moved. Handlers are bound in the
 * constructor and unbound in the destructor.
 */
#include "controls/ui/access/VListBoxAccess.h"

#include <wx/vlbox.h>

#include "controls/ui/access/ItemsAccessible.h"

namespace velmora::access {
namespace {

// Keeps only lastCurrent_ between calls; every other answer is read from the list box.
class VListBoxItems : public AccessibleItems {
public:
    VListBoxItems(wxVListBox* list, std::function<wxString(size_t)> itemText)
        : list_(list), itemText_(std::move(itemText))
    {
    }

    ItemsKind Kind() const override { return ItemsKind::List; }
    wxWindow* FocusWindow() const override { return list_; }
    int Count() const override { return static_cast<int>(list_->GetItemCount()); }
    wxString Name(int item) const override { return itemText_(static_cast<size_t>(item)); }
    bool IsSelected(int item) const override { return list_->IsSelected(static_cast<size_t>(item)); }
    // The list box tells only whether an item is the current one: the last one found
    // is asked first (the lists hold some hundred items at most).
    int Focused() const override
    {
        const int count = Count();
        // If the cached item is still current (say 5), it is returned without a scan. Otherwise
        // the list is scanned from 0 and stops at the first current item, giving -1 when there is
        // none.
        if (lastCurrent_ >= 0 && lastCurrent_ < count && list_->IsCurrent(static_cast<size_t>(lastCurrent_)))
            return lastCurrent_;
        lastCurrent_ = -1;
        for (int i = 0; i < count && lastCurrent_ < 0; ++i)
            if (list_->IsCurrent(static_cast<size_t>(i)))
                lastCurrent_ = i;
        return lastCurrent_;
    }
    // As a click (or Ctrl+click in a list of several) does, and its owner hears of it.
    bool SetSelected(int item, bool selected) override
    {
        if (!list_->IsEnabled())
            return false;
        // In a single-selection list, deselecting clears the selection only if that item is the
        // selected one. Deselecting any other item changes nothing, so it succeeds without sending
        // an event.
        if (list_->HasMultipleSelection())
            list_->Select(static_cast<size_t>(item), selected);
        else if (selected)
            list_->SetSelection(item);
        else if (list_->GetSelection() == item)
            list_->SetSelection(wxNOT_FOUND);
        else
            return true;
        if (selected)
            list_->ScrollToRow(static_cast<size_t>(item));
        // Select and SetSelection raise no selection event, so one is sent here. The owner's
        // handlers, and OnSelection below, react as they would to a click.
        wxCommandEvent changed(wxEVT_LISTBOX, list_->GetId());
        changed.SetEventObject(list_);
        changed.SetInt(item);
        list_->GetEventHandler()->ProcessEvent(changed);
        return true;
    }
    wxRect ScreenRect(int item) const override
    {
        wxRect rect = list_->GetItemRect(static_cast<size_t>(item));
        // Clipped to the client area, so a partly scrolled-out item gives only its visible part. A
        // fully hidden item, or a list not on screen, gives an empty rectangle.
        rect.Intersect(wxRect(list_->GetClientSize()));
        if (rect.IsEmpty() || !list_->IsShownOnScreen())
            return wxRect();
        rect.SetPosition(list_->ClientToScreen(rect.GetPosition()));
        return rect;
    }
    bool Enabled(int) const override { return list_->IsEnabled(); }

private:
    wxVListBox* list_;
    std::function<wxString(size_t)> itemText_;
    // Mutable so that the const Focused() can keep its cache.
    mutable int lastCurrent_ = -1;
};

}  // namespace

VListBoxAccess::VListBoxAccess(wxVListBox* list, std::function<wxString(size_t)> itemText)
    : list_(list),
      accessible_(std::make_unique<ItemsAccessible>(std::make_unique<VListBoxItems>(list, std::move(itemText)),
                                                    wxString()))
{
    Bind(true);
}

VListBoxAccess::~VListBoxAccess()
{
    Bind(false);
}

void VListBoxAccess::Bind(bool bind)
{
    if (bind) {
        list_->Bind(wxEVT_LISTBOX, &VListBoxAccess::OnSelection, this);
        list_->Bind(wxEVT_KEY_DOWN, &VListBoxAccess::OnInput, this);
        list_->Bind(wxEVT_LEFT_DOWN, &VListBoxAccess::OnClick, this);
        list_->Bind(wxEVT_SET_FOCUS, &VListBoxAccess::OnFocus, this);
        list_->Bind(wxEVT_KILL_FOCUS, &VListBoxAccess::OnFocus, this);
    } else {
        list_->Unbind(wxEVT_LISTBOX, &VListBoxAccess::OnSelection, this);
        list_->Unbind(wxEVT_KEY_DOWN, &VListBoxAccess::OnInput, this);
        list_->Unbind(wxEVT_LEFT_DOWN, &VListBoxAccess::OnClick, this);
        list_->Unbind(wxEVT_SET_FOCUS, &VListBoxAccess::OnFocus, this);
        list_->Unbind(wxEVT_KILL_FOCUS, &VListBoxAccess::OnFocus, this);
    }
}

void VListBoxAccess::ItemsChanged()
{
    accessible_->ItemsChanged();
}

void VListBoxAccess::FollowLater()
{
    // Once per round of events: a selection by keys reports itself and the key.
    if (pending_)
        return;
    pending_ = true;
    // The deferred call runs after the list has handled the input, so it reads the new current
    // item and selection.
    list_->CallAfter([this] {
        // Cleared before reporting, so input arriving later queues a fresh report.
        pending_ = false;
        accessible_->FocusMoved();
        accessible_->SelectionChanged();
    });
}

void VListBoxAccess::OnSelection(wxCommandEvent& event)
{
    // Skipped so the list box and other handlers still process the event.
    event.Skip();
    FollowLater();
}

// Ctrl+arrows move the current item of a list of several without selecting.
void VListBoxAccess::OnInput(wxKeyEvent& event)
{
    event.Skip();
    FollowLater();
}

void VListBoxAccess::OnClick(wxMouseEvent& event)
{
    event.Skip();
    FollowLater();
}

void VListBoxAccess::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    // Leaving is reported at once; entering is deferred below.
    if (event.GetEventType() == wxEVT_KILL_FOCUS) {
        accessible_->FocusLeft();
        return;
    }
    // After the toolkit has announced the list itself.
    list_->CallAfter([this] { accessible_->FocusEntered(); });
}

}  // namespace velmora::access
