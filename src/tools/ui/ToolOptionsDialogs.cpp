/*
 * Builds the options dialogs of the PDF tools. A shared base owns a scrolling body window, wires
 * the password section, Ok, Cancel, the keys and the spin arrows, and moves values between the
 * controls and a working options record; each tool's dialog adds its control table and its own
 * read, write and enabling hooks. A derived constructor builds its table on GetBody() and then
 * calls Finish, which fits spins and groups, takes the button row out of the scrolling part, ties
 * captions and spins, fills the controls and binds handlers. Ok reads every control, tool part
 * first, and closes only when reading and CommitWorking both succeed. Dismiss ends a modal run, or
 * for a modeless dialog hides it, runs the closed callback and destroys it.
 */
#include "tools/ui/ToolOptionsDialogs.h"

#include <algorithm>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ui/SpinButtonOfField.h"
#include "controls/ui/access/LabelTies.h"
#include "engine/ui/WindowRunView.h"
#include "platform/ui/WorkArea.h"
#include "tools/ui/DialogTemplate.h"

using velmora::ControlKind;

namespace {

// Gives null when the id is missing or is not a text control.
wxTextCtrl* Edit(wxWindow* window, int id) { return dynamic_cast<wxTextCtrl*>(window->FindWindow(id)); }

// The failure brings its own text, caption and icon kind, which MessageIconStyle turns into a wx
// style flag.
void ShowFailure(wxWindow* owner, const velmora::ValidationFailure& failure)
{
    wxMessageBox(failure.message, failure.caption, wxOK | velmora::MessageIconStyle(failure.icon), owner);
}

}  // namespace

// ------------------------------------------------------------------ shared part

CToolOptionsDlg::CToolOptionsDlg(wxWindow* parent, velmora::ToolKind kind, const PasswordIds& ids)
    : wxDialog(parent, wxID_ANY, velmora::GetToolTexts(kind).optionsCaption), kind_(kind), ids_(ids),
      body_(new wxScrolledWindow(this, wxID_ANY))
{
}

// The order matters. Spins are widened and Ok/Cancel shifted while they are still children of the
// body; KeepButtonsInView then reparents the buttons, and it needs the final body width to measure
// their place from the right edge. Values are written only after all controls stand where they
// will stay.
void CToolOptionsDlg::Finish(const wxSize& dialogUnits)
{
    // The given size is the table's full extent in dialog units, button row included.
    body_->SetSize(velmora::DialogUnitsSize(body_, dialogUnits.x, dialogUnits.y));
    WidenSpinButtons();
    KeepButtonsInView();
    velmora::KeepInWorkArea(this, {body_});
    // The toolkit sends no event for an arrow that would leave a spin's range, so each
    // spin sits in the middle of a range it never leaves (its steps are refused): both
    // arrows always work, whatever the edit's number.
    for (wxWindow* child : body_->GetChildren()) {
        if (auto* spin = dynamic_cast<wxSpinButton*>(child)) {
            spin->SetRange(-100, 100);
            spin->SetValue(0);
        }
    }
    JoinFieldsToCaptionsAndSpins();
    // Runs after the spins get their ranges and after caption ties, so the first values appear in
    // finished controls.
    WriteControls();
    // Only these two radios change the password edits' enabling; the tool's radios are bound by
    // the tool dialogs.
    for (int radio : {ids_.enterIndividually, ids_.applyGiven})
        Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdatePasswordEnabling(); }, radio);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, ids_.ok);
    // SetDefault makes Ok the button that Enter presses when the focus is on no other button.
    if (auto* ok = dynamic_cast<wxButton*>(FindWindow(ids_.ok)))
        ok->SetDefault();
    // Enter outside the buttons does what "Ok" does, as in every dialog: what was typed
    // is checked and kept, never dropped without a word. Esc cancels like "Cancel".
    // Enter on a button presses that button.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Esc reverts the working options and cancels even when the focus is on a button.
        const int key = event.GetKeyCode();
        const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
        if (key == WXK_ESCAPE) {
            RevertWorking();
            Dismiss(wxID_CANCEL);
        } else if (enter && !dynamic_cast<wxButton*>(FindFocus())) {
            OnOk();
        } else {
            // Every other key, and Enter on a button, goes on to the toolkit.
            event.Skip();
        }
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        RevertWorking();
        Dismiss(wxID_CANCEL);
    }, ids_.cancel);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A modal run is left to the toolkit's default close handling; a modeless dialog goes
        // through Dismiss, so its closed callback runs.
        if (IsModal())
            event.Skip();
        else
            Dismiss(wxID_CANCEL);
    });
    CentreOnParent();
}

