#include "app/ui/CSplitters.h"

namespace {
constexpr long kStyle = wxSP_LIVE_UPDATE | wxSP_NOBORDER | wxSP_THIN_SASH;

// Only the view commands hide a pane: a bar dragged to an edge stops a pixel short of
// it (the splitters keep panes of at least one pixel and never unsplit themselves), so
// both panes stay and the bar can be dragged back; a double click changes nothing.
void VetoDoubleClick(wxSplitterWindow* splitter)
{
    splitter->Bind(wxEVT_SPLITTER_DOUBLECLICKED, [](wxSplitterEvent& event) { event.Veto(); });
}
}  // namespace


CDragDropSplitterWnd::CDragDropSplitterWnd(wxWindow* parent)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kStyle)
{
    SetMinimumPaneSize(1);
    m_permitUnsplitAlways = false;
    VetoDoubleClick(this);
    // The splitter also announces positions it chose itself: a window made smaller
    // pushes the bar up to keep the lower pane's pixel, and that is no proportion the
    // user asked for. Only the position where the user let go of the bar is kept.
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        if (m_dragMode == wxSPLIT_DRAG_DRAGGING) {
            endingDrag_ = true;
            CallAfter([this] { endingDrag_ = false; });
        }
        event.Skip();
    });
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [this](wxSplitterEvent& event) {
        if (endingDrag_)
            RecordUserDrag(event.GetSashPosition());
        endingDrag_ = false;
        event.Skip();
    });
}

int CDragDropSplitterWnd::GetTopHeight() const
{
    if (!IsSplit())
        return GetWindow1() && GetWindow1()->IsShown() ? GetClientSize().GetHeight() : 0;
    return GetSashPosition();
}

int CDragDropSplitterWnd::GetBottomHeight() const
{
    if (!IsSplit())
        return 0;
    return GetClientSize().GetHeight() - GetSashPosition() - GetSashSize();
}

void CDragDropSplitterWnd::RecordUserDrag(int sashPosition)
{
    userDragged_ = true;
    keptTop_ = sashPosition;
    keptBottom_ = GetClientSize().GetHeight() - sashPosition - GetSashSize();
}

CMainSplitterWnd::CMainSplitterWnd(wxWindow* parent)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kStyle)
{
    SetMinimumPaneSize(1);
    m_permitUnsplitAlways = false;
    VetoDoubleClick(this);
}

int CMainSplitterWnd::GetTreeWidth() const
{
    return IsSplit() ? GetSashPosition() : 0;
}
