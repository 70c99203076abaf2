/*
 * Builds the status bar's texts and the selection pane's width from a size text the caller has
 * already formatted.
 */
#include "app/StatusTotals.h"

namespace velmora {

wxString FormatTotalText(const wxString& sizeText, int count)
{
    // Counts below 2, 0 included, take the singular "file".
    return wxString::Format(count < 2 ? "Total %s in %d file" : "Total %s in %d files", sizeText, count);
}

wxString FormatSelectedText(const wxString& sizeText, int count)
{
    return wxString::Format(count < 2 ? "Selected %s in %d file" : "Selected %s in %d files", sizeText, count);
}

wxString FormatWaitingText(const wxString& place)
{
    return wxString::Format("Waiting for \"%s\": it does not answer.", place);
}

int SelectedPaneWidth(int barWidth)
{
    // A bar 500 wide gives 450 at 90 %, halved to 225.
    return static_cast<int>(barWidth * 0.9) / 2;
}

}  // namespace velmora