// Must run while Ok and Cancel are still children of the body: their positions are read in body
// coordinates before Reparent moves them onto the dialog itself.
void CToolOptionsDlg::KeepButtonsInView()
{
    // The buttons' row leaves the part that scrolls: on a screen too low for the whole
    // window, "Ok" and "Cancel" stay at its foot, and the rest scrolls above them.
    wxWindow* buttons[] = {FindWindow(ids_.ok), FindWindow(ids_.cancel)};
    const wxSize whole = body_->GetSize();
    // rowTop is the top of the higher button, or the body's foot if both sat lower.
    int rowTop = whole.y;
    for (wxWindow* button : buttons)
        rowTop = std::min(rowTop, button->GetPosition().y);
    struct Placed {
        wxWindow* button;
        wxPoint fromRowRight;  // from the row's top right corner
    };
    std::vector<Placed> placed;
    for (wxWindow* button : buttons) {
        // For example, with the body 437 px wide and Ok at x 268, Ok is stored 169 px from the
        // right; at a client width of 500 it is moved to x 331.
        placed.push_back({button, wxPoint(whole.x - button->GetPosition().x, button->GetPosition().y - rowTop)});
        button->Reparent(this);
    }
    // Example in dialog units: the merger's body is 118 high with its buttons at 98, so the row
    // keeps 20 and the scrolling part 98.
    const int rowHeight = whole.y - rowTop;
    // The body loses the row's height, so only what lies above the buttons scrolls.
    body_->SetMinSize(wxSize(whole.x, rowTop));
    body_->SetSize(whole.x, rowTop);
    // The client area starts at the full table size, so nothing is cut when the screen has room.
    SetClientSize(whole);
    Bind(wxEVT_SIZE, [this, placed, rowHeight](wxSizeEvent& event) {
        event.Skip();
        const wxSize client = GetClientSize();
        // On a very low client area the body shrinks to zero height rather than a negative one.
        const int bodyHeight = std::max(0, client.y - rowHeight);
        body_->SetSize(0, 0, client.x, bodyHeight);
        for (const Placed& p : placed)
            p.button->Move(client.x - p.fromRowRight.x, bodyHeight + p.fromRowRight.y);
    });
}

// Relies on the body's children list following creation order, which is table order. In the
// splitter table the "from page:" radio names the from edit, the "to" label names the to edit, and
// the spins that follow step those edits.
void CToolOptionsDlg::JoinFieldsToCaptionsAndSpins()
{
    // Made in reading order: a field right after a caption or a radio button is named
    // by it, a spin button right after a field steps that field.
    const wxWindowList& made = body_->GetChildren();
    wxWindow* before = nullptr;
    for (wxWindow* child : made) {
        const bool field = dynamic_cast<wxTextCtrl*>(child) || dynamic_cast<wxChoice*>(child);
        if (field && (dynamic_cast<wxRadioButton*>(before) || dynamic_cast<wxStaticText*>(before)))
            velmora::access::TieCaptionAlso(before, child);
        // Any text control just before a spin is joined, whether or not its caption was tied.
        auto* number = dynamic_cast<wxTextCtrl*>(before);
        if (auto* spin = dynamic_cast<wxSpinButton*>(child); spin && number)
            JoinSpinButtonToField(spin, number);
        before = child;
    }
}

