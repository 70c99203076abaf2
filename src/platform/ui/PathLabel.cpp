/*
 * Shortens a path to a pixel width by handing CompactPath a measure that gives each candidate
 * text's width in the window's own font.
 */
#include "platform/ui/PathLabel.h"

#include "platform/PathCompactor.h"

#include <wx/control.h>
#include <wx/window.h>

namespace velmora {

wxString CompactPathForWindow(const wxWindow& window, const wxString& path, int width)
{
    if (width < 0)
        width = window.GetClientSize().GetWidth();
    return CompactPath(path, width, [&](const wxString& text) { return window.GetTextExtent(text).GetWidth(); });
}

void SetPathLabel(wxWindow& control, const wxString& path)
{
    wxString shown = CompactPathForWindow(control, path);
    // A control gets SetLabelText so that an ampersand in the path stays literal.
    if (auto* label = dynamic_cast<wxControl*>(&control))
        label->SetLabelText(shown);
    else
        control.SetLabel(shown);
}

}  // namespace velmora
