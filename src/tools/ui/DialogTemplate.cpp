/*
 * Creates wxWidgets controls on a parent window from a table of specs, turning each dialog-unit
 * position and size into pixels through the parent's font, and adjusts some kinds beyond what the
 * table says: button height, radio and check width, choice items and gauge names. GiveUpHeight and
 * GiveUpWidth then shrink a layout that is already built, for smaller screens. The first takes
 * height from one stretchable list and moves up what lies below it; the second lowers the window's
 * least width toward the reach of its non-group controls and trims the groups to match. Both read
 * the children's current pixel rectangles, so they run after BuildControls and after any later
 * moves.
 */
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
#include "controls/ui/access/ReaderName.h"

namespace velmora {

namespace {
// Only widens, never narrows; the -1 height keeps the control's current height.
void FitText(wxWindow* control)
{
    const int needed = control->GetBestSize().x;
    if (control->GetSize().x < needed)
        control->SetSize(needed, -1);
}

// The title of the group the control stands in: what screen readers call a bar that
// has no text of its own.
wxString GroupTitleOf(const ControlSpec& control, std::initializer_list<ControlSpec> specs)
{
    // Tests in dialog units, in table order, and the first group that encloses the whole control
    // wins. For example, a gauge at 10,20 sized 100x8 lies inside a group at 5,7 sized 281x84, so
    // it gets that group's text.
    for (const ControlSpec& group : specs)
        if (group.kind == ControlKind::kGroup && group.x <= control.x && group.y <= control.y &&
            control.x + control.width <= group.x + group.width && control.y + control.height <= group.y + group.height) {
            return wxString::FromUTF8(group.text);
        }
    // A control outside every group gets an empty name.
    return wxString();
}
}  // namespace

wxSize DialogUnitsSize(wxWindow* window, int width, int height)
{
    // Dialog units scale with the window's font, so the same table gives larger pixel sizes under
    // a larger font.
    return window->ConvertDialogToPixels(wxSize(width, height));
}

void BuildControls(wxWindow* parent, std::initializer_list<ControlSpec> specs)
{
    for (const ControlSpec& spec : specs) {
        const wxPoint at = parent->ConvertDialogToPixels(wxPoint(spec.x, spec.y));
        const wxSize size = parent->ConvertDialogToPixels(wxSize(spec.width, spec.height));
        // A negative id becomes wxID_ANY, so the toolkit assigns a fresh id and such controls
        // can't be found with FindWindow.
        const wxWindowID id = spec.id < 0 ? wxID_ANY : spec.id;
        // Table texts are read as UTF-8.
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
        // The page-range edit ignores the spec's text; it is made first and then placed with one
        // SetSize call.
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
            // wxTOKEN_RET_EMPTY_ALL keeps empty items, so "a\n\nb" gives three entries, the middle
            // one blank.
            wxArrayString items = wxStringTokenize(text, "\n", wxTOKEN_RET_EMPTY_ALL);
            // The -1 height lets the toolkit pick the closed height; the table's height is not
            // used.
            auto* choice = new wxChoice(parent, id, at, wxSize(size.x, -1), items);
            choice->SetSelection(0);
            break;
        }
        case ControlKind::kSpin: new wxSpinButton(parent, id, at, size, wxSP_VERTICAL | wxSP_ARROW_KEYS); break;
        case ControlKind::kGauge:
            // The gauge runs from 0 to 100, and its reader name comes from the group around it.
            velmora::access::SetReaderName(new wxGauge(parent, id, 100, at, size), GroupTitleOf(spec, specs));
            break;
        }
    }
}

// given = clamp(list height - lowest, 0, max(pixels, 0)). For example, a 200 px list with lowest
// 120 and pixels 150 gives up 80; a list already at or below lowest gives up 0 and nothing
// changes.
int GiveUpHeight(wxWindow* parent, wxWindow* stretchable, int pixels, int lowest)
{
    const wxRect list = stretchable->GetRect();
    const int given = std::clamp(list.height - lowest, 0, std::max(pixels, 0));
    if (given == 0)
        return 0;
    for (wxWindow* child : parent->GetChildren()) {
        const wxRect rect = child->GetRect();
        // Only the list itself and the group frames that hold all of it shrink; a control whose
        // top is at or below the list's last pixel row moves up. Controls beside the list keep
        // their place and size.
        if (child == stretchable || (child->IsKindOf(wxCLASSINFO(wxStaticBox)) && rect.Contains(list)))
            child->SetSize(rect.x, rect.y, rect.width, rect.height - given);
        else if (rect.y >= list.GetBottom())
            child->Move(rect.x, rect.y - given);
    }
    const wxSize least = parent->GetMinSize();
    // A least size that was never set (0 or -1) is left alone.
    if (least.y > 0)
        parent->SetMinSize(wxSize(least.x, least.y - given));
    return given;
}

void GiveUpWidth(wxWindow* parent, int pixels)
{
    // The groups are frames drawn around controls: they narrow down to what they hold.
    int reach = 0;
    // reach is one past the rightmost pixel of any non-group child; group frames are left out
    // because they are trimmed afterward.
    for (wxWindow* child : parent->GetChildren())
        if (!child->IsKindOf(wxCLASSINFO(wxStaticBox)))
            reach = std::max(reach, child->GetRect().GetRight() + 1);
    const wxSize least = parent->GetMinSize();
    const int margin = parent->ConvertDialogToPixels(wxSize(3, 0)).x;
    // Nothing changes when the least width is already no more than reach plus a 3-unit margin.
    if (least.x <= reach + margin)
        return;
    // For example, reach 400, margin 5, least 480 and pixels 50 give max(405, 430) = 430.
    const int width = std::max(reach + margin, least.x - std::max(pixels, 0));
    parent->SetMinSize(wxSize(width, least.y));
    for (wxWindow* child : parent->GetChildren()) {
        const wxRect rect = child->GetRect();
        // A group whose right edge comes within half a margin of the new width is cut so it ends
        // half a margin inside it; its width never goes below zero.
        if (child->IsKindOf(wxCLASSINFO(wxStaticBox)) && rect.GetRight() + margin / 2 >= width)
            child->SetSize(rect.x, rect.y, std::max(width - margin / 2 - rect.x, 0), rect.height);
    }
}

}  // namespace velmora