// Widens each spin to its best width, shifting the controls to its right along, and then makes the
// body and the groups wide enough for whatever now sticks out.
void CToolOptionsDlg::WidenSpinButtons()
{
    // The toolkit draws a spin button's arrows side by side: narrower than that, one
    // of them is cut off.
    for (wxWindow* spin : body_->GetChildren()) {
        if (!dynamic_cast<wxSpinButton*>(spin))
            continue;
        const wxRect before = spin->GetRect();
        // For example, a spin 17 px wide whose best width is 22 gets extra = 5, and the "to" label
        // beside it moves 5 px right.
        const int extra = spin->GetBestSize().x - before.width;
        if (extra <= 0)
            continue;
        spin->SetSize(before.width + extra, -1);
        for (wxWindow* other : body_->GetChildren()) {
            const wxRect rect = other->GetRect();
            // Rows overlap when the vertical spans cross; the rectangle from before the widening
            // is used.
            const bool sameRow = rect.GetTop() < before.GetBottom() && rect.GetBottom() > before.GetTop();
            // Group frames are never moved; they are widened later if needed.
            if (other != spin && sameRow && rect.x >= before.GetRight() && !dynamic_cast<wxStaticBox*>(other))
                other->Move(rect.x + extra, rect.y);
        }
    }
    const int margin = body_->ConvertDialogToPixels(wxSize(5, 0)).x;
    // The room a group's border keeps right of what stands in the group.
    const int inside = body_->ConvertDialogToPixels(wxSize(6, 0)).x;
    const int width = body_->GetSize().x;
    int grown = 0;
    for (wxWindow* child : body_->GetChildren()) {
        if (dynamic_cast<wxStaticBox*>(child))
            continue;
        const wxRect rect = child->GetRect();
        // grown is the most any control reaches past the body width less a 5-unit margin, or past
        // its group's right edge less 6 units; only the control's top-left corner decides which
        // group holds it.
        grown = std::max(grown, rect.GetRight() + 1 + margin - width);
        for (wxWindow* group : body_->GetChildren())
            if (dynamic_cast<wxStaticBox*>(group) && group->GetRect().Contains(rect.GetTopLeft()))
                grown = std::max(grown, rect.GetRight() + inside - group->GetRect().GetRight());
    }
    if (grown <= 0)
        return;
    // Groups reaching the right edge grow with the dialog; "Ok" and "Cancel" keep
    // their place at its right.
    for (wxWindow* child : body_->GetChildren()) {
        // Ok and Cancel move right by the same amount, so their gap from the edge stays the same.
        const wxRect rect = child->GetRect();
        if (child->GetId() == ids_.ok || child->GetId() == ids_.cancel)
            child->Move(rect.x + grown, rect.y);
        else if (dynamic_cast<wxStaticBox*>(child) && rect.GetRight() + 1 + 2 * margin >= width)
            child->SetSize(rect.width + grown, -1);
    }
    // The body keeps its height; KeepButtonsInView later reads this wider size.
    body_->SetSize(width + grown, body_->GetSize().y);
}

// The callback is stored to be run once when the dialog is dismissed; Raise brings an already
// shown dialog to the front.
void CToolOptionsDlg::ShowModeless(std::function<void()> closed)
{
    closed_ = std::move(closed);
    Show();
    Raise();
}

// Modal runs end with the result and return to the caller's ShowModal; a modeless dialog is
// destroyed here, so nothing may use it after this call.
void CToolOptionsDlg::Dismiss(int result)
{
    if (IsModal()) {
        EndModal(result);
        return;
    }
    Hide();
    // The callback is moved out and the member cleared before the call, so it runs at most once
    // even if it leads back into Dismiss.
    if (auto closed = std::move(closed_)) {
        closed_ = nullptr;
        closed();
    }
    Destroy();
}

// False when the id is missing or names no radio button.
bool CToolOptionsDlg::IsChecked(int radioId) const
{
    auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(radioId));
    return radio && radio->GetValue();
}

// Checking one radio of a wxRB_GROUP group clears the others; setting the value emits no radio
// event, so enabling is updated separately.
void CToolOptionsDlg::Check(int radioId)
{
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(radioId)))
        radio->SetValue(true);
}

// Ids not found in the dialog are skipped.
void CToolOptionsDlg::EnableControls(std::initializer_list<int> controlIds, bool enable)
{
    for (int id : controlIds) {
        if (wxWindow* control = FindWindow(id))
            control->Enable(enable);
    }
}

// On a bad number it warns under the tool's caption, moves the focus to the edit and returns
// false, leaving *value as it was.
bool CToolOptionsDlg::ReadPageNumber(int editId, int* value)
{
    std::optional<int> number = velmora::ParsePageNumber(Edit(this, editId)->GetValue());
    if (!number) {
        wxMessageBox(velmora::tooltexts::kBadPageNumber, velmora::GetToolTexts(kind_).optionsCaption,
                     wxOK | wxICON_WARNING, this);
        Edit(this, editId)->SetFocus();
        return false;
    }
    *value = *number;
    return true;
}

