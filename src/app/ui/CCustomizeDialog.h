// "Customize Toolbar": the toolbar's available and current buttons, moved between the
// two lists and reordered, Reset to the default layout, and at the bottom the text
// options, which change the toolbar at once.
#pragma once
#include <vector>

#include <wx/dialog.h>
#include <wx/panel.h>

class CButtonListBox;
class CToolBarEx;
class wxChoice;

// The strip at the bottom of the dialog with the "Te&xt options:" choice.
class CCustomizeOptionsDialog : public wxPanel {
public:
    static constexpr int kPanel = 1020;
    static constexpr int kTextOptionsChoice = 32838;

    CCustomizeOptionsDialog(wxWindow* parent, CToolBarEx* toolbar);
    // Shows the option in the choice; false when no entry carries it.
    bool SelectTextOption(int option);
    wxChoice* GetChoice() const { return choice_; }

private:
    CToolBarEx* toolbar_;
    wxChoice* choice_;
    std::vector<int> options_;  // the option of each entry
};

class CCustomizeDialog : public wxDialog {
public:
    static constexpr int kAvailableList = 201;
    static constexpr int kCurrentList = 203;

    CCustomizeDialog(wxWindow* parent, CToolBarEx* toolbar);

    // With notifyOnly the choice just shows the option; without, the toolbar takes it.
    void SetTextOptions(int option, bool notifyOnly);

    void AddSelected();
    void RemoveSelected();
    void MoveSelected(bool up);
    void Reset();

    CButtonListBox* GetAvailableList() const { return available_; }
    CButtonListBox* GetCurrentList() const { return current_; }
    CCustomizeOptionsDialog* GetOptions() const { return options_; }

private:
    void FillLists();

    CToolBarEx* toolbar_;
    CButtonListBox* available_;
    CButtonListBox* current_;
    CCustomizeOptionsDialog* options_;
    std::vector<int> availableCommands_;  // 0 is the separator entry
};
