/*
 * Builds the header and footer page as two areas with the same layout, each driven by its own
 * table of control ids (`AreaIds`). Handlers capture a bool `footer` and index `areas_` with it.
 * The type list decides the area's mode: index 0 is text, with the font, colour, size, effect and
 * render controls and a macro menu behind "...". Index 1 is image, with fit options and a file
 * chooser. The drop-down lists are exchanged through `AreaLists` on every exchange. The content
 * box, web link, font name and colour are read only in `ApplyDialogValues`, which saves the combo
 * histories only when the base apply succeeds.
 */
#include "settings/ui/CPDFSettingsPDFPageHeaderFooterPropertyPage.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/FontManager.h"
#include "controls/ui/CColorPicker.h"
#include "controls/ui/CFontNameCombo.h"
#include "controls/ui/CHistoryComboWithToolTip.h"
#include "controls/ui/RightAlignedMenu.h"
#include "controls/ui/access/ReaderName.h"
#include "resources/ids.h"
#include "settings/ui/ImageFileChoice.h"

using namespace velmora;

namespace {
using A = HeaderFooterArea;
// The drop-down lists of an area and the values they exchange by index.
struct AreaLists {
    // Builds the seven list bindings from one area's ids. A new one is made on each exchange
    // rather than stored.
    explicit AreaLists(const CPDFSettingsPDFPageHeaderFooterPropertyPage::AreaIds& id)
        : bindings{{id.type, "", &A::type},
                   {id.position, "", &A::position},
                   {id.fitMode, "", &A::fitMode},
                   {id.fitOptions, "", &A::imageFitOption},
                   {id.size, "", &A::textSize},
                   {id.effect, "", &A::textEffect},
                   {id.render, "", &A::renderMode}}
    {
    }
    // The array size must match the seven initializers above.
    ControlBinding<A> bindings[7];
};
// The menu labels, in the order of the macro indexes passed to `OnMacro`. The `&` marks each
// item's keyboard letter.
constexpr const char* kMacroItems[HeaderFooterSettings::kMacroCount] = {"Page &number", "Current &file name",
                                                                       "Build &date", "Build &time"};
}  // namespace

