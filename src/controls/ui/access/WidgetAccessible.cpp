/*
 * Replaces a GTK widget class's get_accessible with AccessibleOf. For a widget that was given an
 * object, AccessibleOf returns the AtkObject stored on it under a private quark. Any other widget
 * gets the result of the class's former function, kept in Originals. UseAccessibleFor wraps the
 * class, keeps a reference to the object, and on a widget's first object connects a destroy
 * handler that detaches and releases it.
 */
#include "controls/ui/access/WidgetAccessible.h"

#include <unordered_map>

#include <gtk/gtk.h>
#include <wx/window.h>

namespace velmora::access {
namespace {

GQuark OwnAccessible()
{
    static const GQuark quark = g_quark_from_static_string("velmora-own-accessible");
    return quark;
}

using GetAccessible = AtkObject* (*)(GtkWidget*);

// The toolkit's own way, per widget class wrapped.
std::unordered_map<GtkWidgetClass*, GetAccessible>& Originals()
{
    static std::unordered_map<GtkWidgetClass*, GetAccessible> originals;
    return originals;
}

AtkObject* AccessibleOf(GtkWidget* widget)
{
    if (auto* own = static_cast<AtkObject*>(g_object_get_qdata(G_OBJECT(widget), OwnAccessible())))
        return own;
    // A class derived from a wrapped one after the wrapping inherited the wrapper.
    for (auto* klass = GTK_WIDGET_GET_CLASS(widget); klass;
         klass = static_cast<GtkWidgetClass*>(g_type_class_peek_parent(klass))) {
        auto found = Originals().find(klass);
        if (found != Originals().end())
            return found->second(widget);
        if (!GTK_IS_WIDGET_CLASS(klass))
            break;
    }
    return nullptr;
}

void Wrap(GtkWidgetClass* klass)
{
    // Wrapping twice would store AccessibleOf as its own original.
    if (klass->get_accessible == AccessibleOf)
        return;
    Originals().emplace(klass, klass->get_accessible);
    klass->get_accessible = AccessibleOf;
}

void ReleaseOnDestroy(GtkWidget* widget, gpointer)
{
    auto* own = static_cast<AtkObject*>(g_object_get_qdata(G_OBJECT(widget), OwnAccessible()));
    if (!own)
        return;
    if (GTK_IS_ACCESSIBLE(own))
        gtk_accessible_set_widget(GTK_ACCESSIBLE(own), nullptr);
    g_object_set_qdata(G_OBJECT(widget), OwnAccessible(), nullptr);
    g_object_unref(own);
}

}  // namespace

GtkWidget* FocusWidgetOf(wxWindow* window)
{
    return window->m_wxwindow ? window->m_wxwindow : window->m_widget;
}

void UseAccessibleFor(GtkWidget* widget, AtkObject* object)
{
    Wrap(GTK_WIDGET_GET_CLASS(widget));
    auto* before = static_cast<AtkObject*>(g_object_get_qdata(G_OBJECT(widget), OwnAccessible()));
    // The new reference is taken before the old one is dropped, so passing the same object again
    // keeps it alive.
    g_object_set_qdata(G_OBJECT(widget), OwnAccessible(), g_object_ref(object));
    // A widget that already had an object has its destroy handler connected, so it is connected
    // only once.
    if (before)
        g_object_unref(before);
    else
        g_signal_connect(widget, "destroy", G_CALLBACK(ReleaseOnDestroy), nullptr);
}

}  // namespace velmora::access
