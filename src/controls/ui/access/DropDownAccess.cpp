#include "controls/ui/access/DropDownAccess.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include "controls/ui/access/ItemsAccessible.h"
#include "controls/ui/access/WidgetAccessible.h"

namespace velmora::access {
namespace {

class DropDownItems : public AccessibleItems {
public:
    DropDownItems(wxWindow* window, DropDownAccess::Shape shape, DropDownChoices choices)
        : window_(window), shape_(shape), choices_(std::move(choices))
    {
    }

    ItemsKind Kind() const override
    {
        return shape_ == DropDownAccess::Shape::Box ? ItemsKind::ComboBox : ItemsKind::List;
    }
    wxWindow* FocusWindow() const override { return window_; }
    int Count() const override { return choices_.count(); }
    wxString Name(int item) const override { return choices_.name(item); }
    // As in the toolkit's own lists, the item the keys are on in the open list is the
    // selected one: a reader would call every other "not selected" as the keys pass.
    bool IsSelected(int item) const override { return item == choices_.current(); }
    bool Open() const override { return choices_.open && choices_.open(); }
    int Focused() const override { return choices_.current(); }
    bool SetSelected(int item, bool selected) override
    {
        return selected && window_->IsEnabled() && choices_.choose(item);
    }
    wxRect ScreenRect(int item) const override { return choices_.screenRect(item); }
    bool Enabled(int) const override { return window_->IsEnabled(); }

private:
    wxWindow* window_;
    DropDownAccess::Shape shape_;
    DropDownChoices choices_;
};

}  // namespace

DropDownAccess::DropDownAccess(wxWindow* window, Shape shape, DropDownChoices choices, const wxString& name)
    : window_(window),
      shape_(shape),
      accessible_(std::make_unique<ItemsAccessible>(std::make_unique<DropDownItems>(window, shape, std::move(choices)),
                                                    name))
{
    window_->Bind(wxEVT_SET_FOCUS, &DropDownAccess::OnFocus, this);
}

DropDownAccess::~DropDownAccess()
{
    window_->Unbind(wxEVT_SET_FOCUS, &DropDownAccess::OnFocus, this);
}

wxString DropDownAccess::NameOf(wxWindow* window)
{
    const gchar* name = atk_object_get_name(gtk_widget_get_accessible(FocusWidgetOf(window)));
    return name ? wxString::FromUTF8(name) : wxString();
}

void DropDownAccess::Follow()
{
    accessible_->FocusMoved();
    accessible_->SelectionChanged();
}

void DropDownAccess::FollowLater()
{
    // Once per round of events, after the window has handled the input.
    if (pending_)
        return;
    pending_ = true;
    window_->CallAfter([this] {
        pending_ = false;
        Follow();
    });
}

void DropDownAccess::OpenChanged()
{
    accessible_->OpenChanged();
    Follow();
}

void DropDownAccess::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    // The toolkit announces a box with its value; an open list names the item the keys
    // are on, after the toolkit has announced the list itself.
    if (shape_ == Shape::List)
        window_->CallAfter([this] { accessible_->FocusEntered(); });
}

}  // namespace velmora::access
