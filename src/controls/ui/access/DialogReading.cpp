#include "controls/ui/access/DialogReading.h"

#include <gtk/gtk.h>
#include <wx/stattext.h>
#include <wx/window.h>

namespace velmora::access {
namespace {

// Captions outside the window no longer name it, for its key letter or for readers.
void UntieOutsideCaptions(GtkWidget* window, gpointer)
{
    AtkObject* windowObject = gtk_widget_get_accessible(window);
    GList* labels = gtk_widget_list_mnemonic_labels(window);
    for (GList* item = labels; item; item = item->next) {
        GtkWidget* label = GTK_WIDGET(item->data);
        if (gtk_widget_is_ancestor(label, window))
            continue;
        if (GTK_IS_LABEL(label))
            gtk_label_set_mnemonic_widget(GTK_LABEL(label), nullptr);
        else
            gtk_widget_remove_mnemonic_label(window, label);
        AtkObject* caption = gtk_widget_get_accessible(label);
        atk_object_remove_relationship(windowObject, ATK_RELATION_LABELLED_BY, caption);
        atk_object_remove_relationship(caption, ATK_RELATION_LABEL_FOR, windowObject);
    }
    g_list_free(labels);
}

// A caption of the window the window was made from, just tied to it: untied.
void OnCaptionTied(GtkWidget* label, GParamSpec*, gpointer window)
{
    if (gtk_label_get_mnemonic_widget(GTK_LABEL(label)) == window)
        UntieOutsideCaptions(GTK_WIDGET(window), nullptr);
}

// Runs as any widget shows: a window the toolkit made for a dialog, still read as a
// frame, gets the dialog's role before it maps, so that it is announced as one.
gboolean ReadShownDialogAsDialog(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    GObject* shown = count > 0 ? static_cast<GObject*>(g_value_get_object(&values[0])) : nullptr;
    if (shown && GTK_IS_WINDOW(shown) &&
        gtk_window_get_type_hint(GTK_WINDOW(shown)) == GDK_WINDOW_TYPE_HINT_DIALOG) {
        AtkObject* object = gtk_widget_get_accessible(GTK_WIDGET(shown));
        if (object && atk_object_get_role(object) == ATK_ROLE_FRAME)
            atk_object_set_role(object, ATK_ROLE_DIALOG);
    }
    return TRUE;  // kept for every window shown later
}

}  // namespace

void ReadDialogsAsDialogs()
{
    g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, ReadShownDialogAsDialog, nullptr,
                               nullptr);
}

void ReadByItsOwnTitle(wxWindow* window)
{
    GtkWidget* widget = window->GetHandle();
    if (!widget)
        return;
    UntieOutsideCaptions(widget, nullptr);
    // The toolkit ties the caption later, as it orders the keys of the window the window
    // was made from (once it shows): the captions there are watched while it lives.
    if (wxWindow* from = window->GetParent())
        for (wxWindow* sibling : from->GetChildren())
            if (dynamic_cast<wxStaticText*>(sibling) && GTK_IS_LABEL(sibling->GetHandle()))
                g_signal_connect_object(sibling->GetHandle(), "notify::mnemonic-widget", G_CALLBACK(OnCaptionTied),
                                        widget, GConnectFlags(0));
}

void ReadAsDialog(wxWindow* window, DialogKind kind, const wxString& texts)
{
    GtkWidget* widget = window->GetHandle();
    if (!widget)
        return;
    AtkObject* object = gtk_widget_get_accessible(widget);
    atk_object_set_role(object, kind == DialogKind::Alert ? ATK_ROLE_ALERT : ATK_ROLE_DIALOG);
    if (!texts.empty())
        atk_object_set_description(object, texts.utf8_str().data());
    ReadByItsOwnTitle(window);
}

}  // namespace velmora::access
