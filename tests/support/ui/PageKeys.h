// Checks that the page keys of a tabbed window (Ctrl+PageDown, Ctrl+PageUp, Ctrl+Tab,
// Ctrl+Shift+Tab) turn its pages from every kind of control in it and change no value,
// with real key presses to the control that holds the keyboard.
#pragma once
#include <vector>

#include <wx/string.h>

class wxBookCtrlBase;
class wxWindow;

namespace velmora::test {

// What a person can read of every control inside `root`: texts, chosen items, ticks,
// colours, list selections; one entry a control, in window order.
std::vector<wxString> ValuesOf(wxWindow* root);

// For one control of each kind (class) on every page of `book` that can take the
// keyboard: the focus goes to it and each page key is pressed once. Each press must
// turn the book one page on or back and leave every value of the window unchanged
// (EXPECT failures name the control). Answers how many kinds were tried.
int CheckPageKeysFromEveryKindOfControl(wxWindow* window, wxBookCtrlBase* book);

}  // namespace velmora::test
