#include "controls/ui/access/ReaderName.h"

#include <gtk/gtk.h>
#include <wx/string.h>
#include <wx/window.h>

namespace velmora::access {

void SetReaderName(wxWindow* control, const wxString& name)
{
    // The toolkit's object reads a name set on it before the widget's own text.
    if (GtkWidget* widget = control ? control->GetHandle() : nullptr)
        atk_object_set_name(gtk_widget_get_accessible(widget), name.utf8_str().data());
}

}  // namespace velmora::access
