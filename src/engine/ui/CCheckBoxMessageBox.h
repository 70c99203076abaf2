// A message box with a check box under its text ("Always skip ..."): the answer to a
// question that repeats during a run, and whether it should answer the rest alike.
#pragma once
#include <wx/string.h>

class wxWindow;

class CCheckBoxMessageBox {
public:
    explicit CCheckBoxMessageBox(wxWindow* owner) : owner_(owner) {}

    // The check box's text for boxes with a choice of buttons, and for OK-only boxes.
    static void SetCheckBoxTexts(const wxString& askText, const wxString& showText);

    // wx message-box style (wxYES_NO | wxICON_EXCLAMATION, ...); returns wxYES, wxNO,
    // wxOK or wxCANCEL.
    int DoMessageBox(const wxString& text, long style, const wxString& caption);
    int GetCheckState() const { return checkState_; }

private:
    wxWindow* owner_;
    int checkState_ = 0;
};