// ChangeValue sets the text without sending a text-changed event.
void CToolOptionsDlg::WriteNumber(int editId, int value) { Edit(this, editId)->ChangeValue(wxString::Format("%d", value)); }

// Bind by id needs no window yet, so this can be called before the controls are built.
void CToolOptionsDlg::BindSpin(int spinId, int editId)
{
    // The edit's number is parsed and stepped with SpinStep; a bad number shows the warning and
    // leaves the edit unchanged.
    auto step = [this, editId](int delta) {
        int value = 0;
        if (ReadPageNumber(editId, &value))
            WriteNumber(editId, velmora::SpinStep(value, delta));
    };
    // The arrows only step the edit's number: the spin's own position is never moved
    // (see Finish).
    Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& event) {
        // The up arrow passes -1 and the down arrow 1; the veto keeps the spin at its middle
        // position.
        step(-1);
        event.Veto();
    }, spinId);
    Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& event) {
        step(1);
        event.Veto();
    }, spinId);
}

// Tool controls are read first; if one fails, the password fields are not read.
bool CToolOptionsDlg::ReadControls()
{
    if (!ReadToolControls())
        return false;
    velmora::PasswordOptions& password = WorkingPassword();
    // mode 1 means "apply the given password", mode 0 means "enter passwords one by one".
    password.mode = IsChecked(ids_.applyGiven) ? 1 : 0;
    password.password = Edit(this, ids_.password)->GetValue();
    password.confirmation = Edit(this, ids_.confirmation)->GetValue();
    return true;
}

// Fills every control from the working options, tool part first; ChangeValue and radio SetValue
// emit no events.
void CToolOptionsDlg::WriteControls()
{
    WriteToolControls();
    const velmora::PasswordOptions& password = WorkingPassword();
    Check(password.mode == 1 ? ids_.applyGiven : ids_.enterIndividually);
    Edit(this, ids_.password)->ChangeValue(password.password);
    Edit(this, ids_.confirmation)->ChangeValue(password.confirmation);
    // Enabling is set explicitly because writing the controls sends no radio events.
    UpdateToolEnabling();
    UpdatePasswordEnabling();
}

void CToolOptionsDlg::UpdatePasswordEnabling()
{
    EnableControls({ids_.password, ids_.confirmation}, IsChecked(ids_.applyGiven));
}

// A read failure has already shown its warning, and a commit failure is shown here; in both cases
// the dialog stays open with the focus where it was left.
void CToolOptionsDlg::OnOk()
{
    if (!ReadControls())
        return;
    // CheckResult is true when there is a failure to show.
    if (velmora::CheckResult failure = CommitWorking()) {
        ShowFailure(this, *failure);
        return;
    }
    Dismiss(wxID_OK);
}

// ------------------------------------------------------------------ merger

CPDFFileMergerOptionsDlg::CPDFFileMergerOptionsDlg(wxWindow* parent, velmora::ToolKind kind,
                                                   velmora::OptionsState<velmora::MergerOptions>& state)
    : CStatefulOptionsDlg(state, parent, kind, kPasswordIds)
{
    // Password section only. Positions are in dialog units relative to the body, and table order
    // is the tab order and the order JoinFieldsToCaptionsAndSpins depends on.
    velmora::BuildControls(GetBody(), {
        {ControlKind::kGroup, -1, "Secured PDF Loading Mode", 5, 7, 281, 84},
        {ControlKind::kRadioFirst, kPasswordIds.enterIndividually,
         velmora::GetToolTexts(kind_).enterPasswordsText, 14, 22, 262, 10},
        {ControlKind::kRadio, kPasswordIds.applyGiven,
         velmora::GetToolTexts(kind_).applyPasswordText, 14, 38, 262, 10},
        {ControlKind::kLabel, -1, "Password:", 30, 56, 37, 8},
        {ControlKind::kPasswordEdit, kPasswordIds.password, "", 71, 53, 194, 12},
        {ControlKind::kLabel, -1, "Confirm:", 30, 72, 33, 8},
        {ControlKind::kPasswordEdit, kPasswordIds.confirmation, "", 71, 70, 194, 12},
        {ControlKind::kButton, kPasswordIds.ok, "&Ok", 179, 98, 50, 14},
        {ControlKind::kButton, kPasswordIds.cancel, "&Cancel", 236, 98, 50, 14},
    });
    // 118 is the button row's foot at 98 + 14 plus a 6-unit margin.
    Finish(wxSize(291, 118));
}

