/*
 * Appends a menu item showing only the text before the tab. The rest of the text is parsed into a
 * GDK key and modifier mask, which is set on the item's GTK accelerator label as a display-only
 * hint with no accelerator bound.
 */
#include "app/ui/MenuKeyHints.h"

#include <gtk/gtk.h>

#include <wx/menu.h>
#include <wx/tokenzr.h>

namespace velmora {

namespace {

// The key of a hint such as "Ctrl+A", "Backspace" or "F5" as the toolkit names it;
// false when it names no key.
bool ParseHint(const wxString& hint, guint* key, GdkModifierType* modifiers)
{
    *key = 0;
    unsigned mods = 0;
    // Every token but the last must name a modifier. For "Ctrl+Shift+A", Ctrl and Shift add their
    // masks and "A" becomes the key.
    for (wxStringTokenizer parts(hint, "+"); parts.HasMoreTokens();) {
        const wxString part = parts.GetNextToken();
        if (parts.HasMoreTokens()) {
            if (part.CmpNoCase("Ctrl") == 0)
                mods |= GDK_CONTROL_MASK;
            else if (part.CmpNoCase("Shift") == 0)
                mods |= GDK_SHIFT_MASK;
            else if (part.CmpNoCase("Alt") == 0)
                mods |= GDK_MOD1_MASK;
            else
                return false;
            continue;
        }
        // A single character is lowercased before conversion, so "A" maps to the keyval for 'a'.
        if (part.length() == 1)
            *key = gdk_unicode_to_keyval(static_cast<guint32>(wxTolower(part[0]).GetValue()));
        else if (part.CmpNoCase("Backspace") == 0)
            *key = GDK_KEY_BackSpace;
        else if (part.CmpNoCase("Del") == 0)
            *key = GDK_KEY_Delete;
        else
            *key = gdk_keyval_from_name(part.utf8_str());
    }
    *modifiers = static_cast<GdkModifierType>(mods);
    return *key != 0 && *key != GDK_KEY_VoidSymbol;
}

}  // namespace

wxMenuItem* AppendWithKeyHint(wxMenu& menu, int id, const wxString& text, bool check)
{
    // Text without a tab yields the whole text as the label and an empty hint.
    const wxString label = text.BeforeFirst('\t');
    const wxString hint = text.AfterFirst('\t');
    // Given without its key, the item makes no shortcut of the window.
    wxMenuItem* item = check ? menu.AppendCheckItem(id, label) : menu.Append(id, label);
    guint key = 0;
    GdkModifierType modifiers{};
    GtkWidget* widget = item->GetMenuItem();
    if (hint.empty() || !widget || !ParseHint(hint, &key, &modifiers))
        return item;
    // The hint is set only when the item's child widget is a GtkAccelLabel.
    if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget)); child && GTK_IS_ACCEL_LABEL(child))
        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(child), key, modifiers);
    return item;
}

}  // namespace velmora
