// A spin button beside a number field, used and read as one control with its field, as
// the toolkit's own spin field is: Up and Down in the field do what the button's arrows
// do, and the button, still there for the pointer, is no stop of the Tab key of its
// own, offered to screen readers as repeating its field. A screen reader so meets the
// field alone, called by its caption, with its number.
#pragma once

class wxSpinButton;
class wxTextCtrl;

void JoinSpinButtonToField(wxSpinButton* spin, wxTextCtrl* field);
