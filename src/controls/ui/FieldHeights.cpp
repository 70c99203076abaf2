/*
 * Walks the window tree depth first and raises, never lowers, the minimum height of drop-down
 * lists and one-line text fields. A drop-down is measured with item 0 shown and given that height
 * if it is taller. A text field is given the native widget's least preferred height when that
 * exceeds the toolkit's best height. Minimum widths are kept.
 */
#include "controls/ui/FieldHeights.h"

#include <gtk/gtk.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

namespace {

void FitDropDown(wxChoice* list)
{
    // A box one types in shows its text field whatever is chosen.
    if (dynamic_cast<wxComboBox*>(list) || list->GetCount() == 0)
        return;
    const int chosen = list->GetSelection();
    list->SetSelection(0);
    list->InvalidateBestSize();
    const int withText = list->GetBestSize().y;
    list->SetSelection(chosen);
    list->InvalidateBestSize();
    if (withText > list->GetBestSize().y)
        list->SetMinSize(wxSize(list->GetMinSize().x, withText));
}

void FitTextField(wxTextCtrl* field)
{
    // Multi-line fields are skipped, and so are fields without a native widget, since nothing can
    // be measured on them.
    if (field->IsMultiLine() || !field->GetHandle())
        return;
    int least = 0;
    // Only the minimum height is needed, so the natural height pointer is null.
    gtk_widget_get_preferred_height(field->GetHandle(), &least, nullptr);
    if (least > field->GetBestSize().y)
        field->SetMinSize(wxSize(field->GetMinSize().x, least));
}

}  // namespace

void FitFieldsToTheirText(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        FitFieldsToTheirText(child);
        // A combo box takes this branch rather than the text-field one, and FitDropDown returns
        // for it without change.
        if (auto* list = dynamic_cast<wxChoice*>(child))
            FitDropDown(list);
        else if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            FitTextField(field);
    }
}