// ------------------------------------------------------------------ splitter

CPDFFileSplitterOptionsDlg::CPDFFileSplitterOptionsDlg(wxWindow* parent,
                                                       velmora::OptionsState<velmora::SplitterOptions>& state)
    : CStatefulOptionsDlg(state, parent, velmora::ToolKind::kSplitter, kPasswordIds)
{
    velmora::BuildControls(GetBody(), {
        {ControlKind::kGroup, -1, "PDF File Splitting Ranges", 5, 7, 281, 52},
        {ControlKind::kRadioFirst, kSplitIds.everyPage,
         "Splitting source PDF file from the first page to the last page", 14, 23, 199, 10},
        {ControlKind::kRadio, kSplitIds.pageRange, "Splitting source PDF file from page:", 14, 40, 126, 10},
        {ControlKind::kNumberEdit, kSplitIds.from, "", 152, 39, 34, 12},
        {ControlKind::kSpin, kSplitIds.fromSpin, "", 187, 39, 11, 12},
        {ControlKind::kLabel, -1, "to", 202, 41, 8, 8},
        {ControlKind::kNumberEdit, kSplitIds.to, "", 213, 39, 34, 12},
        {ControlKind::kSpin, kSplitIds.toSpin, "", 248, 39, 11, 12},
        {ControlKind::kGroup, kSplitIds.modeGroup, "PDF File Splitting Mode", 5, 64, 281, 52},
        {ControlKind::kRadioFirst, kSplitIds.byParts, "Splitting source PDF file to", 14, 81, 127, 10},
        {ControlKind::kNumberEdit, kSplitIds.parts, "", 152, 79, 34, 12},
        {ControlKind::kSpin, kSplitIds.partsSpin, "", 187, 79, 11, 12},
        {ControlKind::kLabel, -1, "parts", 202, 81, 21, 8},
        {ControlKind::kRadio, kSplitIds.byPages, "Splitting source PDF file to parts with", 14, 98, 129, 10},
        {ControlKind::kNumberEdit, kSplitIds.pagesPerPart, "", 152, 97, 34, 12},
        {ControlKind::kSpin, kSplitIds.pagesPerPartSpin, "", 187, 97, 11, 12},
        {ControlKind::kLabel, -1, "pages in each part", 202, 99, 73, 8},
        {ControlKind::kGroup, -1, "Secured PDF Loading Mode", 5, 122, 281, 84},
        {ControlKind::kRadioFirst, kPasswordIds.enterIndividually,
         velmora::GetToolTexts(kind_).enterPasswordsText, 14, 138, 262, 10},
        {ControlKind::kRadio, kPasswordIds.applyGiven,
         velmora::GetToolTexts(kind_).applyPasswordText, 14, 154, 262, 10},
        {ControlKind::kLabel, -1, "Password:", 30, 172, 37, 8},
        {ControlKind::kPasswordEdit, kPasswordIds.password, "", 71, 169, 194, 12},
        {ControlKind::kLabel, -1, "Confirm:", 30, 188, 33, 8},
        {ControlKind::kPasswordEdit, kPasswordIds.confirmation, "", 71, 186, 194, 12},
        {ControlKind::kButton, kPasswordIds.ok, "&Ok", 179, 213, 50, 14},
        {ControlKind::kButton, kPasswordIds.cancel, "&Cancel", 236, 213, 50, 14},
    });
    const SplitIds& c = kSplitIds;
    // Each spin is bound to the number edit right before it in the table.
    BindSpin(c.partsSpin, c.parts);
    BindSpin(c.pagesPerPartSpin, c.pagesPerPart);
    BindSpin(c.fromSpin, c.from);
    BindSpin(c.toSpin, c.to);
    // Both radio groups, range and mode, change which number edits are enabled.
    for (int radio : {c.everyPage, c.pageRange, c.byParts, c.byPages})
        Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateToolEnabling(); }, radio);
    Finish(wxSize(291, 233));
}

