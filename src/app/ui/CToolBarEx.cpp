/*
 * Builds AUI toolbars whose buttons come from a definition's pool of records: CImageToolBar keeps
 * the normal, hot and disabled images per strip cell, and CToolBarEx keeps the ordered list of
 * shown commands. Init must run first so the images exist before ReloadButtons clears the bar and
 * adds a tool for each command (a separator for 0). Text options, checked states and the command
 * list survive each reload, and the profile saves and restores them. Buttons that do not fit are
 * offered in a chevron menu whose choices are replayed as tool events.
 */
#include "app/ui/CToolBarEx.h"

#include <algorithm>

#include <wx/aui/framemanager.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/menu.h>

#include "app/ToolbarState.h"
#include "app/ui/CCustomizeDialog.h"
#include "platform/Profile.h"

using velmora::ButtonKind;
using velmora::ToolBarButtonRecord;

// ------------------------------------------------------------------ images

CImageToolBar::CImageToolBar(wxWindow* parent, int id, long style)
    : wxAuiToolBar(parent, id, wxDefaultPosition, wxDefaultSize, style),
      keys_(std::make_unique<velmora::ToolBarKeyboard>(this)),
      // A button shown without text is named by its command's text, as its tooltip.
      access_(std::make_unique<velmora::access::ToolBarAccess>(this, keys_.get(), wxString(), [](int command) {
          // The tooltip and accessible name come from the command's text.
          return velmora::ButtonText(command);
      }))
{
    // Each keyboard focus move inside the toolbar is passed on to the accessibility helper.
    keys_->SetFocusMoved([this] { access_->FocusMoved(); });
}

namespace {
// The cells of a strip in one look, at 16 and at 32 pixels.
std::vector<wxBitmapBundle> Looks(const wxBitmap& strip, const wxBitmap& doubleStrip)
{
    const std::vector<wxBitmap> cells = velmora::SplitStrip(strip);
    const std::vector<wxBitmap> doubleCells = velmora::SplitStrip(doubleStrip, 2);
    std::vector<wxBitmapBundle> looks;
    // Pairs the 16- and 32-pixel cells by index; the shorter strip sets how many looks there are.
    for (std::size_t i = 0; i < cells.size() && i < doubleCells.size(); ++i)
        looks.push_back(wxBitmapBundle::FromBitmaps(cells[i], doubleCells[i]));
    return looks;
}

wxBitmapBundle At(const std::vector<wxBitmapBundle>& list, int index)
{
    // An index outside the list yields an empty bundle, not an error.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : wxBitmapBundle();
}
}  // namespace

void CImageToolBar::SetImages(velmora::ToolbarStrip strip, const wxColour& ink)
{
    const wxBitmap single = velmora::DrawToolbarStrip(strip, ink);
    // The doubled strip supplies the 32-pixel cells that Looks pairs with the single ones.
    const wxBitmap doubled = velmora::DrawToolbarStrip(strip, ink, 2);
    normal_ = Looks(single, doubled);
    disabled_ = Looks(velmora::MakeDisabledStrip(single), velmora::MakeDisabledStrip(doubled));
    hot_ = Looks(velmora::MakeHotStrip(single), velmora::MakeHotStrip(doubled));
    // The tool bitmap size stays at the single size; the bundles supply the larger cells where
    // needed.
    SetToolBitmapSize(wxSize(velmora::kToolImageSize, velmora::kToolImageSize));
}

wxBitmapBundle CImageToolBar::GetImage(int index) const { return At(normal_, index); }
wxBitmapBundle CImageToolBar::GetHotImage(int index) const { return At(hot_, index); }
wxBitmapBundle CImageToolBar::GetDisabledImage(int index) const { return At(disabled_, index); }

// ------------------------------------------------------------------ toolbar

