#include "engine/ui/WindowRunView.h"

#include <algorithm>

#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "controls/ui/access/DialogReading.h"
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

namespace {
enum ProgressChange { kRange, kPosition, kText, kPathText };

// A question of a run as it opens: whole, however large the text, and in the middle of
// the run's window, or of the screen while that window is hidden (a build in the
// background, or one started from a file manager): placed now, when the run's window
// has its place, not when the question was made; read by its own title.
int AskQuestion(wxDialog& question)
{
    access::ReadByItsOwnTitle(&question);
    question.SetMinClientSize(question.GetSizer()->ComputeFittingClientSize(&question));
    question.Fit();
    wxWindow* run = question.GetParent();
    if (run && run->IsShownOnScreen())
        question.CentreOnParent();
    else
        question.CentreOnScreen();
    return question.ShowModal();
}
}  // namespace

void WindowRunView::Show(int kind, int controlId, std::function<void()> show)
{
    std::lock_guard<std::mutex> hold(shown_->lock);
    auto& updates = shown_->updates;
    const std::pair<int, int> key{kind, controlId};
    // A newer value replaces the one not yet shown, and is shown after the changes made
    // before it (a bar's new range before its new position).
    updates.erase(std::remove_if(updates.begin(), updates.end(), [&](const auto& u) { return u.first == key; }),
                  updates.end());
    updates.emplace_back(key, std::move(show));
    if (shown_->posted)
        return;
    shown_->posted = true;
    ui_.Post([shown = shown_] {
        std::vector<std::pair<std::pair<int, int>, std::function<void()>>> due;
        {
            std::lock_guard<std::mutex> hold(shown->lock);
            due.swap(shown->updates);
            shown->posted = false;
        }
        for (auto& update : due)
            update.second();
    });
}

void WindowRunView::SetProgressRange(int controlId, int maximum)
{
    Show(kRange, controlId, [window = window_, controlId, maximum] {
        if (auto* gauge = wxDynamicCast(window->FindWindow(controlId), wxGauge))
            gauge->SetRange(std::max(maximum, 1));
    });
}

void WindowRunView::SetProgressPos(int controlId, int position)
{
    Show(kPosition, controlId, [window = window_, controlId, position] {
        if (auto* gauge = wxDynamicCast(window->FindWindow(controlId), wxGauge))
            gauge->SetValue(std::min(std::max(position, 0), gauge->GetRange()));
    });
}

void WindowRunView::SetText(int controlId, const wxString& text)
{
    Show(kText, controlId, [window = window_, controlId, text] {
        if (wxWindow* control = window->FindWindow(controlId))
            control->SetLabel(text);
    });
}

void WindowRunView::SetPathText(int controlId, const wxString& text)
{
    Show(kPathText, controlId, [window = window_, controlId, text] {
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
        if (AskQuestion(dialog) != wxID_OK)
            return NewNameAnswer{};
        return NewNameAnswer{true, dialog.GetChoice(), dialog.GetNewName()};
    }, NewNameAnswer{});
}

OwnerPasswordAnswer WindowRunView::AskOwnerPassword(const OwnerPasswordRequest& request)
{
    return ui_.Ask<OwnerPasswordAnswer>([&] {
        CEnterPDFPasswordDlg dialog(window_, request);
        if (AskQuestion(dialog) != wxID_OK)
            return OwnerPasswordAnswer{};
        return OwnerPasswordAnswer{true, dialog.GetOwnerPassword(), dialog.GetSkipProtectedFiles() != 0,
                                   dialog.GetSetAsDefault() != 0};
    }, OwnerPasswordAnswer{});
}

}  // namespace velmora
