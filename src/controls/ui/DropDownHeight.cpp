/*
 * Walks the window tree depth first. Each drop-down list that has items and is not a combo box is
 * measured with item 0 shown, and its minimum height is raised when that is taller than its height
 * as it stands.
 */
#include "controls/ui/DropDownHeight.h"

#include <wx/choice.h>
#include <wx/combobox.h>

void FitDropDownsToTheirText(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        FitDropDownsToTheirText(child);
        // Combo boxes also pass this cast, so they are ruled out by the check below.
        auto* list = dynamic_cast<wxChoice*>(child);
        // A box one types in shows its text field whatever is chosen.
        if (!list || dynamic_cast<wxComboBox*>(child) || list->GetCount() == 0)
            continue;
        const int chosen = list->GetSelection();
        list->SetSelection(0);
        // The best size is cached; without invalidating it, the measurement would not reflect the
        // item now shown.
        list->InvalidateBestSize();
        const int withText = list->GetBestSize().y;
        // chosen may be wxNOT_FOUND, which clears the selection again.
        list->SetSelection(chosen);
        list->InvalidateBestSize();
        // Only the height grows; the minimum width is kept.
        if (withText > list->GetBestSize().y)
            list->SetMinSize(wxSize(list->GetMinSize().x, withText));
    }
}