CToolBarEx::CToolBarEx(wxWindow* parent, const velmora::ToolbarDefinition& definition, velmora::ToolbarStrip strip)
    : CImageToolBar(parent, definition.controlId, wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_OVERFLOW | wxAUI_TB_HORZ_TEXT),
      definition_(definition), strip_(strip)
{
    Bind(wxEVT_AUITOOLBAR_OVERFLOW_CLICK, &CToolBarEx::OnChevron, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Customize(); }, velmora::kCustomizeCommand);
    Bind(wxEVT_TOOL, [this](wxCommandEvent& event) {
        // The toggled state of a check button is recorded so a reload or the chevron menu shows
        // it; Skip lets the command go on to its handler.
        if (FindRecord(event.GetId()) && FindRecord(event.GetId())->kind == ButtonKind::Check)
            checked_[event.GetId()] = GetToolToggled(event.GetId());
        event.Skip();
    });
}

void CToolBarEx::Init()
{
    // The ink is worked out from the bar's own colours, so the images must be drawn once the
    // window exists.
    SetImages(strip_, velmora::ToolbarInk(GetBackgroundColour(), GetForegroundColour()));
    SetButtons(definition_.buttons, velmora::kSelectiveTextOnRight);
}

void CToolBarEx::SetButtons(const std::vector<ToolBarButtonRecord>& records, int defaultTextOption)
{
    // The pool holds every record the Customize dialog can offer; only those shown by default go
    // on the bar.
    pool_ = records;
    current_.clear();
    for (const ToolBarButtonRecord& record : pool_)
        if (record.shownByDefault)
            current_.push_back(record.command);
    defaultTextOption_ = defaultTextOption;
    // Reloads at once, so the new buttons show.
    SetTextOptions(defaultTextOption, true);
}

void CToolBarEx::SetTextOptions(int option, bool updateLayout)
{
    textOption_ = option;
    // wxAUI_TB_HORZ_TEXT combines the text flag and the horizontal layout flag, so clearing both
    // drops any earlier text style; kNoTextLabels leaves neither set.
    long style = GetWindowStyleFlag() & ~(wxAUI_TB_TEXT | wxAUI_TB_HORZ_LAYOUT);
    if (option == velmora::kShowTextLabels)
        style |= wxAUI_TB_TEXT;
    else if (option == velmora::kSelectiveTextOnRight)
        style |= wxAUI_TB_HORZ_TEXT;
    SetWindowStyleFlag(style);
    if (updateLayout) {
        // Rebuilding is needed because each label and tooltip is decided per button while it is
        // added.
        ReloadButtons();
        UpdateSize();
    }
}

bool CToolBarEx::HasButtonText(int command) const
{
    const auto& ids = definition_.commandsWithText;
    return std::find(ids.begin(), ids.end(), command) != ids.end();
}

bool CToolBarEx::HasButtonTip(int command) const
{
    // Labels under every button make tooltips redundant, no labels means every button has one, and
    // the selective option gives tooltips only to buttons without text.
    switch (textOption_) {
    case velmora::kShowTextLabels: return false;
    case velmora::kNoTextLabels: return true;
    default: return !HasButtonText(command);
    }
}

const ToolBarButtonRecord* CToolBarEx::FindRecord(int command) const
{
    auto it = std::find_if(pool_.begin(), pool_.end(),
                           [command](const ToolBarButtonRecord& r) { return r.command == command && command != 0; });
    return it == pool_.end() ? nullptr : &*it;
}

void CToolBarEx::SetCurrentCommands(const std::vector<int>& commands)
{
    current_.clear();
    for (int command : commands)
        if (command == 0 || FindRecord(command))
            current_.push_back(command);
    ReloadButtons();
    UpdateSize();
}

void CToolBarEx::ResetToDefault()
{
    current_.clear();
    for (const ToolBarButtonRecord& record : pool_)
        if (record.shownByDefault)
            current_.push_back(record.command);
    // Also restores the default text option and reloads.
    SetTextOptions(defaultTextOption_, true);
}

