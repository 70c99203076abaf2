#include "controls/ui/access/DialogReading.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace velmora::access {

void ReadAsDialog(wxWindow* window, DialogKind kind, const wxString& texts)
{
    GtkWidget* widget = window->GetHandle();
    if (!widget)
        return;
    AtkObject* object = gtk_widget_get_accessible(widget);
    atk_object_set_role(object, kind == DialogKind::Alert ? ATK_ROLE_ALERT : ATK_ROLE_DIALOG);
    if (!texts.empty())
        atk_object_set_description(object, texts.utf8_str().data());
}

}  // namespace velmora::access
