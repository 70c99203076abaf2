// Gives a window of ours an accessible object of our own. The toolkit makes one
// accessible object per widget class, and every window of ours is of the same class
// (a plain drawing area), so the class's way of making it is wrapped once: a widget
// given an object here answers with that object, every other widget as before.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _AtkObject AtkObject;
class wxWindow;

namespace velmora::access {

// The widget that takes the window's focus and draws its contents.
GtkWidget* FocusWidgetOf(wxWindow* window);

// From now on the widget's accessible object is `object` (referenced here, let go
// when the widget goes).
void UseAccessibleFor(GtkWidget* widget, AtkObject* object);

}  // namespace velmora::access
