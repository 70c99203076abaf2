#include "settings/ui/CPDFSettingsDocumentInfoPropertyPage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace velmora;

namespace {
constexpr int kCreatorEdit = 1019;
constexpr int kLinkEdit = 1020;

struct TextEdit {
    int id;
    const char* label;
    wxString DocumentInfoValues::*value;
};
const TextEdit kInfoEdits[] = {
    {1015, "Title:", &DocumentInfoValues::title},
    {1016, "Author:", &DocumentInfoValues::author},
    {1017, "Subject:", &DocumentInfoValues::subject},
    {1018, "Keywords:", &DocumentInfoValues::keywords},
    {kLinkEdit, "Link:", &DocumentInfoValues::baseLink},
};
}  // namespace

CPDFSettingsDocumentInfoPropertyPage::CPDFSettingsDocumentInfoPropertyPage(wxWindow* parent, SettingsSheetHost& host,
                                                                           DocumentInfoSettings& model)
    : SettingsPropertyPage(parent, host, model), model_(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* info = Group("PDF Document Base Infomation");
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    auto addRow = [&](wxWindow* box, int id, const char* label) {
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(Edit(box, id), 1, wxEXPAND);
    };
    for (const TextEdit& edit : kInfoEdits)
        if (edit.id != kLinkEdit)
            addRow(info->GetStaticBox(), edit.id, edit.label);
    addRow(info->GetStaticBox(), kCreatorEdit, "Creator:");
    info->Add(grid, 0, wxEXPAND | wxALL, 5);
    top->Add(info, 0, wxEXPAND | wxALL, 5);

    auto* link = Group("PDF Document Link");
    link->Add(Row(link->GetStaticBox(), "Link:", Edit(link->GetStaticBox(), kLinkEdit)), 0, wxEXPAND | wxALL, 5);
    top->Add(link, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

void CPDFSettingsDocumentInfoPropertyPage::ExchangeToControls()
{
    for (const TextEdit& edit : kInfoEdits)
        Find<wxTextCtrl>(edit.id)->ChangeValue(model_.Edited().*edit.value);
    Find<wxTextCtrl>(kCreatorEdit)->ChangeValue(DocumentInfoSettings::kCreator);
    Enable({kCreatorEdit}, false);
}

bool CPDFSettingsDocumentInfoPropertyPage::ExchangeFromControls()
{
    for (const TextEdit& edit : kInfoEdits)
        model_.Edited().*edit.value = Find<wxTextCtrl>(edit.id)->GetValue();
    return true;
}
