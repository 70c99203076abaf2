// "About Velmora PDF Manager".
#pragma once
#include <wx/dialog.h>

class CAboutDlg : public wxDialog {
public:
    static constexpr int kDialogId = 100;
    explicit CAboutDlg(wxWindow* parent);
};
