/*
 * Lays out the customise dialog and edits the toolbar directly. Each Add, Remove or Move builds a
 * new command list from the toolbar's current one and hands it to SetCurrentCommands. FillLists
 * then rebuilds both lists from the toolbar, so the toolbar is the only store of the layout. The
 * options panel applies a chosen text option through its parent dialog. Reset goes the other way:
 * it pushes the toolbar's option back into the choice without applying it again.
 */
#include "app/ui/CCustomizeDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/CButtonListBox.h"
#include "app/ui/CToolBarEx.h"
#include "controls/ui/access/LabelTies.h"
#include "controls/ui/access/ReaderName.h"
#include "platform/ui/WorkArea.h"

namespace {
// These are the ids of the dialog's own buttons, 2101 to 2105, bound below by id.
enum { kAddButton = 2101, kRemoveButton, kUpButton, kDownButton, kResetButton };
}  // namespace

CCustomizeOptionsDialog::CCustomizeOptionsDialog(wxWindow* parent, CToolBarEx* toolbar)
    : wxPanel(parent, kPanel), toolbar_(toolbar)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Te&xt options:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    choice_ = new wxChoice(this, kTextOptionsChoice);
    for (int option = 0; option < velmora::kTextOptionCount; ++option) {
        choice_->Append(velmora::TextOptionName(option));
        // options_ maps each choice entry back to its option; here they coincide, with entry n
        // being option n.
        options_.push_back(option);
    }
    row->Add(choice_, 1);
    SetSizer(row);
    // An option that no entry carries leaves the choice as it is.
    SelectTextOption(toolbar_->GetTextOptions());
    choice_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        const int selection = choice_->GetSelection();
        if (selection == wxNOT_FOUND)
            return;
        // The panel reaches the toolbar only through its parent dialog; under any other parent, a
        // choice does nothing.
        if (auto* dialog = dynamic_cast<CCustomizeDialog*>(GetParent()))
            dialog->SetTextOptions(options_[selection], false);
    });
}

bool CCustomizeOptionsDialog::SelectTextOption(int option)
{
    auto it = std::find(options_.begin(), options_.end(), option);
    if (it == options_.end())
        return false;
    choice_->SetSelection(static_cast<int>(it - options_.begin()));
    return true;
}

CCustomizeDialog::CCustomizeDialog(wxWindow* parent, CToolBarEx* toolbar)
    : wxDialog(parent, wxID_ANY, "Customize Toolbar", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      toolbar_(toolbar)
{
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "A&vailable toolbar buttons:"), 0, wxBOTTOM, 4);
    available_ = new CButtonListBox(this, kAvailableList, toolbar_, false);
    left->Add(available_, 1, wxEXPAND);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->AddStretchSpacer();
    // The arrows say nothing read aloud: screen readers hear where the buttons move to.
    auto* add = new wxButton(this, kAddButton, "&Add ->");
    auto* remove = new wxButton(this, kRemoveButton, "<- &Remove");
    velmora::access::SetReaderName(add, "Add to the toolbar");
    velmora::access::SetReaderName(remove, "Remove from the toolbar");
    middle->Add(add, 0, wxEXPAND | wxALL, 4);
    middle->Add(remove, 0, wxEXPAND | wxALL, 4);
    middle->AddStretchSpacer();
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "&Toolbar buttons:"), 0, wxBOTTOM, 4);
    current_ = new CButtonListBox(this, kCurrentList, toolbar_, true);
    right->Add(current_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, wxID_CLOSE, "&Close"), 0, wxEXPAND | wxALL, 4);
    buttons->Add(new wxButton(this, kResetButton, "R&eset"), 0, wxEXPAND | wxALL, 4);
    buttons->AddSpacer(12);
    buttons->Add(new wxButton(this, kUpButton, "Move &Up"), 0, wxEXPAND | wxALL, 4);
    buttons->Add(new wxButton(this, kDownButton, "Move &Down"), 0, wxEXPAND | wxALL, 4);
    lists->Add(left, 1, wxEXPAND | wxALL, 6);
    lists->Add(middle, 0, wxEXPAND);
    lists->Add(right, 1, wxEXPAND | wxALL, 6);
    lists->Add(buttons, 0, wxALL, 6);

    options_ = new CCustomizeOptionsDialog(this, toolbar_);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(lists, 1, wxEXPAND);
    top->Add(options_, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // Each list is read with its own caption, and the caption's key letter goes there.
    velmora::access::TieLabelsToTheirFields(this);
    // Escape then acts as Close, which ends the modal loop with wxID_CLOSE.
    SetEscapeId(wxID_CLOSE);
    // On a screen too low for it at a large text size the lists give up rows; it can be
    // made larger again.
    velmora::KeepInWorkArea(this, {});
    CentreOnParent();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddSelected(); }, kAddButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); }, kRemoveButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveSelected(true); }, kUpButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveSelected(false); }, kDownButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Reset(); }, kResetButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); }, wxID_CLOSE);
    // A double-click moves an entry across: on the left it adds the button, on the right it
    // removes it.
    available_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { AddSelected(); });
    current_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { RemoveSelected(); });
    // The lists are filled last, once both lists and the options panel exist.
    FillLists();
}

