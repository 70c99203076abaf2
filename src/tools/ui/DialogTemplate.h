// Builds a window's controls from a table: kind, id, text, and position and size in
// dialog units (which follow the window's font). The tools' pages and dialogs are laid
// out this way, each from its own table.
#pragma once
#include <initializer_list>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

namespace velmora {

enum class ControlKind {
    kGroup,
    kLabel,
    kRightLabel,
    kEdit,
    kPasswordEdit,
    kNumberEdit,     // digits only, right-aligned
    kPageRangeEdit,  // page-number lists
    kButton,
    kRadioFirst,     // the first radio button of a group
    kRadio,
    kCheck,
    kChoice,         // a drop-down list; its items are the text split at "\n"
    kSpin,
    kGauge,
};

struct ControlSpec {
    ControlKind kind;
    int id;  // -1: a control nobody looks up
    const char* text;
    int x, y, width, height;
};

// Creates the controls on `parent`, in table order (which is also the tab order).
void BuildControls(wxWindow* parent, std::initializer_list<ControlSpec> specs);
// The size in pixels of a window of so many dialog units.
wxSize DialogUnitsSize(wxWindow* window, int width, int height);

// Lays a window built from a table out for a lower screen: `stretchable` (a list)
// becomes up to `pixels` lower, never lower than `lowest` pixels, every control below
// it moves up as much, the group around it shrinks with it and so does the window's
// least size. Returns the pixels given up.
int GiveUpHeight(wxWindow* parent, wxWindow* stretchable, int pixels, int lowest);
// Lays a window built from a table out for a narrower screen: its least width becomes up
// to `pixels` less, never less than its controls reach, and its groups narrow with it.
void GiveUpWidth(wxWindow* parent, int pixels);

}  // namespace velmora