void CToolBarEx::CheckButton(int command, bool checked)
{
    // The state is kept even when the button is not on the bar, so a later reload shows it
    // checked.
    checked_[command] = checked;
    if (FindTool(command)) {
        ToggleTool(command, checked);
        Refresh();
    }
}

bool CToolBarEx::IsButtonChecked(int command) const
{
    auto it = checked_.find(command);
    return it != checked_.end() && it->second;
}

void CToolBarEx::ReloadButtons()
{
    // All tools are cleared and added again in the order of current_.
    Clear();
    for (int command : current_) {
        const ToolBarButtonRecord* record = FindRecord(command);
        if (!record) {
            AddSeparator();
            continue;
        }
        const wxString text = GetButtonText(command);
        const bool labelled = textOption_ == velmora::kShowTextLabels ||
                              (textOption_ == velmora::kSelectiveTextOnRight && HasButtonText(command));
        const wxItemKind kind = record->kind == ButtonKind::Check ? wxITEM_CHECK : wxITEM_NORMAL;
        // The prompt is set for every button, tooltip or not, so the status text still names the
        // command.
        wxAuiToolBarItem* item = AddTool(command, labelled ? text : wxString(), GetImage(record->image),
                                         GetDisabledImage(record->image), kind,
                                         HasButtonTip(command) ? GetButtonTip(command) : wxString(), velmora::ButtonPrompt(command),
                                         nullptr);
        if (item) {
            item->SetHoverBitmap(GetHotImage(record->image));
            if (textOption_ == velmora::kShowTextLabels)
                FitLabelledButton(item, kMaxLabelledButtonWidth);
        }
        // Both arrow kinds get the drop-down arrow; they differ only in the chevron menu.
        if (record->kind == ButtonKind::DropDown || record->kind == ButtonKind::WholeDropDown)
            SetToolDropDown(command, true);
        if (kind == wxITEM_CHECK)
            ToggleTool(command, IsButtonChecked(command));
    }
    // Realize is needed for the added tools to be laid out and drawn.
    Realize();
}

void CToolBarEx::FitLabelledButton(wxAuiToolBarItem* item, int maxWidth)
{
    // Labels under the icons widen their buttons; a label too long for the width is
    // cut short with an ellipsis (its tooltip is not shown under this option, but the
    // status prompt still names the command).
    wxClientDC dc(this);
    wxAuiToolBarArt* art = GetArtProvider();
    dc.SetFont(art->GetFont());
    // The button's width with the art provider's font, plus padding on both sides.
    auto width = [&]() { return art->GetToolSize(dc, this, *item).x + 2 * GetToolBorderPadding(); };
    const wxString full = item->GetLabel();
    // Each try shortens the full label by 2 more pixels of text: a 90-pixel label is tried at 90,
    // 88, 86 and so on until the button fits or no text is left.
    for (int textWidth = dc.GetTextExtent(full).x; width() > maxWidth && textWidth > 0; textWidth -= 2)
        item->SetLabel(wxControl::Ellipsize(full, dc, wxELLIPSIZE_END, textWidth));
}

void CToolBarEx::UpdateSize()
{
    wxAuiManager* manager = wxAuiManager::GetManager(this);
    // A toolbar not yet added to a manager has no pane to resize.
    if (!manager)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(this);
    if (!pane.IsOk())
        return;
    // Both sizes follow the bar's best size, so the pane never squeezes its buttons.
    pane.BestSize(GetBestSize()).MinSize(GetBestSize());
    manager->Update();
}

void CToolBarEx::SaveState(velmora::Profile& profile) const
{
    velmora::ToolbarLayout layout;
    layout.textOption = textOption_;
    layout.iconOption = GetIconOptions();
    layout.commands = current_;
    profile.WriteProfileBinary(GetStateName(), kStateValue, velmora::EncodeToolbarLayout(layout));
}

