/*
 * Keeps a password in two text controls, one masked and one plain, with only one shown at a time;
 * both sit in one sizer, so the shown one fills the panel. ShowInClear copies the visible text
 * into both before swapping which one is shown.
 */
#include "settings/ui/PasswordField.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace velmora {

PasswordField::PasswordField(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id),
      hidden_(new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD)),
      clear_(new wxTextCtrl(this, wxID_ANY))
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(hidden_, 1, wxEXPAND);
    sizer->Add(clear_, 1, wxEXPAND);
    SetSizer(sizer);
    // The field starts masked.
    clear_->Hide();
}

wxString PasswordField::GetValue() const
{
    return IsShownInClear() ? clear_->GetValue() : hidden_->GetValue();
}

void PasswordField::SetValue(const wxString& text)
{
    // ChangeValue sends no text events, and both controls are set so either can be shown next.
    hidden_->ChangeValue(text);
    clear_->ChangeValue(text);
}

void PasswordField::ShowInClear(bool clear)
{
    if (clear == IsShownInClear())
        return;
    // The visible control's edits are copied into both, so they survive the swap.
    SetValue(GetValue());
    hidden_->Show(!clear);
    clear_->Show(clear);
    Layout();
}

bool PasswordField::IsShownInClear() const
{
    return clear_->IsShown();
}

}  // namespace velmora
