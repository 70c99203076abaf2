#include "engine/ui/CCheckBoxMessageBox.h"

#include <mutex>

#include <wx/richmsgdlg.h>

namespace {
std::mutex textsMutex;
wxString askText = "Do not ask again";
wxString showText = "Do not show again";
}  // namespace

void CCheckBoxMessageBox::SetCheckBoxTexts(const wxString& ask, const wxString& show)
{
    std::lock_guard lock(textsMutex);
    askText = ask;
    showText = show;
}

int CCheckBoxMessageBox::DoMessageBox(const wxString& text, long style, const wxString& caption)
{
    wxRichMessageDialog box(owner_, text, caption, style | wxCENTRE);
    const bool choice = (style & (wxYES_NO | wxCANCEL)) != 0;
    {
        std::lock_guard lock(textsMutex);
        box.ShowCheckBox(choice ? askText : showText, checkState_ != 0);
    }
    const int result = box.ShowModal();
    checkState_ = box.IsCheckBoxChecked() ? 1 : 0;
    switch (result) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    default: return wxOK;
    }
}