void CToolBarEx::RestoreState(const velmora::Profile& profile)
{
    std::vector<std::uint8_t> bytes;
    // A missing profile value leaves the bar as it is.
    if (!profile.GetProfileBinary(GetStateName(), kStateValue, &bytes))
        return;
    const auto layout = velmora::DecodeToolbarLayout(bytes);
    if (!layout)
        return;
    // A text option out of range falls back to the default.
    const bool knownOption = layout->textOption >= 0 && layout->textOption < velmora::kTextOptionCount;
    // No reload here; each branch below reloads once with the restored option.
    SetTextOptions(knownOption ? layout->textOption : defaultTextOption_, false);
    // An empty stored command list keeps the current buttons and only applies the text option.
    if (layout->commands.empty()) {
        ReloadButtons();
        UpdateSize();
        return;
    }
    SetCurrentCommands(layout->commands);
}

void CToolBarEx::OnChevron(wxAuiToolBarEvent&)
{
    std::unique_ptr<wxMenu> menu = BuildChevronMenu();
    const int command = GetPopupMenuSelectionFromUser(*menu, GetChevronRect().GetBottomLeft());
    if (command != wxID_NONE)
        RunChevronCommand(command);
}

std::unique_ptr<wxMenu> CToolBarEx::BuildChevronMenu()
{
    auto menu = std::make_unique<wxMenu>();
    for (int i = 0; i < static_cast<int>(GetToolCount()); ++i) {
        const wxAuiToolBarItem* item = FindToolByIndex(i);
        // Only tools that do not fit on the bar go into the menu.
        if (!item || GetToolFitsByIndex(i))
            continue;
        const int command = item->GetId();
        const ToolBarButtonRecord* record = FindRecord(command);
        if (!record)
            continue;  // a separator
        const wxString text = GetButtonText(command);
        if (record->kind == ButtonKind::Check) {
            menu->AppendCheckItem(command, text)->Check(IsButtonChecked(command));
            continue;
        }
        std::unique_ptr<wxMenu> dropDown;
        // Without a drop-down callback, or when it returns none, the arrow button becomes a plain
        // item.
        if ((record->kind == ButtonKind::DropDown || record->kind == ButtonKind::WholeDropDown) && dropDownMenus_)
            dropDown = dropDownMenus_(command);
        wxMenuItem* entry;
        if (dropDown) {
            // A button with an arrow beside it also runs its own command: it heads
            // its menu.
            if (record->kind == ButtonKind::DropDown) {
                dropDown->PrependSeparator();
                dropDown->Prepend(command, text);
            }
            // The submenu is handed over to the item, hence release.
            entry = new wxMenuItem(menu.get(), wxID_ANY, text, wxString(), wxITEM_NORMAL, dropDown.release());
        } else {
            entry = new wxMenuItem(menu.get(), command, text);
        }
        entry->SetBitmap(GetImage(record->image));
        menu->Append(entry);
    }
    // The separator goes in only when buttons precede Customize, which is always last.
    if (menu->GetMenuItemCount() > 0)
        menu->AppendSeparator();
    menu->Append(velmora::kCustomizeCommand, "&Customize...");
    return menu;
}

void CToolBarEx::RunChevronCommand(int command)
{
    const ToolBarButtonRecord* record = FindRecord(command);
    const bool check = record && record->kind == ButtonKind::Check && FindTool(command);
    if (check) {
        // The check button flips before the event is sent so the event carries the new state.
        ToggleTool(command, !GetToolToggled(command));
        Refresh();
    }
    wxCommandEvent click(wxEVT_TOOL, command);
    click.SetEventObject(this);
    if (check)
        click.SetInt(GetToolToggled(command) ? 1 : 0);
    // Processed at once, so the constructor's tool handler records the checked state as for a
    // click on the button.
    ProcessWindowEvent(click);
}

void CToolBarEx::Customize()
{
    CCustomizeDialog dialog(GetParent(), this);
    // The dialog is modal and works on this toolbar directly.
    dialog.ShowModal();
}
