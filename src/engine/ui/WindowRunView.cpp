#include "engine/ui/WindowRunView.h"

#include <algorithm>

#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "engine/ui/CCheckBoxMessageBox.h"
#include "engine/ui/CEnterPDFPasswordDlg.h"
#include "engine/ui/CGetNewPDFFileNameDlg.h"
#include "platform/LongWords.h"
#include "platform/ui/PathLabel.h"

namespace velmora {

long MessageIconStyle(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return wxICON_INFORMATION;
    case MessageIcon::Stop: return wxICON_ERROR;
    default: return wxICON_WARNING;
    }
}

void WindowRunView::SetProgressRange(int controlId, int maximum)
{
    ui_.Post([window = window_, controlId, maximum] {
        if (auto* gauge = wxDynamicCast(window->FindWindow(controlId), wxGauge))
            gauge->SetRange(std::max(maximum, 1));
    });
}

void WindowRunView::SetProgressPos(int controlId, int position)
{
    ui_.Post([window = window_, controlId, position] {
        if (auto* gauge = wxDynamicCast(window->FindWindow(controlId), wxGauge))
            gauge->SetValue(std::min(std::max(position, 0), gauge->GetRange()));
    });
}

void WindowRunView::SetText(int controlId, const wxString& text)
{
    ui_.Post([window = window_, controlId, text] {
        if (wxWindow* control = window->FindWindow(controlId))
            control->SetLabel(text);
    });
}

void WindowRunView::SetPathText(int controlId, const wxString& text)
{
    ui_.Post([window = window_, controlId, text] {
        if (wxWindow* control = window->FindWindow(controlId))
            SetPathLabel(*control, text);
    });
}

void WindowRunView::ShowMessage(const wxString& text, const wxString& caption, MessageIcon icon)
{
    // A long path is broken into lines, so the box fits on the screen.
    ui_.Ask<int>([&] { return wxMessageBox(BreakLongWords(text), caption, wxOK | MessageIconStyle(icon), window_); },
                 wxOK);
}

CheckBoxAnswer WindowRunView::AskWithCheckBox(const wxString& text, const wxString& caption,
                                              const wxString& checkBoxText)
{
    // A question the window can no longer ask stops the run.
    return ui_.Ask<CheckBoxAnswer>([&] {
        CCheckBoxMessageBox box(window_);
        CCheckBoxMessageBox::SetCheckBoxTexts(checkBoxText, checkBoxText);
        const int pressed = box.DoMessageBox(BreakLongWords(text), wxYES_NO | wxICON_EXCLAMATION, caption);
        return CheckBoxAnswer{pressed == wxYES, box.GetCheckState() != 0};
    }, CheckBoxAnswer{false, false});
}

NewNameAnswer WindowRunView::AskNewName(const NewNameRequest& request)
{
    return ui_.Ask<NewNameAnswer>([&] {
        wxBell();
        CGetNewPDFFileNameDlg dialog(window_, request);
        if (dialog.ShowModal() != wxID_OK)
            return NewNameAnswer{};
        return NewNameAnswer{true, dialog.GetChoice(), dialog.GetNewName()};
    }, NewNameAnswer{});
}

OwnerPasswordAnswer WindowRunView::AskOwnerPassword(const OwnerPasswordRequest& request)
{
    return ui_.Ask<OwnerPasswordAnswer>([&] {
        CEnterPDFPasswordDlg dialog(window_, request);
        if (dialog.ShowModal() != wxID_OK)
            return OwnerPasswordAnswer{};
        return OwnerPasswordAnswer{true, dialog.GetOwnerPassword(), dialog.GetSkipProtectedFiles() != 0,
                                   dialog.GetSetAsDefault() != 0};
    }, OwnerPasswordAnswer{});
}

}  // namespace velmora
