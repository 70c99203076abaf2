#include "platform/ui/TerminationDialogs.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/dialog.h>

#include "platform/TerminationSignals.h"

namespace velmora {

int TerminationDialogs::Enter(wxDialog* dialog)
{
    if (TerminationRequested())
        return wxID_CANCEL;
    open_.push_back(dialog);
    return wxID_NONE;
}

void TerminationDialogs::Exit(wxDialog* dialog)
{
    const auto found = std::find(open_.rbegin(), open_.rend(), dialog);
    if (found != open_.rend())
        open_.erase(std::next(found).base());
    if (closing_ == dialog)
        closing_ = nullptr;
}

bool TerminationDialogs::CloseInnermost()
{
    if (open_.empty())
        return false;
    wxDialog* innermost = open_.back();
    if (auto* run = dynamic_cast<RunWindow*>(innermost)) {
        run->CancelOnTermination();
        return true;
    }
    if (innermost == closing_)
        return true;
    closing_ = innermost;
    // Message boxes, file and colour choosers are the toolkit's own dialogs, run by it:
    // they end by a response, as when their Cancel is pressed.
    GtkWidget* widget = static_cast<GtkWidget*>(innermost->GetHandle());
    if (widget && GTK_IS_DIALOG(widget))
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    else if (innermost->IsModal())
        innermost->EndModal(wxID_CANCEL);
    return true;
}

}  // namespace velmora
