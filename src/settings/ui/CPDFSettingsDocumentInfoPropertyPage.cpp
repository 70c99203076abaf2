/*
 * Builds the Document Info page from one table of text boxes, each tied to a member of
 * DocumentInfoValues. Both exchanges walk that table to copy the members to and from the boxes.
 * The layout moves the Link box into its own group. It also adds a Creator box that shows
 * DocumentInfoSettings::kCreator and is disabled.
 */
#include "settings/ui/CPDFSettingsDocumentInfoPropertyPage.h"
#include "resources/ids.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace velmora;

namespace {
using namespace ids::settings::docinfo;

struct TextEdit {
    int id;
    const char* label;
    // A pointer to member lets one loop read or write the same field of any DocumentInfoValues.
    wxString DocumentInfoValues::*value;
};
const TextEdit kInfoEdits[] = {
    {kTitle, "Title:", &DocumentInfoValues::title},
    {kAuthor, "Author:", &DocumentInfoValues::author},
    {kSubject, "Subject:", &DocumentInfoValues::subject},
    {kKeywords, "Keywords:", &DocumentInfoValues::keywords},
    {kLink, "Link:", &DocumentInfoValues::baseLink},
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
    // Each call adds a label and its edit box as one row of the two-column grid; only column 1
    // grows with the page.
    auto addRow = [&](wxWindow* box, int id, const char* label) {
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(Edit(box, id), 1, wxEXPAND);
    };
    // Link is skipped here so that it lands in its own group below. It stays in kInfoEdits, so
    // both exchanges still cover it.
    for (const TextEdit& edit : kInfoEdits)
        if (edit.id != kLink)
            addRow(info->GetStaticBox(), edit.id, edit.label);
    // Creator has no entry in kInfoEdits, so ExchangeFromControls never copies it into the model.
    addRow(info->GetStaticBox(), kCreator, "Creator:");
    info->Add(grid, 0, wxEXPAND | wxALL, 5);
    top->Add(info, 0, wxEXPAND | wxALL, 5);

    auto* link = Group("PDF Document Link");
    link->Add(Row(link->GetStaticBox(), "Link:", Edit(link->GetStaticBox(), kLink)), 0, wxEXPAND | wxALL, 5);
    top->Add(link, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

void CPDFSettingsDocumentInfoPropertyPage::ExchangeToControls()
{
    for (const TextEdit& edit : kInfoEdits)
        Find<wxTextCtrl>(edit.id)->ChangeValue(model_.Edited().*edit.value);
    // ChangeValue sets the text without sending a text-change event.
    Find<wxTextCtrl>(kCreator)->ChangeValue(DocumentInfoSettings::kCreator);
    Enable({kCreator}, false);
}

bool CPDFSettingsDocumentInfoPropertyPage::ExchangeFromControls()
{
    for (const TextEdit& edit : kInfoEdits)
        model_.Edited().*edit.value = Find<wxTextCtrl>(edit.id)->GetValue();
    return true;
}
