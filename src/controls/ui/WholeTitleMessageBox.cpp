#include "controls/ui/WholeTitleMessageBox.h"

#include <wx/msgdlg.h>
// After the message box's base class.
#include <wx/generic/msgdlgg.h>
#include <wx/sizer.h>

#include "controls/ui/access/DialogReading.h"

namespace velmora {

namespace {

class WholeTitleBox : public wxGenericMessageDialog {
public:
    using wxGenericMessageDialog::wxGenericMessageDialog;

protected:
    // Called while the box lays itself out, once its window is made (which is only when
    // it shows): the box is read as an alert with its text; and a strut as wide as the
    // title bar needs, the title in a bold face of the window's font with room for the
    // window manager's icon and three buttons beside it, each about two lines of text
    // wide.
    void AddMessageDialogDetails(wxSizer* sizer) override
    {
        access::ReadAsDialog(this, access::DialogKind::Alert, GetMessage());
        const wxFont bold = GetFont().Bold();
        int width = 0, height = 0;
        GetTextExtent(GetTitle(), &width, &height, nullptr, nullptr, &bold);
        sizer->Add(width + 8 * GetCharHeight(), 0);
    }
};

}  // namespace

int WholeTitleMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    WholeTitleBox box(parent, message, caption, style);
    switch (box.ShowModal()) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    default: return wxOK;
    }
}

}  // namespace velmora
