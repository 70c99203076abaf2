/*
 * Builds a page with nothing in it but one framed group per given name, stacked vertically, each
 * stretched equally with a five-pixel margin all round.
 */
#include "settings/ui/PendingSettingsPage.h"

#include <wx/sizer.h>

namespace velmora {

PendingSettingsPage::PendingSettingsPage(wxWindow* parent, SettingsSheetHost& host, SettingsPage& model,
                                         std::initializer_list<const char*> groups)
    : SettingsPropertyPage(parent, host, model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    for (const char* group : groups)
        top->Add(Group(group), 1, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

}  // namespace velmora
