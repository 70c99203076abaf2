// The bar area at the top of the main window: the toolbars and the address bar as
// bands, each on its own row or at the end of the row before it, with a band menu
// (one check item per band, "Lock the Toolbars", and the band's own items such as
// "&Customize...") opened by a right click on a band, or by Shift+F10 and the Menu key
// under the button or field of a band the keys are on, and a lock that takes the
// grippers away and keeps the bands put.
// Unlocked, a strip of 3 pixels along its edge facing the panes lets the user drag the
// bar area taller or shorter; the bands then re-flow into more or fewer rows.
#pragma once
#include <memory>
#include <vector>

#include <wx/aui/framemanager.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxFrame;
class wxMenu;
class wxWindow;

class CSizableReBar {
public:
    static constexpr int kLockCommand = 32832;

    // The frame's client area is managed by the bar's layout manager; `centre` is the
    // window that fills what the bands leave.
    CSizableReBar(wxFrame* frame, wxWindow* centre);
    ~CSizableReBar();
    CSizableReBar(const CSizableReBar&) = delete;
    CSizableReBar& operator=(const CSizableReBar&) = delete;

    // Adds a band for the child, on a new row (breakRow) or after the last band.
    bool AddBar(wxWindow* child, const wxString& menuText, bool breakRow, bool gripper);

    int GetBandCount() const { return static_cast<int>(bands_.size()); }
    void ShowBand(int index, bool show);
    bool IsBandShown(int index) const;

    // Returns the previous state.
    bool Lock(bool lock);
    bool IsLocked() const { return locked_; }

    // The sizing strip (hidden while locked) and the rows the bands stand in.
    static constexpr int kStripHeight = 3;
    wxWindow* GetSizingStrip() const { return strip_; }
    int GetRowCount() const;
    int GetBandRow(int index) const;
    // Re-flows the bands into that many rows (1 to the number of bands).
    void SetRowCount(int rows);
    // The height of one row of bands.
    int GetRowHeight() const;

    // The band menu for the band whose child was clicked (null: none), and what a
    // chosen item does.
    std::unique_ptr<wxMenu> BuildBandMenu(wxWindow* clickedChild) const;
    void RunBandMenuCommand(int command, wxWindow* clickedChild);
    // At the pointer, or at a point of the screen (a menu asked for by keys).
    void ShowBandMenu(wxWindow* clickedChild, wxPoint screenPoint = wxDefaultPosition);

    wxAuiManager& GetManager() { return manager_; }

private:
    struct Band {
        wxWindow* child;
        wxString menuText;
        bool gripper;
    };
    wxAuiPaneInfo& PaneOf(const Band& band);

    wxFrame* frame_;
    wxWindow* clientArea_;  // the strip above the panes
    wxWindow* strip_;
    wxAuiManager manager_;
    std::vector<Band> bands_;
    bool locked_ = false;
    int row_ = -1;
};