// All four numbers are read even when their edits are disabled, so a bad number in a disabled edit
// also stops Ok. They are stored into the working options as they are read, so those read before a
// bad one are already changed.
bool CPDFFileSplitterOptionsDlg::ReadToolControls()
{
    velmora::SplitterOptions& working = state_.Working();
    if (!ReadPageNumber(kSplitIds.parts, &working.partCount) ||
        !ReadPageNumber(kSplitIds.pagesPerPart, &working.pagesPerPart) ||
        !ReadPageNumber(kSplitIds.from, &working.fromPage) || !ReadPageNumber(kSplitIds.to, &working.toPage))
        return false;
    // splitMode 1 means "pages per part" and 0 means "number of parts"; rangeMode 1 means "from/to
    // range" and 0 means "every page".
    working.splitMode = IsChecked(kSplitIds.byPages) ? 1 : 0;
    working.rangeMode = IsChecked(kSplitIds.pageRange) ? 1 : 0;
    return true;
}

void CPDFFileSplitterOptionsDlg::WriteToolControls()
{
    const velmora::SplitterOptions& working = state_.Working();
    Check(working.splitMode == 1 ? kSplitIds.byPages : kSplitIds.byParts);
    Check(working.rangeMode == 1 ? kSplitIds.pageRange : kSplitIds.everyPage);
    WriteNumber(kSplitIds.parts, working.partCount);
    WriteNumber(kSplitIds.pagesPerPart, working.pagesPerPart);
    WriteNumber(kSplitIds.from, working.fromPage);
    WriteNumber(kSplitIds.to, working.toPage);
}

// The parts edit and the pages-per-part edit are never enabled together; the from/to pair follows
// the range radio alone.
void CPDFFileSplitterOptionsDlg::UpdateToolEnabling()
{
    const bool byPages = IsChecked(kSplitIds.byPages);
    EnableControls({kSplitIds.parts, kSplitIds.partsSpin}, !byPages);
    EnableControls({kSplitIds.pagesPerPart, kSplitIds.pagesPerPartSpin}, byPages);
    EnableControls({kSplitIds.from, kSplitIds.to, kSplitIds.fromSpin, kSplitIds.toSpin},
                   IsChecked(kSplitIds.pageRange));
}

// ------------------------------------------------------------------ extractor and remover

CPageSelectionOptionsDlg::CPageSelectionOptionsDlg(wxWindow* parent, velmora::ToolKind kind,
                                                   const PasswordIds& passwordIds, const SelectionIds& selectionIds)
    : CToolOptionsDlg(parent, kind, passwordIds), selection_(selectionIds)
{
    // Bound by id before the derived constructor builds the controls.
    for (int radio : {selection_.rangeRadio, selection_.presetRadio, selection_.listRadio})
        Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateToolEnabling(); }, radio);
    BindSpin(selection_.fromSpin, selection_.from);
    BindSpin(selection_.toSpin, selection_.to);
}

// rangeMode comes out as 2 for the list, 1 for the preset and 0 for the from/to range; the from/to
// numbers are read first, so a bad number stops the read whatever radio is checked.
bool CPageSelectionOptionsDlg::ReadSelection(int* rangeMode, int* presetIndex, int* from, int* to, wxString* list)
{
    if (!ReadPageNumber(selection_.from, from) || !ReadPageNumber(selection_.to, to))
        return false;
    *rangeMode = IsChecked(selection_.listRadio) ? 2 : (IsChecked(selection_.presetRadio) ? 1 : 0);
    *presetIndex = dynamic_cast<wxChoice*>(FindWindow(selection_.preset))->GetSelection();
    *list = Edit(this, selection_.list)->GetValue();
    return true;
}

// rangeMode is clamped to 0..2, so a stored 5 checks the list radio and -1 checks the range radio.
void CPageSelectionOptionsDlg::WriteSelection(int rangeMode, int presetIndex, int from, int to, const wxString& list)
{
    const int radios[] = {selection_.rangeRadio, selection_.presetRadio, selection_.listRadio};
    Check(radios[std::clamp(rangeMode, 0, 2)]);
    // The preset index is passed to the choice as stored.
    dynamic_cast<wxChoice*>(FindWindow(selection_.preset))->SetSelection(presetIndex);
    WriteNumber(selection_.from, from);
    WriteNumber(selection_.to, to);
    Edit(this, selection_.list)->ChangeValue(list);
}

