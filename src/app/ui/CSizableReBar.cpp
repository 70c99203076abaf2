/*
 * Lays the frame out with a wxAuiManager: each band is a toolbar pane at the top, and a client
 * area below holds a thin sizing strip above the centre window. Dragging the strip turns the
 * pointer's travel into a row count, which SetRowCount re-flows through FlowBandsIntoRows and
 * writes back as pane rows and positions. A right click, Shift+F10 or the Menu key on a band
 * builds the band menu; the chosen item toggles a band, the lock or a toolbar's customizing. Lock
 * switches the grippers, moving and docking on every pane at once and hides the strip.
 */
#include "app/ui/CSizableReBar.h"

#include <algorithm>
#include <memory>

#include <wx/aui/auibar.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "app/BandRows.h"
#include "app/ToolbarButtons.h"
#include "app/ui/CToolBarEx.h"

namespace {

// Where the band menu asked for by keys shows (screen coordinates): under the toolbar
// button the keys are on, else under the band's focused field.
wxPoint KeyMenuPoint(wxWindow* band)
{
    // On an image toolbar the keyboard helper knows which button has focus; wxID_NONE means none
    // does, and the code falls through to the focused field.
    if (auto* toolbar = dynamic_cast<CImageToolBar*>(band)) {
        const int tool = toolbar->Keyboard().FocusedTool();
        if (tool != wxID_NONE)
            return toolbar->ClientToScreen(toolbar->GetToolRect(tool).GetBottomLeft());
    }
    wxWindow* focus = wxWindow::FindFocus();
    // A focus outside this band must not place the menu, so the band itself is used then.
    wxWindow* under = focus && band->IsDescendant(focus) ? focus : band;
    // The bottom-left corner of the chosen window, so the menu opens just below it.
    return under->ClientToScreen(wxPoint(0, under->GetClientSize().GetHeight()));
}

// The strip along the bar area's lower edge: dragging it down by about a row's height
// gives the bands one row more, dragging it up one row less.
class CReBarSizingStrip : public wxWindow {
public:
    CReBarSizingStrip(wxWindow* parent, CSizableReBar* rebar)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, CSizableReBar::kStripHeight)), rebar_(rebar)
    {
        // Worked by the pointer only: neither a Tab stop nor a control screen readers offer.
        SetCanFocus(false);
        SetCursor(wxCursor(wxCURSOR_SIZENS));
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        // A second press while the pointer is already captured must not reset the drag's starting
        // point.
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
            if (HasCapture())
                return;
            // Capture keeps motion coming to the strip after the pointer leaves its 3 pixels, and
            // screen coordinates keep the offset right wherever it goes.
            CaptureMouse();
            startY_ = wxGetMousePosition().y;
            startRows_ = rebar_->GetRowCount();
        });
        Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
            // Skipped first so other handlers still see the motion, whether or not a drag is
            // running.
            event.Skip();
            if (!HasCapture())
                return;
            // Clamped to 1 so an empty bar, whose row height is 0, never divides by zero.
            const int rowHeight = std::max(rebar_->GetRowHeight(), 1);
            const int offset = wxGetMousePosition().y - startY_;
            // Rounded to the nearest whole row, away from the start in both directions.
            const int rows = startRows_ + (offset >= 0 ? (offset + rowHeight / 2) / rowHeight
                                                       : -((-offset + rowHeight / 2) / rowHeight));
            // Only a change of count re-flows, so small movements within half a row cost nothing.
            if (rows != rebar_->GetRowCount())
                rebar_->SetRowCount(rows);
        });
        Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
            if (HasCapture())
                ReleaseMouse();
        });
        // Capture is taken by this window, so a lost capture must be handled; nothing needs
        // undoing, as each motion has already applied its row count.
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    }
    bool AcceptsFocus() const override { return false; }

private:
    CSizableReBar* rebar_;
    int startY_ = 0;
    int startRows_ = 0;
};

// Holds the sizing strip above the panes and takes no focus of its own.
class CReBarClientArea : public wxWindow {
public:
    explicit CReBarClientArea(wxWindow* parent) : wxWindow(parent, wxID_ANY) {}
    bool AcceptsFocus() const override { return false; }
};

}  // namespace

