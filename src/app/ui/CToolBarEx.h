// The main window's toolbar: a pool of every button it can show, three text-label
// options, tooltips only where a button shows no text, normal, hot and disabled images
// from one strip, a layout saved in the profile, and the customisation dialog. Buttons
// cut off at the right end are reached through the toolbar's overflow chevron.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/bmpbndl.h>

#include "app/ToolbarButtons.h"
#include "controls/ui/ToolBarKeyboard.h"
#include "controls/ui/access/ToolBarAccess.h"
#include "app/ui/ToolbarImages.h"

class wxMenu;

namespace velmora {
class Profile;
}

// The image lists of a toolbar: the strip's cells in their three looks.
class CImageToolBar : public wxAuiToolBar {
public:
    CImageToolBar(wxWindow* parent, int id, long style);

    // The strip's cells at 16 pixels and at 32 for screens of twice the pixels (each
    // drawn at its size); the toolkit shows the one that fits the screen.
    void SetImages(velmora::ToolbarStrip strip, const wxColour& ink);
    wxBitmapBundle GetImage(int index) const;
    wxBitmapBundle GetHotImage(int index) const;
    wxBitmapBundle GetDisabledImage(int index) const;

    // What screen readers call the toolbar.
    void SetAccessibleName(const wxString& name) { access_->SetName(name); }
    // The toolbar from the keyboard: its window gives it the focus and takes it back.
    velmora::ToolBarKeyboard& Keyboard() { return *keys_; }

private:
    std::vector<wxBitmapBundle> normal_, hot_, disabled_;
    std::unique_ptr<velmora::ToolBarKeyboard> keys_;
    std::unique_ptr<velmora::access::ToolBarAccess> access_;
};

class CToolBarEx : public CImageToolBar {
public:
    static constexpr const char* kStateValue = "ToolbarStateInfo";

    CToolBarEx(wxWindow* parent, const velmora::ToolbarDefinition& definition, velmora::ToolbarStrip strip);

    // Images, then the buttons shown by default with the default text option.
    virtual void Init();

    void SetButtons(const std::vector<velmora::ToolBarButtonRecord>& records, int defaultTextOption);
    void SetTextOptions(int option, bool updateLayout = true);
    int GetTextOptions() const { return textOption_; }
    int GetIconOptions() const { return -1; }

    virtual bool HasButtonText(int command) const;
    bool HasButtonTip(int command) const;
    wxString GetButtonText(int command) const { return velmora::ButtonText(command); }
    wxString GetButtonTip(int command) const { return velmora::ButtonText(command); }

    const std::vector<velmora::ToolBarButtonRecord>& GetPool() const { return pool_; }
    // The pool record of a command, null when the pool has none.
    const velmora::ToolBarButtonRecord* FindRecord(int command) const;
    // The commands on the toolbar in order, 0 for a separator.
    const std::vector<int>& GetCurrentCommands() const { return current_; }
    void SetCurrentCommands(const std::vector<int>& commands);
    // Back to the buttons shown by default and the default text option.
    void ResetToDefault();

    void CheckButton(int command, bool checked);
    bool IsButtonChecked(int command) const;

    const char* GetStateName() const { return definition_.stateName; }
    void SaveState(velmora::Profile& profile) const;
    // A missing or damaged value leaves the toolbar as it is.
    void RestoreState(const velmora::Profile& profile);

    // Opens the customisation dialog.
    void Customize();

    // The menu of a drop-down button's arrow (null: none), for the chevron's menu.
    using DropDownMenus = std::function<std::unique_ptr<wxMenu>(int command)>;
    void SetDropDownMenus(DropDownMenus menus) { dropDownMenus_ = std::move(menus); }
    // The chevron at the right end, in client coordinates (empty while it is not shown).
    wxRect GetChevronRect() const { return GetOverflowRect(); }
    // The chevron's menu: each button cut off at the right end with its full text (a
    // check button with its mark, a drop-down button with its menu), then
    // "&Customize...".
    std::unique_ptr<wxMenu> BuildChevronMenu();
    // A command chosen in the chevron's menu does what a click on its button does.
    void RunChevronCommand(int command);

    // Under "Show text labels" no button is wider than this.
    static constexpr int kMaxLabelledButtonWidth = 76;

private:
    void ReloadButtons();
    void FitLabelledButton(wxAuiToolBarItem* item, int maxWidth);
    void UpdateSize();
    void OnChevron(wxAuiToolBarEvent& event);

    const velmora::ToolbarDefinition& definition_;
    velmora::ToolbarStrip strip_;
    std::vector<velmora::ToolBarButtonRecord> pool_;
    std::vector<int> current_;
    std::map<int, bool> checked_;
    int textOption_ = -1;
    int defaultTextOption_ = velmora::kSelectiveTextOnRight;
    DropDownMenus dropDownMenus_;
};