// Exactly one of the three inputs is enabled: the one whose radio is checked.
void CPageSelectionOptionsDlg::UpdateToolEnabling()
{
    EnableControls({selection_.from, selection_.to, selection_.fromSpin, selection_.toSpin},
                   IsChecked(selection_.rangeRadio));
    EnableControls({selection_.preset}, IsChecked(selection_.presetRadio));
    EnableControls({selection_.list}, IsChecked(selection_.listRadio));
}

CPDFPageExtractorOptionsDlg::CPDFPageExtractorOptionsDlg(wxWindow* parent,
                                                         velmora::OptionsState<velmora::ExtractorOptions>& state)
    : CPageSelectionOptionsDlgFor(state, parent, velmora::ToolKind::kExtractor,
                                  kPasswordIds, kSelectionIds)
{
    // The choice's 85-unit height is not used by BuildControls; the two labels under the list edit
    // are fixed texts, so each takes the width its text needs.
    velmora::BuildControls(GetBody(), {
        {ControlKind::kGroup, kSelectionIds.group, "PDF Page Extracting Ranges", 5, 7, 281, 83},
        {ControlKind::kRadioFirst, kSelectionIds.rangeRadio, "Extract pages from:", 14, 20, 87, 10},
        {ControlKind::kNumberEdit, kSelectionIds.from, "", 125, 19, 48, 12},
        {ControlKind::kSpin, kSelectionIds.fromSpin, "", 174, 19, 13, 12},
        {ControlKind::kLabel, -1, "to", 192, 21, 8, 8},
        {ControlKind::kNumberEdit, kSelectionIds.to, "", 205, 19, 48, 12},
        {ControlKind::kSpin, kSelectionIds.toSpin, "", 254, 19, 13, 12},
        {ControlKind::kRadio, kSelectionIds.presetRadio, "Extract page range:", 14, 36, 87, 10},
        {ControlKind::kChoice, kSelectionIds.preset,
         "Extract all pages\nOnly extract the first page\nOnly extract the last page\nExtract odd pages\nExtract even pages",
         125, 35, 140, 85},
        {ControlKind::kRadio, kSelectionIds.listRadio, "Extract page number:", 14, 53, 91, 10},
        {ControlKind::kPageRangeEdit, kSelectionIds.list, "", 125, 52, 140, 12},
        {ControlKind::kLabel, -1, "(Enter page numbers you want to extract here, separate with comma,  ", 24, 67, 242, 8},
        {ControlKind::kLabel, -1, "such as: 1, 3, 6-20, 8-2, -18, 6-)", 26, 77, 242, 8},
        {ControlKind::kGroup, ids::tools::options::kExtractModeGroup, "PDF Page Extracting Mode", 5, 95, 281, 46},
        {ControlKind::kRadioFirst, ids::tools::options::kExtractOnePagePerFile,
         "Extract one PDF page and build to one PDF file (\"1 PDF page = 1 PDF File\")", 14, 109, 263, 10},
        {ControlKind::kRadio, ids::tools::options::kExtractAllPagesInOneFile,
         "Extract all PDF pages and build to one PDF file (\"All PDF pages = 1 PDF File\")", 14, 125, 263, 10},
        {ControlKind::kGroup, -1, "Secured PDF Loading Mode", 5, 146, 281, 84},
        {ControlKind::kRadioFirst, kPasswordIds.enterIndividually,
         velmora::GetToolTexts(kind_).enterPasswordsText, 14, 162, 262, 10},
        {ControlKind::kRadio, kPasswordIds.applyGiven,
         velmora::GetToolTexts(kind_).applyPasswordText, 14, 178, 262, 10},
        {ControlKind::kLabel, -1, "Password:", 30, 196, 37, 8},
        {ControlKind::kPasswordEdit, kPasswordIds.password, "", 71, 193, 194, 12},
        {ControlKind::kLabel, -1, "Confirm:", 30, 212, 33, 8},
        {ControlKind::kPasswordEdit, kPasswordIds.confirmation, "", 71, 210, 194, 12},
        {ControlKind::kButton, kPasswordIds.ok, "&Ok", 179, 235, 50, 14},
        {ControlKind::kButton, kPasswordIds.cancel, "&Cancel", 236, 235, 50, 14},
    });
    // 255 is the button row's foot at 235 + 14 plus 6 units.
    Finish(wxSize(291, 255));
}

