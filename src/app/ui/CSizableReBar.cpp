#include "app/ui/CSizableReBar.h"

#include <memory>

#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "app/ToolbarButtons.h"
#include "app/ui/CToolBarEx.h"

CSizableReBar::CSizableReBar(wxFrame* frame, wxWindow* centre) : frame_(frame), manager_(frame)
{
    manager_.AddPane(centre, wxAuiPaneInfo().Name("panes").CenterPane().PaneBorder(false));
}

CSizableReBar::~CSizableReBar()
{
    manager_.UnInit();
}

bool CSizableReBar::AddBar(wxWindow* child, const wxString& menuText, bool breakRow, bool gripper)
{
    if (breakRow || row_ < 0)
        ++row_;
    wxAuiPaneInfo pane;
    pane.Name(wxString::Format("band%d", child->GetId()))
        .ToolbarPane()
        .Top()
        .Row(row_)
        .Position(static_cast<int>(bands_.size()))
        .Gripper(gripper && !locked_)
        .Floatable(false)
        .BestSize(child->GetBestSize())
        .MinSize(child->GetBestSize());
    if (!manager_.AddPane(child, pane))
        return false;
    bands_.push_back({child, menuText, gripper});

    auto showMenu = [this, child]() { ShowBandMenu(child); };
    if (auto* toolbar = dynamic_cast<wxAuiToolBar*>(child))
        toolbar->Bind(wxEVT_AUITOOLBAR_RIGHT_CLICK, [showMenu](wxAuiToolBarEvent&) { showMenu(); });
    else
        child->Bind(wxEVT_CONTEXT_MENU, [showMenu](wxContextMenuEvent&) { showMenu(); });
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
    if (lock == locked_)
        return previous;
    locked_ = lock;
    for (const Band& band : bands_)
        PaneOf(band).Gripper(band.gripper && !lock).Movable(!lock).Dockable(!lock);
    manager_.Update();
    return previous;
}

std::unique_ptr<wxMenu> CSizableReBar::BuildBandMenu(wxWindow* clickedChild) const
{
    auto menu = std::make_unique<wxMenu>();
    for (int i = 0; i < GetBandCount(); ++i) {
        if (bands_[i].menuText.empty())
            continue;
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

void CSizableReBar::ShowBandMenu(wxWindow* clickedChild)
{
    std::unique_ptr<wxMenu> menu = BuildBandMenu(clickedChild);
    const int command = frame_->GetPopupMenuSelectionFromUser(*menu);
    if (command != wxID_NONE)
        RunBandMenuCommand(command, clickedChild);
}
