/*
 * Gives every settings page its common machinery. It moves values between controls and model,
 * reads and range-checks numbers typed in edits, and reports unreadable input or a failed model
 * check on the page itself, putting focus on the edit at fault. Small builders make the page's
 * groups, radio buttons, lists, edits, spin buttons and label rows.
 */
#include "settings/ui/SettingsPropertyPage.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <string>

#include "controls/ui/SpinButtonOfField.h"
#include "controls/ui/access/LabelTies.h"
#include "settings/NumberText.h"

namespace velmora {
namespace {
// Caption for values the page itself cannot read; a failed model check brings its own caption.
constexpr const char* kExchangeCaption = "Build Settings";
}  // namespace

SettingsPropertyPage::SettingsPropertyPage(wxWindow* parent, SettingsSheetHost& host, SettingsPage& model)
    : wxScrolledWindow(parent), host_(host), model_(model)
{
}

void SettingsPropertyPage::InitPage()
{
    // Values go in first so that the control rules run on the loaded state.
    ExchangeToControls();
    UpdateControls();
}

bool SettingsPropertyPage::ApplyDialogValues()
{
    CheckResult failure = model_.ApplyDialogValues();
    if (!failure)
        return true;
    // The failing page is brought to the front before the message, so the user sees the fields it
    // names.
    ActivateThisPage();
    host_.ReportMessage(this, failure->message, failure->caption, failure->icon);
    // A focus id of 0 means the check names no control.
    if (failure->focusControlId != 0)
        FocusAndSelectEdit(failure->focusControlId);
    return false;
}

bool SettingsPropertyPage::ReadFloat(int id, float* value, float min, float max)
{
    double parsed = 0;
    wxString message;
    if (!ParseDecimal(Find<wxTextCtrl>(id)->GetValue(), &parsed))
        message = "Please enter a number.";
    else if (parsed < min || parsed > max)
        message = wxString::Format("Please enter a number between %s and %s.", wxString::FromCDouble(min),
                                   wxString::FromCDouble(max));
    // Range is checked on the parsed double before narrowing to float.
    if (!message.empty())
        return RefuseExchange(id, message);
    *value = static_cast<float>(parsed);
    return true;
}

bool SettingsPropertyPage::ReadInt(int id, int* value, int min, int max)
{
    long parsed = 0;
    wxString message;
    if (!ParseInteger(Find<wxTextCtrl>(id)->GetValue(), &parsed))
        message = "Please enter an integer.";
    else if (parsed < min || parsed > max)
        message = wxString::Format("Please enter an integer between %d and %d.", min, max);
    if (!message.empty())
        return RefuseExchange(id, message);
    *value = static_cast<int>(parsed);
    return true;
}

bool SettingsPropertyPage::RefuseExchange(int id, const wxString& message)
{
    // Always false, so a reader can end with return RefuseExchange(...).
    host_.ReportMessage(this, message, kExchangeCaption, MessageIcon::Exclamation);
    FocusAndSelectEdit(id);
    return false;
}

void SettingsPropertyPage::WriteNumber(int id, double value)
{
    // Six significant digits at most, without trailing zeros: 2, 8.5, 209.903.
    char buffer[64];
    // %.6g drops trailing zeros and can switch to exponent form: 209.9034 gives "209.903", 1234567
    // gives "1.23457e+06".
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    std::string text = buffer;
    // A locale with a decimal comma would give "8,5"; the text is forced to a point so it reads
    // back the same anywhere.
    for (char& c : text)
        if (c == ',')
            c = '.';
    Find<wxTextCtrl>(id)->ChangeValue(wxString::FromUTF8(text));
}

void SettingsPropertyPage::FocusAndSelectEdit(int id)
{
    wxWindow* window = FindWindow(id);
    // An id with no window on the page is ignored.
    if (!window)
        return;
    window->SetFocus();
    // Only a text edit gets its text selected; other controls just take focus.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
        edit->SelectAll();
}

wxStaticBoxSizer* SettingsPropertyPage::Group(const wxString& label, int orient, wxWindow* parent)
{
    return new wxStaticBoxSizer(orient, parent ? parent : this, label);
}

wxRadioButton* SettingsPropertyPage::Radio(wxWindow* parent, int id, const wxString& label, bool first)
{
    return new wxRadioButton(parent, id, label, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
}

wxChoice* SettingsPropertyPage::Choice(wxWindow* parent, int id, std::initializer_list<const char*> items)
{
    auto* choice = new wxChoice(parent, id);
    for (const char* item : items)
        choice->Append(wxString::FromUTF8(item));
    return choice;
}

wxTextCtrl* SettingsPropertyPage::Edit(wxWindow* parent, int id, long style, int digits)
{
    auto* edit = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    // The width of `digits` zeros in the control's own font becomes a control width, so the field
    // fits that many digits at any text size; the height stays default.
    if (digits > 0) {
        const int text = edit->GetTextExtent(wxString('0', digits)).x;
        edit->SetInitialSize(wxSize(edit->GetSizeFromTextSize(text).x, -1));
    }
    return edit;
}

wxSpinButton* SettingsPropertyPage::Spin(wxWindow* parent, int id)
{
    const wxWindowList& made = parent->GetChildren();
    // The spin button pairs with the last child created on `parent`, so it must be made right
    // after its edit.
    auto* field = made.empty() ? nullptr : dynamic_cast<wxTextCtrl*>(made.GetLast()->GetData());
    auto* spin = new wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // A wide range around 0 lets the button step up or down from any value, while the page applies
    // each step to the field.
    spin->SetRange(-1000000, 1000000);
    spin->SetValue(0);
    if (field)
        JoinSpinButtonToField(spin, field);
    return spin;
}

void SettingsPropertyPage::CaptionedBy(wxWindow* caption, int fieldId)
{
    if (wxWindow* field = FindWindow(fieldId))
        access::TieCaptionAlso(caption, field);
}

wxSizer* SettingsPropertyPage::Row(wxWindow* parent, const wxString& label, wxWindow* control,
                                   const wxString& trailing)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (!label.empty())
        row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    if (!trailing.empty())
        row->Add(new wxStaticText(parent, wxID_ANY, trailing), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    return row;
}

// When no button is checked, the first one is reported.
int SettingsPropertyPage::RadioIndex(const std::vector<wxRadioButton*>& radios)
{
    for (size_t i = 0; i < radios.size(); ++i)
        if (radios[i]->GetValue())
            return static_cast<int>(i);
    return 0;
}

void SettingsPropertyPage::SetRadioIndex(const std::vector<wxRadioButton*>& radios, int index)
{
    // An index out of range selects the first button.
    if (index < 0 || index >= static_cast<int>(radios.size()))
        index = 0;
    radios[index]->SetValue(true);
}

void SettingsPropertyPage::SetChoiceIndex(wxChoice* choice, int index)
{
    choice->SetSelection(index >= 0 && index < static_cast<int>(choice->GetCount()) ? index : wxNOT_FOUND);
}

int SettingsPropertyPage::ChoiceIndex(wxChoice* choice, int noSelection)
{
    int index = choice->GetSelection();
    // Callers may pass the stored value as `noSelection`, so an empty selection leaves that value
    // unchanged.
    return index == wxNOT_FOUND ? noSelection : index;
}

void SettingsPropertyPage::Enable(std::initializer_list<int> ids, bool enable)
{
    // Ids with no window on the page are skipped.
    for (int id : ids)
        if (wxWindow* window = FindWindow(id))
            window->Enable(enable);
}

}  // namespace velmora