CSizableReBar::CSizableReBar(wxFrame* frame, wxWindow* centre)
    : frame_(frame), clientArea_(new CReBarClientArea(frame)), strip_(nullptr), manager_(frame)
{
    strip_ = new CReBarSizingStrip(clientArea_, this);
    // The centre window moves into the client area so the strip and it share one vertical sizer,
    // with the strip fixed in height and the centre taking the rest.
    centre->Reparent(clientArea_);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(strip_, 0, wxEXPAND);
    column->Add(centre, 1, wxEXPAND);
    clientArea_->SetSizer(column);
    manager_.AddPane(clientArea_, wxAuiPaneInfo().Name("panes").CenterPane().PaneBorder(false));
}

int CSizableReBar::GetBandRow(int index) const
{
    // GetPane has no const form, hence the cast; the row is the pane's dock row as the manager
    // holds it.
    return const_cast<wxAuiManager&>(manager_).GetPane(bands_[index].child).dock_row;
}

int CSizableReBar::GetRowCount() const
{
    // Distinct rows are counted, hidden bands included: rows {0, 0, 1} count 2.
    std::vector<int> rows;
    for (int i = 0; i < GetBandCount(); ++i)
        if (std::find(rows.begin(), rows.end(), GetBandRow(i)) == rows.end())
            rows.push_back(GetBandRow(i));
    return static_cast<int>(rows.size());
}

int CSizableReBar::GetRowHeight() const
{
    int height = 0;
    // The tallest best height among the bands, 0 when there are none.
    for (const Band& band : bands_)
        height = std::max(height, band.child->GetBestSize().GetHeight());
    return height;
}

void CSizableReBar::SetRowCount(int rows)
{
    std::vector<int> current;
    for (int i = 0; i < GetBandCount(); ++i)
        current.push_back(GetBandRow(i));
    const std::vector<int> flowed = velmora::FlowBandsIntoRows(current, rows);
    // An unchanged layout skips the manager update.
    if (flowed == current)
        return;
    for (int i = 0, position = 0; i < GetBandCount(); ++i) {
        // The position restarts at 0 whenever a band's row differs from the one before: rows {0,
        // 0, 1} give positions 0, 1, 0.
        position = (i > 0 && flowed[i] == flowed[i - 1]) ? position + 1 : 0;
        PaneOf(bands_[i]).Row(flowed[i]).Position(position);
    }
    manager_.Update();
}

CSizableReBar::~CSizableReBar()
{
    // The manager must be detached from the frame before the frame goes away.
    manager_.UnInit();
}

bool CSizableReBar::AddBar(wxWindow* child, const wxString& menuText, bool breakRow, bool gripper)
{
    // row_ starts at -1, so the first band always lands on row 0 even without breakRow.
    if (breakRow || row_ < 0)
        ++row_;
    wxAuiPaneInfo pane;
    // The pane is named after the child's window id; the position is the band's index over all
    // bands, not within its row.
    pane.Name(wxString::Format("band%d", child->GetId()))
        .ToolbarPane()
        .Top()
        .Row(row_)
        .Position(static_cast<int>(bands_.size()))
        .Gripper(gripper && !locked_)
        .Floatable(false)
        .BestSize(child->GetBestSize())
        .MinSize(child->GetBestSize());
    // If the manager refuses the pane, the band is not recorded and no handlers are bound.
    if (!manager_.AddPane(child, pane))
        return false;
    bands_.push_back({child, menuText, gripper});

    auto showMenu = [this, child]() { ShowBandMenu(child); };
    if (auto* toolbar = dynamic_cast<wxAuiToolBar*>(child))
        toolbar->Bind(wxEVT_AUITOOLBAR_RIGHT_CLICK, [showMenu](wxAuiToolBarEvent&) { showMenu(); });
    // Shift+F10 and the Menu key ask the focused window for its menu with no place on
    // the screen: the same menu then, under the button or field the keys are on. (A
    // toolbar's click comes as its own event above.)
    child->Bind(wxEVT_CONTEXT_MENU, [this, child](wxContextMenuEvent& event) {
        // wxDefaultPosition marks a menu asked for by keys; for a toolbar a pointer position is
        // skipped, because its right-click event above already opened the menu.
        if (event.GetPosition() == wxDefaultPosition)
            ShowBandMenu(child, KeyMenuPoint(child));
        else if (!dynamic_cast<wxAuiToolBar*>(child))
            ShowBandMenu(child);
        else
            event.Skip();
    });
    manager_.Update();
    return true;
}

