#include "platform/ui/FocusReturn.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace velmora {

namespace {

GtkWindow* ToolkitWindow(wxTopLevelWindow* window)
{
    return GTK_WINDOW(window->GetHandle());
}

// Whether `widget` is (a part of) one of the window's controls, not the window's own
// client area.
bool InAControl(wxTopLevelWindow* window, GtkWidget* widget)
{
    for (wxWindow* child : window->GetChildren()) {
        GtkWidget* handle = child->GetHandle();
        if (handle && (widget == handle || gtk_widget_is_ancestor(widget, handle)))
            return true;
    }
    return false;
}

bool Usable(GtkWidget* widget, GtkWindow* window)
{
    return widget && gtk_widget_get_toplevel(widget) == GTK_WIDGET(window) && gtk_widget_get_mapped(widget) &&
           gtk_widget_is_sensitive(widget) && gtk_widget_get_can_focus(widget);
}

}  // namespace

FocusReturn::FocusReturn(wxTopLevelWindow* window, std::function<wxWindow*()> fallback)
    : window_(window), fallback_(std::move(fallback))
{
    focusSetHandler_ = g_signal_connect(ToolkitWindow(window_), "set-focus", G_CALLBACK(&FocusReturn::OnFocusSet), this);
    if (GtkWidget* focus = gtk_window_get_focus(ToolkitWindow(window_)))
        Remember(focus);
    window_->Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        // The toolkit settles its own idea of the focus first.
        if (event.GetActive())
            window_->CallAfter([this] { Restore(); });
    });
}

FocusReturn::~FocusReturn()
{
    Remember(nullptr);
    if (focusSetHandler_)
        g_signal_handler_disconnect(ToolkitWindow(window_), focusSetHandler_);
}

void FocusReturn::OnFocusSet(GtkWindow*, GtkWidget* widget, FocusReturn* self)
{
    // The focus taken away (the window disabled under a dialog) is nothing to go back to,
    // nor the first control given it as a hidden window shows again.
    if (widget && !self->keptWhileHidden_ && InAControl(self->window_, widget))
        self->Remember(widget);
}

void FocusReturn::Remember(GtkWidget* widget)
{
    if (widget == last_)
        return;
    if (last_)
        g_object_remove_weak_pointer(G_OBJECT(last_), reinterpret_cast<gpointer*>(&last_));
    last_ = widget;
    if (last_)
        g_object_add_weak_pointer(G_OBJECT(last_), reinterpret_cast<gpointer*>(&last_));
}

void FocusReturn::KeepWhileHidden()
{
    if (GtkWidget* focus = gtk_window_get_focus(ToolkitWindow(window_)); focus && InAControl(window_, focus))
        Remember(focus);
    keptWhileHidden_ = true;
}

void FocusReturn::Restore()
{
    if (!window_->IsShown() || !window_->IsEnabled())
        return;
    GtkWindow* window = ToolkitWindow(window_);
    const bool back = keptWhileHidden_;
    keptWhileHidden_ = false;
    GtkWidget* focus = gtk_window_get_focus(window);
    if (focus && InAControl(window_, focus) && !(back && Usable(last_, window) && focus != last_))
        return;
    if (Usable(last_, window)) {
        gtk_widget_grab_focus(last_);
        return;
    }
    wxWindow* target = fallback_ ? fallback_() : nullptr;
    if (target && target->IsShownOnScreen() && target->IsEnabled())
        target->SetFocus();
}

}  // namespace velmora
