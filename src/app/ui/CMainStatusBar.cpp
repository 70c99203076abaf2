/*
 * Runs the main window's two-field status bar: field 0 shows the listed files' totals or a waiting
 * text, and field 1 shows the selection's totals. Both are read from the right-hand list's build
 * source. Field 1's width is worked out again on each resize, and each text change is passed on to
 * the accessibility helper.
 */
#include "app/ui/CMainStatusBar.h"

#include "app/StatusTotals.h"
#include "browser/ui/CRightFileListView.h"
#include "resources/ids.h"

CMainStatusBar::CMainStatusBar(wxWindow* parent)
    : wxStatusBar(parent, ids::kStatusBar),
      access_(std::make_unique<velmora::access::StatusBarAccess>(this, "Status bar"))
{
    SetFieldsCount(2);
    // The accessibility helper hears of the field count only once the bar has its two fields.
    access_->FieldsChanged();
    UpdatePaneWidths();
    // Skip lets the base class lay the fields out again at the new size after the widths are set.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        UpdatePaneWidths();
        event.Skip();
    });
}

void CMainStatusBar::ShowTotal(CRightFileListView& list)
{
    // A non-empty waiting text takes the place of the totals until SetWaiting is given an empty
    // text.
    if (!waiting_.empty()) {
        SetStatusText(waiting_, 0);
        return;
    }
    const velmora::RightListBuildSource& source = list.GetBuildSource();
    SetStatusText(velmora::FormatTotalText(source.GetTotalSizeText(), source.GetFileCount()), 0);
}

void CMainStatusBar::ShowSelected(CRightFileListView& list)
{
    const velmora::RightListBuildSource& source = list.GetBuildSource();
    const std::vector<int> selected = source.GetSelectedBuildIndices();
    SetStatusText(velmora::FormatSelectedText(source.GetSizeText(selected), static_cast<int>(selected.size())), 1);
}

void CMainStatusBar::UpdatePaneWidths()
{
    // A width of -1 makes field 0 take whatever width field 1 leaves.
    const int widths[2] = {-1, velmora::SelectedPaneWidth(GetClientSize().GetWidth())};
    SetStatusWidths(2, widths);
}

void CMainStatusBar::DoUpdateStatusText(int number)
{
    wxStatusBar::DoUpdateStatusText(number);
    // Screen readers hear of the new totals as the bar shows them.
    if (access_)
        access_->TextChanged(number);
}