CPDFSettingsPDFPageHeaderFooterPropertyPage::CPDFSettingsPDFPageHeaderFooterPropertyPage(wxWindow* parent,
                                                                                         SettingsSheetHost& host,
                                                                                         HeaderFooterSettings& model)
    : SettingsPropertyPage(parent, host, model), model_(model)
{
    // `areas_[0]` is the header and `areas_[1]` the footer. The handlers index `areas_` with a
    // bool, so this order must hold.
    areas_[0].ids = &ids::settings::kHeaderControls;
    areas_[0].footer = false;
    areas_[1].ids = &ids::settings::kFooterControls;
    areas_[1].footer = true;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(BuildArea(areas_[0], "PDF Page Header Options", "header"), 0, wxEXPAND | wxALL, 5);
    top->Add(BuildArea(areas_[1], "PDF Page Footer Options", "footer"), 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

wxSizer* CPDFSettingsPDFPageHeaderFooterPropertyPage::BuildArea(Area& area, const wxString& label,
                                                                const wxString& noun)
{
    const AreaIds& id = *area.ids;
    auto* group = Group(label);
    wxWindow* box = group->GetStaticBox();
    // Six columns hold three label/control pairs in one row. The control columns 1, 3 and 5 share
    // the spare width.
    auto* grid = new wxFlexGridSizer(6, 4, 6);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    grid->AddGrowableCol(5);
    auto label_ = [&](const char* text) {
        grid->Add(new wxStaticText(box, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
    };
    auto add = [&](wxWindow* control) { grid->Add(control, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL); };

    label_("Type:");
    // The type list starts empty and gets labels ending in the area's noun. Entry 0 is text and
    // entry 1 is image, which `ReadType() == 1` relies on.
    add(Choice(box, id.type, {}));
    auto* type = Find<wxChoice>(id.type);
    type->Append("Text page " + noun);
    type->Append("Image page " + noun);
    label_("Position:");
    add(Choice(box, id.position, {"Left", "Center", "Right"}));
    label_("Fit Mode:");
    add(Choice(box, id.fitMode, {"Page mode", "Section mode"}));
    group->Add(grid, 0, wxEXPAND | wxALL, 3);

    auto* lines = new wxFlexGridSizer(2, 4, 6);
    lines->AddGrowableCol(1);
    // Adds a label and its control. An optional trailing control shares the control's cell in a
    // horizontal row.
    auto line = [&](const char* text, wxWindow* control, wxWindow* trailing = nullptr) {
        lines->Add(new wxStaticText(box, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
        if (!trailing) {
            lines->Add(control, 1, wxEXPAND);
            return;
        }
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
        row->Add(trailing, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
        lines->Add(row, 1, wxEXPAND);
    };
    // These combo boxes are kept in the `Area` because they are read at OK and their histories are
    // loaded and saved separately.
    area.content = new CHistoryComboWithToolTip(box, id.content, 0);
    line("Content:", area.content, new wxButton(box, id.browse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    area.webLink = new CHistoryComboWithToolTip(box, id.webLink, 0);
    line("Web Link:", area.webLink);
    area.fitOptions = new TipChoice(
        box, id.fitOptions,
        {"Fit image into the PDF page " + noun + " while preserving aspect ratio",
         "Stretch image to the PDF page " + noun + " in horizontal and vertical direction",
         "Stretch image to the PDF page " + noun + " in horizontal or vertical direction",
         "Only position the image without scaling and clipping",
         "Place image and clipping it if the image exceeds the PDF page " + noun});
    line("Fit Options:", area.fitOptions);
    group->Add(lines, 0, wxEXPAND | wxALL, 3);

    auto* text = new wxFlexGridSizer(6, 4, 6);
    text->AddGrowableCol(1);
    text->AddGrowableCol(5);
    auto textLabel = [&](const char* caption) {
        text->Add(new wxStaticText(box, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL);
    };
    area.font = new CFontNameCombo(box, id.font);
    textLabel("Text Font:");
    text->Add(area.font, 1, wxEXPAND);
    area.color = new CColorPicker(box, id.color);
    textLabel("Text Color:");
    text->Add(area.color, 0, wxALIGN_CENTER_VERTICAL);
    textLabel("Text Size:");
    text->Add(Choice(box, id.size, {"Auto size", "5", "6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20",
                                    "22", "24", "26", "28", "36", "48", "72"}),
              1, wxEXPAND);
    textLabel("Text Effect:");
    text->Add(Choice(box, id.effect, {"Normal text", "Underline text", "Overline text", "Strikeout text"}), 1,
              wxEXPAND);
    textLabel("Render Mode:");
    text->Add(Choice(box, id.render, {"Fill text", "Outline text", "Fill and outline text", "Hide text"}), 1,
              wxEXPAND);
    group->Add(text, 0, wxEXPAND | wxALL, 3);

    const bool footer = area.footer;
    // `Skip` passes the type change on, so other handlers for the same event still run after the
    // area is updated.
    Bind(wxEVT_CHOICE, [this, footer](wxCommandEvent& e) {
        Area& a = areas_[footer];
        UpdateAreaControls(a);
        ShowContent(a);
        e.Skip();
    }, id.type);
    Bind(wxEVT_BUTTON, [this, footer](wxCommandEvent&) { OnBrowse(footer); }, id.browse);
    // Menu ids run from `firstMacro` to `firstMacro + kMacroCount - 1`. For example, the third
    // item arrives as macro 2, "Build &date".
    Bind(wxEVT_MENU, [this, footer, first = id.firstMacro](wxCommandEvent& e) { OnMacro(footer, e.GetId() - first); },
         id.firstMacro, id.firstMacro + HeaderFooterSettings::kMacroCount - 1);
    return group;
}

void CPDFSettingsPDFPageHeaderFooterPropertyPage::InitPage()
{
    // The font names are read once and shared by both areas. Each list is filled with the
    // committed font index, before the base initialization runs.
    const std::vector<wxString> fonts = host_.Fonts().Names();
    for (Area& area : areas_) {
        area.font->m_drawingStyle = CFontNameCombo::kNameInOwnFace;
        area.font->FillFontList(Committed(area).fontIndex, fonts);
    }
    SettingsPropertyPage::InitPage();
    for (Area& area : areas_) {
        // The content shown depends on the type, so it is set after the base initialization.
        ShowContent(area);
        area.color->SetColor(Committed(area).colour);
    }
    // The histories come last: the Content boxes show the text saved with them.
    Profile& profile = host_.GetProfile();
    for (Area& area : areas_) {
        area.content->LoadHistory(profile, HeaderFooterSettings::kHistorySection,
                                  HeaderFooterSettings::ContentHistoryName(area.footer));
        area.webLink->LoadHistory(profile, HeaderFooterSettings::kHistorySection,
                                  HeaderFooterSettings::WebLinkHistoryName(area.footer));
    }
}

void CPDFSettingsPDFPageHeaderFooterPropertyPage::ExchangeToControls()
{
    for (Area& area : areas_) {
        const A& v = model_.EditedArea(area.footer);
        const AreaLists lists(*area.ids);
        ListsToControls(lists.bindings, v);
        // Refreshes the fit-options tip once the list's selection has been set from the model.
        area.fitOptions->UpdateTip();
        // An index outside the font list, such as -1, clears the selection.
        area.font->SetSelection(v.fontIndex >= 0 && v.fontIndex < static_cast<int>(area.font->GetCount())
                                    ? v.fontIndex
                                    : wxNOT_FOUND);
    }
}

bool CPDFSettingsPDFPageHeaderFooterPropertyPage::ExchangeFromControls()
{
    for (Area& area : areas_) {
        A& v = model_.EditedArea(area.footer);
        const AreaLists lists(*area.ids);
        ListsFromControls(lists.bindings, v);
        // No selection (fewer fonts than at the last commit) is committed as -1.
        v.fontIndex = area.font->GetSelection();
    }
    return true;
}

bool CPDFSettingsPDFPageHeaderFooterPropertyPage::ApplyDialogValues()
{
    // The boxes that are read only at OK: content, link, font name and colour.
    for (Area& area : areas_) {
        A& v = model_.EditedArea(area.footer);
        (ReadType(area) == 1 ? v.imageContent : v.textContent) = area.content->GetValue();
        v.webLink = area.webLink->GetValue();
        // The name is taken only for a valid index, so a cleared selection leaves the previous
        // font name in place.
        if (v.fontIndex >= 0 && v.fontIndex < static_cast<int>(area.font->GetCount()))
            v.fontName = area.font->GetString(v.fontIndex);
        v.colour = area.color->GetColor();
    }
    // If the base apply fails, the page reports failure and neither history is saved.
    if (!SettingsPropertyPage::ApplyDialogValues())
        return false;
    for (Area& area : areas_) {
        area.content->SaveHistory(true);
        area.webLink->SaveHistory(true);
    }
    return true;
}

int CPDFSettingsPDFPageHeaderFooterPropertyPage::ReadType(Area& area)
{
    A& v = model_.EditedArea(area.footer);
    // Reading the type also writes it into the edited values. Enabling, showing content, browsing
    // and OK all go through here.
    v.type = ChoiceIndex(Find<wxChoice>(area.ids->type), v.type);
    return v.type;
}

void CPDFSettingsPDFPageHeaderFooterPropertyPage::UpdateControls()
{
    for (Area& area : areas_)
        UpdateAreaControls(area);
}

void CPDFSettingsPDFPageHeaderFooterPropertyPage::UpdateAreaControls(Area& area)
{
    const AreaIds& id = *area.ids;
    const bool image = ReadType(area) == 1;
    Enable({id.fitOptions}, image);
    // Image areas get only the fit options. Text areas get all five text formatting controls.
    Enable({id.font, id.color, id.size, id.effect, id.render}, !image);
    // The "..." button's name says what it does for the area's type.
    access::SetReaderName(FindWindow(id.browse), image ? kBrowseImageName : "Insert text macro");
}

void CPDFSettingsPDFPageHeaderFooterPropertyPage::ShowContent(Area& area)
{
    const A& v = model_.EditedArea(area.footer);
    // Replaces the box with the stored text or image content for the current type. Any edit not
    // yet read at OK is overwritten.
    area.content->ChangeValue(ReadType(area) == 1 ? v.imageContent : v.textContent);
}

void CPDFSettingsPDFPageHeaderFooterPropertyPage::OnBrowse(bool footer)
{
    Area& area = areas_[footer];
    // For a text area, "..." pops up the macro menu aligned to the button's right edge, and no
    // file is chosen.
    if (ReadType(area) == 0) {
        wxMenu menu;
        for (int i = 0; i < HeaderFooterSettings::kMacroCount; ++i)
            menu.Append(area.ids->firstMacro + i, kMacroItems[i]);
        PopupMenuRightAligned(FindWindow(area.ids->browse), menu);
        return;
    }
    A& v = model_.EditedArea(footer);
    v.imageContent = ChooseImageFile(this, host_);
    // The box is changed only when a path came back.
    if (!v.imageContent.empty())
        area.content->ChangeValue(v.imageContent);
}

void CPDFSettingsPDFPageHeaderFooterPropertyPage::OnMacro(bool footer, int macro)
{
    // Appended to the dialog text; what was typed into the box since is replaced.
    model_.AppendMacro(footer, macro);
    // The box is rewritten from the model's text content after the append.
    areas_[footer].content->ChangeValue(model_.EditedArea(footer).textContent);
}
