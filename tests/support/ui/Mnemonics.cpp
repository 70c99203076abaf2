/*
 * Finds mnemonic clashes by walking the GTK widget tree under the window's handle. Each mapped
 * label's mnemonic key is lowercased and stored with its label text in a multimap, and every run
 * of equal keys is joined into one text.
 */
#include "support/ui/Mnemonics.h"

#include <gtk/gtk.h>

#include <map>

#include <wx/toplevel.h>

namespace velmora::test {

namespace {

void CollectMnemonics(GtkWidget* widget, std::multimap<guint, wxString>& found)
{
    // An unmapped widget is skipped together with everything under it, so labels on hidden pages
    // add no clash.
    if (!gtk_widget_get_mapped(widget))
        return;
    if (GTK_IS_LABEL(widget)) {
        const guint key = gtk_label_get_mnemonic_keyval(GTK_LABEL(widget));
        // VoidSymbol means the label has no underlined letter. Lowercasing makes "_O" and "_o"
        // count as the same key.
        if (key != GDK_KEY_VoidSymbol)
            found.emplace(gdk_keyval_to_lower(key), wxString::FromUTF8(gtk_label_get_label(GTK_LABEL(widget))));
    }
    // gtk_container_forall also visits internal children, which reaches the labels inside stock
    // buttons.
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                CollectMnemonics(child, *static_cast<std::multimap<guint, wxString>*>(data));
            },
            &found);
}

}  // namespace

std::vector<wxString> MnemonicClashes(wxTopLevelWindow* window)
{
    std::multimap<guint, wxString> found;
    CollectMnemonics(window->GetHandle(), found);
    std::vector<wxString> clashes;
    for (auto it = found.begin(); it != found.end();) {
        // upper_bound ends the run of equal keys, and a run of one entry is no clash. For example,
        // keys o, o, p give one text for the two o labels and none for p.
        const auto end = found.upper_bound(it->first);
        if (std::next(it) != end) {
            wxString text;
            for (auto same = it; same != end; ++same)
                text << (same == it ? "" : " and ") << '"' << same->second << '"';
            clashes.push_back(text);
        }
        it = end;
    }
    return clashes;
}

}  // namespace velmora::test
