#include "tools/ui/DialogTemplate.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/valtext.h>

#include "controls/ui/CPageRangeEdit.h"

namespace velmora {

namespace {
void FitText(wxWindow* control)
{
    const int needed = control->GetBestSize().x;
    if (control->GetSize().x < needed)
        control->SetSize(needed, -1);
}
}  // namespace

wxSize DialogUnitsSize(wxWindow* window, int width, int height)
{
    return window->ConvertDialogToPixels(wxSize(width, height));
}

void BuildControls(wxWindow* parent, std::initializer_list<ControlSpec> specs)
{
    for (const ControlSpec& spec : specs) {
        const wxPoint at = parent->ConvertDialogToPixels(wxPoint(spec.x, spec.y));
        const wxSize size = parent->ConvertDialogToPixels(wxSize(spec.width, spec.height));
        const wxWindowID id = spec.id < 0 ? wxID_ANY : spec.id;
        const wxString text = wxString::FromUTF8(spec.text);
        switch (spec.kind) {
        case ControlKind::kGroup: new wxStaticBox(parent, id, text, at, size); break;
        case ControlKind::kLabel:
            // A fixed text takes the room it needs; a text the program changes keeps its box.
            if (spec.id < 0)
                new wxStaticText(parent, id, text, at);
            else
                new wxStaticText(parent, id, text, at, size, wxST_NO_AUTORESIZE);
            break;
        case ControlKind::kRightLabel:
            new wxStaticText(parent, id, text, at, size, wxST_NO_AUTORESIZE | wxALIGN_RIGHT);
            break;
        case ControlKind::kEdit: new wxTextCtrl(parent, id, text, at, size); break;
        case ControlKind::kPasswordEdit: new wxTextCtrl(parent, id, text, at, size, wxTE_PASSWORD); break;
        case ControlKind::kNumberEdit:
            new wxTextCtrl(parent, id, text, at, size, wxTE_RIGHT, wxTextValidator(wxFILTER_DIGITS));
            break;
        case ControlKind::kPageRangeEdit: {
            auto* edit = new CPageRangeEdit(parent, id);
            edit->SetSize(wxRect(at, size));
            break;
        }
        case ControlKind::kButton:
            // The toolkit draws no label on a button lower than 14 dialog units.
            new wxButton(parent, id, text, at,
                         wxSize(size.x, std::max(size.y, parent->ConvertDialogToPixels(wxSize(0, 14)).y)));
            break;
        // A choice's text is never cut: the toolkit's font may need more room than the
        // template gives, so the control grows to the right as far as its text needs.
        case ControlKind::kRadioFirst: FitText(new wxRadioButton(parent, id, text, at, size, wxRB_GROUP)); break;
        case ControlKind::kRadio: FitText(new wxRadioButton(parent, id, text, at, size)); break;
        case ControlKind::kCheck: FitText(new wxCheckBox(parent, id, text, at, size)); break;
        case ControlKind::kChoice: {
            wxArrayString items = wxStringTokenize(text, "\n", wxTOKEN_RET_EMPTY_ALL);
            auto* choice = new wxChoice(parent, id, at, wxSize(size.x, -1), items);
            choice->SetSelection(0);
            break;
        }
        case ControlKind::kSpin: new wxSpinButton(parent, id, at, size, wxSP_VERTICAL | wxSP_ARROW_KEYS); break;
        case ControlKind::kGauge: new wxGauge(parent, id, 100, at, size); break;
        }
    }
}

}  // namespace velmora