bool CPDFPageExtractorOptionsDlg::ReadToolControls()
{
    if (!CPageSelectionOptionsDlgFor::ReadToolControls())
        return false;
    // extractMode 0 means one page per file, 1 means all pages in one file.
    state_.Working().extractMode = IsChecked(ids::tools::options::kExtractOnePagePerFile) ? 0 : 1;
    return true;
}

// The selection part is written first, then the mode radio.
void CPDFPageExtractorOptionsDlg::WriteToolControls()
{
    CPageSelectionOptionsDlgFor::WriteToolControls();
    Check(state_.Working().extractMode == 0 ? ids::tools::options::kExtractOnePagePerFile
                                          : ids::tools::options::kExtractAllPagesInOneFile);
}

CPDFPageRemoverOptionsDlg::CPDFPageRemoverOptionsDlg(wxWindow* parent,
                                                     velmora::OptionsState<velmora::RemoverOptions>& state)
    : CPageSelectionOptionsDlgFor(state, parent, velmora::ToolKind::kRemover,
                                  kPasswordIds, kSelectionIds)
{
    // Same layout as the extractor without the mode group; the remover's preset list has one item
    // fewer.
    velmora::BuildControls(GetBody(), {
        {ControlKind::kGroup, kSelectionIds.group, "PDF Page Removing Ranges", 5, 7, 281, 83},
        {ControlKind::kRadioFirst, kSelectionIds.rangeRadio, "Remove pages from:", 14, 20, 87, 10},
        {ControlKind::kNumberEdit, kSelectionIds.from, "", 126, 19, 49, 12},
        {ControlKind::kSpin, kSelectionIds.fromSpin, "", 176, 19, 13, 12},
        {ControlKind::kLabel, -1, "to", 192, 21, 8, 8},
        {ControlKind::kNumberEdit, kSelectionIds.to, "", 204, 19, 49, 12},
        {ControlKind::kSpin, kSelectionIds.toSpin, "", 254, 19, 13, 12},
        {ControlKind::kRadio, kSelectionIds.presetRadio, "Remove page range:", 14, 36, 87, 10},
        {ControlKind::kChoice, kSelectionIds.preset,
         "Only remove the first page\nOnly remove the last page\nRemove odd pages\nRemove even pages", 126, 35, 139,
         85},
        {ControlKind::kRadio, kSelectionIds.listRadio, "Remove page number:", 14, 53, 91, 10},
        {ControlKind::kPageRangeEdit, kSelectionIds.list, "", 126, 52, 139, 12},
        {ControlKind::kLabel, -1, "(Enter page numbers you want to remove here, separate with comma,  ", 24, 67, 260, 8},
        {ControlKind::kLabel, -1, "such as: 1, 3, 6-20, 8-2, -18, 6-)", 26, 77, 259, 8},
        {ControlKind::kGroup, -1, "Secured PDF Loading Mode", 5, 98, 281, 84},
        {ControlKind::kRadioFirst, kPasswordIds.enterIndividually,
         velmora::GetToolTexts(kind_).enterPasswordsText, 14, 114, 265, 10},
        {ControlKind::kRadio, kPasswordIds.applyGiven,
         velmora::GetToolTexts(kind_).applyPasswordText, 14, 130, 265, 10},
        {ControlKind::kLabel, -1, "Password:", 30, 148, 37, 8},
        {ControlKind::kPasswordEdit, kPasswordIds.password, "", 71, 145, 194, 12},
        {ControlKind::kLabel, -1, "Confirm:", 30, 164, 33, 8},
        {ControlKind::kPasswordEdit, kPasswordIds.confirmation, "", 71, 162, 194, 12},
        {ControlKind::kButton, kPasswordIds.ok, "&Ok", 179, 187, 50, 14},
        {ControlKind::kButton, kPasswordIds.cancel, "&Cancel", 236, 187, 50, 14},
    });
    // 207 is the button row's foot at 187 + 14 plus 6 units.
    Finish(wxSize(291, 207));
}
