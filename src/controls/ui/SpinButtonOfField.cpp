#include "controls/ui/SpinButtonOfField.h"

#include <gtk/gtk.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

void JoinSpinButtonToField(wxSpinButton* spin, wxTextCtrl* field)
{
    spin->SetCanFocus(false);
    // Its own number is no value of the field's: screen readers are told it repeats
    // the field beside it.
    atk_object_set_role(gtk_widget_get_accessible(spin->m_widget), ATK_ROLE_REDUNDANT_OBJECT);
    field->Bind(wxEVT_KEY_DOWN, [spin](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool up = key == WXK_UP || key == WXK_NUMPAD_UP;
        const bool down = key == WXK_DOWN || key == WXK_NUMPAD_DOWN;
        if ((!up && !down) || event.HasAnyModifiers() || !spin->IsEnabled()) {
            event.Skip();
            return;
        }
        // The arrow's own event, from the button: its owner steps the number.
        wxSpinEvent step(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, spin->GetId());
        step.SetEventObject(spin);
        step.SetPosition(spin->GetValue() + (up ? 1 : -1));
        spin->GetEventHandler()->ProcessEvent(step);
        if (step.IsAllowed())
            spin->SetValue(step.GetPosition());
    });
}
