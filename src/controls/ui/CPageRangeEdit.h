// The edit of page-number lists: typed characters other than digits, comma, hyphen,
// blank and backspace are dropped. Pasted text is not filtered; the parser judges it.
#pragma once
#include <wx/textctrl.h>

class CPageRangeEdit : public wxTextCtrl {
public:
    CPageRangeEdit(wxWindow* parent, wxWindowID id);

    static bool IsAccepted(int keyCode);

private:
    void OnChar(wxKeyEvent& event);
};
