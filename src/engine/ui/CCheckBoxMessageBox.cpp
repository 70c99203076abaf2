#include "engine/ui/CCheckBoxMessageBox.h"

#include <mutex>

#include <wx/richmsgdlg.h>

#include "controls/ui/access/DialogReading.h"
#include "controls/ui/access/LabelTies.h"

namespace {
std::mutex textsMutex;
wxString askText = "Do not ask again";
wxString showText = "Do not show again";

// The toolkit's box, read by screen readers as a message box is read: an alert whose
// text is said when it comes, and its check box by its own text. The toolkit makes it a
// frame, whose text a reader leaves unread until the keys reach it, and ties the
// message's last line to the check box made after it, as the check box's caption.
class ReadWholeBox : public wxRichMessageDialog {
public:
    using wxRichMessageDialog::wxRichMessageDialog;

protected:
    // Called while the box lays itself out, after its check box, once its window is made
    // (which is only when it shows).
    void AddMessageDialogDetails(wxSizer* sizer) override
    {
        wxRichMessageDialog::AddMessageDialogDetails(sizer);
        // Readers say an alert's lines that caption nothing as its text; the same text
        // as its description too would be said twice, the lines being several.
        velmora::access::ReadAsDialog(this, velmora::access::DialogKind::Alert, wxString());
        velmora::access::TieLabelsToTheirFields(this);
    }
};
}  // namespace

void CCheckBoxMessageBox::SetCheckBoxTexts(const wxString& ask, const wxString& show)
{
    std::lock_guard lock(textsMutex);
    askText = ask;
    showText = show;
}

int CCheckBoxMessageBox::DoMessageBox(const wxString& text, long style, const wxString& caption)
{
    ReadWholeBox box(owner_, text, caption, style | wxCENTRE);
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