void CCustomizeDialog::FillLists()
{
    const std::vector<int>& current = toolbar_->GetCurrentCommands();
    // The separator entry is always first and never leaves the list, so separators can be added
    // any number of times.
    availableCommands_ = {0};
    for (const velmora::ToolBarButtonRecord& record : toolbar_->GetPool())
        if (record.command != 0 && std::find(current.begin(), current.end(), record.command) == current.end())
            availableCommands_.push_back(record.command);
    available_->SetCommands(availableCommands_);
    current_->SetCommands(current);
}

void CCustomizeDialog::SetTextOptions(int option, bool notifyOnly)
{
    if (notifyOnly)
        options_->SelectTextOption(option);
    else
        toolbar_->SetTextOptions(option, true);
}

void CCustomizeDialog::AddSelected()
{
    const int from = available_->GetSelection();
    if (from == wxNOT_FOUND)
        return;
    std::vector<int> commands = toolbar_->GetCurrentCommands();
    const int at = current_->GetSelection();
    const auto position = at == wxNOT_FOUND ? commands.end() : commands.begin() + at;
    const int inserted = static_cast<int>(position - commands.begin());
    // The new button goes before the selected entry, or last when nothing is selected: with [5, 0,
    // 7] and entry 1 selected, adding x gives [5, x, 0, 7].
    commands.insert(position, availableCommands_[from]);  // the end position adds it last
    toolbar_->SetCurrentCommands(commands);
    FillLists();
    // Because the list was rebuilt, the new button is selected again by its index.
    current_->SetSelection(inserted);
}

void CCustomizeDialog::RemoveSelected()
{
    const int at = current_->GetSelection();
    std::vector<int> commands = toolbar_->GetCurrentCommands();
    // The end position holds no button.
    if (at == wxNOT_FOUND || at >= static_cast<int>(commands.size()))
        return;
    // FillLists then puts a removed button back among the available ones; a removed separator adds
    // nothing there.
    commands.erase(commands.begin() + at);
    toolbar_->SetCurrentCommands(commands);
    FillLists();
}

void CCustomizeDialog::MoveSelected(bool up)
{
    const int at = current_->GetSelection();
    std::vector<int> commands = toolbar_->GetCurrentCommands();
    // Up swaps with the entry above and down with the one below: from index 2, up goes to 1.
    const int to = up ? at - 1 : at + 1;
    const int count = static_cast<int>(commands.size());
    // Moving past either end, or moving the end entry, does nothing.
    if (at == wxNOT_FOUND || at >= count || to < 0 || to >= count)
        return;
    std::swap(commands[at], commands[to]);
    toolbar_->SetCurrentCommands(commands);
    FillLists();
    // The selection follows the moved button, so repeated presses keep moving it.
    current_->SetSelection(to);
}

void CCustomizeDialog::Reset()
{
    // The lists and the choice are then read back from the toolbar, with notifyOnly set so the
    // choice only shows the option.
    toolbar_->ResetToDefault();
    FillLists();
    SetTextOptions(toolbar_->GetTextOptions(), true);
}