wxAuiPaneInfo& CSizableReBar::PaneOf(const Band& band)
{
    return manager_.GetPane(band.child);
}

void CSizableReBar::ShowBand(int index, bool show)
{
    if (index < 0 || index >= GetBandCount())
        return;
    wxAuiPaneInfo& pane = PaneOf(bands_[index]);
    // Showing or hiding a pane the way it already is skips the manager update.
    if (pane.IsShown() == show)
        return;
    pane.Show(show);
    manager_.Update();
}

bool CSizableReBar::IsBandShown(int index) const
{
    if (index < 0 || index >= GetBandCount())
        return false;
    return const_cast<wxAuiManager&>(manager_).GetPane(bands_[index].child).IsShown();
}

bool CSizableReBar::Lock(bool lock)
{
    const bool previous = locked_;
    // Asking for the current state changes nothing and returns it unchanged.
    if (lock == locked_)
        return previous;
    locked_ = lock;
    for (const Band& band : bands_)
        PaneOf(band).Gripper(band.gripper && !lock).Movable(!lock).Dockable(!lock);
    // Locked, the bar has no sizing strip.
    strip_->Show(!lock);
    // The client area lays out again so the centre window takes or gives back the strip's height.
    clientArea_->Layout();
    manager_.Update();
    return previous;
}

std::unique_ptr<wxMenu> CSizableReBar::BuildBandMenu(wxWindow* clickedChild) const
{
    auto menu = std::make_unique<wxMenu>();
    for (int i = 0; i < GetBandCount(); ++i) {
        // A band with no menu text has no item in the menu.
        if (bands_[i].menuText.empty())
            continue;
        // Each item's id is its band child's window id, which RunBandMenuCommand matches first.
        menu->AppendCheckItem(bands_[i].child->GetId(), bands_[i].menuText)->Check(IsBandShown(i));
    }
    menu->AppendSeparator();
    menu->AppendCheckItem(kLockCommand, "Lock the Toolbars")->Check(locked_);
    // A toolbar band adds its own item.
    if (dynamic_cast<CToolBarEx*>(clickedChild))
        menu->Append(velmora::kCustomizeCommand, "&Customize...");
    return menu;
}

void CSizableReBar::RunBandMenuCommand(int command, wxWindow* clickedChild)
{
    for (int i = 0; i < GetBandCount(); ++i) {
        if (bands_[i].child->GetId() == command) {
            // A band's item flips that band's visibility.
            ShowBand(i, !IsBandShown(i));
            return;
        }
    }
    if (command == kLockCommand) {
        Lock(!locked_);
    } else if (command == velmora::kCustomizeCommand) {
        if (auto* toolbar = dynamic_cast<CToolBarEx*>(clickedChild))
            toolbar->Customize();
    }
}

void CSizableReBar::ShowBandMenu(wxWindow* clickedChild, wxPoint screenPoint)
{
    std::unique_ptr<wxMenu> menu = BuildBandMenu(clickedChild);
    // The popup takes frame client coordinates; wxDefaultPosition is passed on unchanged and opens
    // the menu at the pointer.
    const wxPoint at = screenPoint == wxDefaultPosition ? wxDefaultPosition : frame_->ScreenToClient(screenPoint);
    const int command = frame_->GetPopupMenuSelectionFromUser(*menu, at);
    // wxID_NONE means the menu was dismissed without a choice.
    if (command != wxID_NONE)
        RunBandMenuCommand(command, clickedChild);
}
