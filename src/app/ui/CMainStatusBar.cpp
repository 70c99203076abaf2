#include "app/ui/CMainStatusBar.h"

#include "app/StatusTotals.h"
#include "resources/ids.h"

CMainStatusBar::CMainStatusBar(wxWindow* parent) : wxStatusBar(parent, ids::kStatusBar)
{
    SetFieldsCount(2);
    UpdatePaneWidths();
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        UpdatePaneWidths();
        event.Skip();
    });
}

void CMainStatusBar::ShowTotal(const StatusTotalsSource& list)
{
    SetStatusText(velmora::FormatTotalText(list.GetTotalSizeText(), list.GetFileCount()), 0);
}

void CMainStatusBar::ShowSelected(const StatusTotalsSource& list)
{
    SetStatusText(velmora::FormatSelectedText(list.GetSelectedSizeText(), list.GetSelectedCount()), 1);
}

void CMainStatusBar::UpdatePaneWidths()
{
    const int widths[2] = {-1, velmora::SelectedPaneWidth(GetClientSize().GetWidth())};
    SetStatusWidths(2, widths);
}
