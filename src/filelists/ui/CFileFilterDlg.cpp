/*
 * Builds and runs the file filter dialog. DoModal constructs a Window from the kept values and
 * shows it modally; only on OK does ReadValues write the controls' state back over those values.
 * The type check boxes are laid out from a fixed three-by-three table, and every group must have a
 * labelled cell there, because EnableTypeBoxes and ReadValues use every entry of typeBoxes_. The
 * two radio buttons enable the type boxes only while criteria apply.
 */
#include "filelists/ui/CFileFilterDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "controls/ui/access/LabelTies.h"
#include "resources/ids.h"

using velmora::FileFilterValues;
using velmora::TypeGroup;

namespace {

// One cell of the type grid. A null label marks an empty cell, whose group and id are then
// ignored.
struct TypeBoxInfo {
    TypeGroup group;
    int id;
    const char* label;
};

// The type boxes as they are laid out, row by row.
constexpr std::array<std::array<TypeBoxInfo, 3>, 3> kTypeBoxRows = {{
    {{{TypeGroup::kPdf, ids::kFilterShowPdf, "Show *.pdf"}, {TypeGroup::kPdf, 0, nullptr}, {TypeGroup::kPdf, 0, nullptr}}},
    {{{TypeGroup::kBmp, ids::kFilterShowBmp, "Show *.bmp"},
      {TypeGroup::kPng, ids::kFilterShowPng, "Show *.png"},
      {TypeGroup::kGif, ids::kFilterShowGif, "Show *.gif"}}},
    {{{TypeGroup::kTif, ids::kFilterShowTif, "Show *.tif"},
      {TypeGroup::kJpg, ids::kFilterShowJpg, "Show *.jpg"},
      {TypeGroup::kJp2, ids::kFilterShowJp2, "Show *.jp2/jpf"}}},
}};

}  // namespace

CFileFilterDlg::Window::Window(wxWindow* parent, const FileFilterValues& values, bool autoApplyEnabled)
    : wxDialog(parent, ids::kFileFilterDialog, "File Filter")
{
    auto* options = new wxStaticBoxSizer(wxVERTICAL, this, "File Filter Options");
    wxStaticBox* box = options->GetStaticBox();
    box->SetId(ids::kFilterOptionsGroup);
    showAll_ = new wxRadioButton(box, ids::kFilterShowAll, "Show all files", wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP);
    applyCriteria_ = new wxRadioButton(box, ids::kFilterApplyCriteria, "Apply file filtering criteria");
    options->Add(showAll_, 0, wxALL, 4);
    options->Add(applyCriteria_, 0, wxALL, 4);

    // Three columns, so each table row fills exactly one grid row; the gaps are 16 pixels across
    // and 4 down.
    auto* grid = new wxFlexGridSizer(3, wxSize(16, 4));
    for (const auto& row : kTypeBoxRows) {
        for (const TypeBoxInfo& info : row) {
            // An empty cell still takes a spacer so the later boxes keep their columns. The pdf
            // row adds two spacers, so bmp starts the next row.
            if (!info.label) {
                grid->AddSpacer(0);
                continue;
            }
            auto* check = new wxCheckBox(box, info.id, info.label);
            check->SetValue(values.GetShow(info.group));
            // Stored by group rather than by grid position, so TypeBox and ReadValues find a
            // group's box directly.
            typeBoxes_[static_cast<size_t>(info.group)] = check;
            grid->Add(check);
        }
    }
    options->Add(grid, 0, wxLEFT | wxRIGHT | wxBOTTOM, 16);

    autoApply_ = new wxCheckBox(this, ids::kFilterAutoApply, "Apply file filtering criteria automatically");
    autoApply_->SetValue(values.GetAutoApply());
    // A disabled box still shows the kept value, and ReadValues reads it back unchanged.
    autoApply_->Enable(autoApplyEnabled);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "&Ok");
    ok->SetDefault();
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(options, 0, wxEXPAND | wxALL, 8);
    top->Add(autoApply_, 0, wxLEFT | wxRIGHT, 8);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    CentreOnParent();
    // The group's title names the group only: the toolkit would also read it as the
    // caption of the check box made after the group.
    velmora::access::TieLabelsToTheirFields(this);

    // The radio pair is set from the kept values, and the handlers below keep the type boxes'
    // enabled state in step when the choice changes.
    const bool showAll = values.IsShowAll();
    showAll_->SetValue(showAll);
    applyCriteria_->SetValue(!showAll);
    EnableTypeBoxes(!showAll);
    showAll_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableTypeBoxes(false); });
    applyCriteria_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableTypeBoxes(true); });
}

void CFileFilterDlg::Window::EnableTypeBoxes(bool enable)
{
    for (wxCheckBox* check : typeBoxes_)
        check->Enable(enable);
}

// `kept` is taken by value, so any field the dialog has no control for stays as passed. The filter
// type, each group's flag and auto-apply are overwritten.
FileFilterValues CFileFilterDlg::Window::ReadValues(FileFilterValues kept) const
{
    kept.SetFilterType(showAll_->GetValue() ? FileFilterValues::kShowAllFiles : FileFilterValues::kApplyCriteria);
    for (size_t g = 0; g < typeBoxes_.size(); ++g)
        kept.SetShow(static_cast<TypeGroup>(g), typeBoxes_[g]->GetValue());
    kept.SetAutoApply(autoApply_->GetValue());
    return kept;
}

int CFileFilterDlg::DoModal(wxWindow* parent)
{
    // The window lives for this one showing only. A null argument falls back to the constructor's
    // parent, which may itself be null.
    Window window(parent ? parent : parent_, values_, autoApplyEnabled_);
    const int result = window.ShowModal();
    // Any result other than OK, such as closing the window, is reported as cancel and leaves
    // values_ as it was.
    if (result != wxID_OK)
        return wxID_CANCEL;
    values_ = window.ReadValues(values_);
    return wxID_OK;
}
