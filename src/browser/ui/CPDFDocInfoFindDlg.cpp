/*
 * Builds the dialog's controls, sets them from an initial query, and on Find matches the
 * right-hand list's PDF rows against the query, loading the matching rows into the results list.
 * GetQuery reads the controls back into a PdfInfoQuery, and OnFind passes it with the list's rows
 * and its PDF indices to FindMatchingRows. The results view is filled from the very row pointers
 * the right-hand list gives.
 */
#include "browser/ui/CPDFDocInfoFindDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "browser/ui/CRightFileListView.h"
#include "controls/ui/FieldHeights.h"
#include "controls/ui/access/LabelTies.h"
#include "filelists/ui/ToolFileListViews.h"
#include "resources/ids.h"

namespace {

// The drop-down's entries in field order (PdfInfoField).
const char* const kFieldNames[] = {"PDF Document Info - Author", "PDF Document Info - Title",
                                   "PDF Document Info - Subject", "PDF Document Info - Keywords"};

}  // namespace

CPDFDocInfoFindDlg::CPDFDocInfoFindDlg(wxWindow* parent, CRightFileListView* rightList, velmora::Shell* shell,
                                       const velmora::PdfInfoQuery& initial)
    : wxDialog(parent, ids::browser::kSearchDialog, "Search PDF (Find in Current Folder)", wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      rightList_(rightList)
{
    auto* options = new wxStaticBoxSizer(wxHORIZONTAL, this, "Find Options");
    wxWindow* optionsBox = options->GetStaticBox();
    // Two columns: each row is a caption followed by its field.
    auto* fields = new wxFlexGridSizer(2, 2, 6, 8);
    fields->Add(new wxStaticText(optionsBox, wxID_ANY, "Field type:"), 0, wxALIGN_CENTER_VERTICAL);
    field_ = new wxChoice(optionsBox, ids::browser::kSearchField);
    // The order of these entries must follow PdfInfoField, because the selection index and the
    // field are cast into each other below.
    for (const char* name : kFieldNames)
        field_->Append(name);
    fields->Add(field_, 0, wxEXPAND);
    fields->Add(new wxStaticText(optionsBox, wxID_ANY, "Find what:"), 0, wxALIGN_CENTER_VERTICAL);
    findText_ = new wxTextCtrl(optionsBox, ids::browser::kSearchText);
    fields->Add(findText_, 0, wxEXPAND);
    options->Add(fields, 1, wxALL, 6);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    matchCase_ = new wxCheckBox(optionsBox, ids::browser::kSearchMatchCase, "Match &case");
    wholeText_ = new wxCheckBox(optionsBox, ids::browser::kSearchWholeText, "Match &whole word only");
    checks->Add(matchCase_, 0, wxBOTTOM, 4);
    checks->Add(wholeText_);
    options->Add(checks, 0, wxALL, 6);

    auto* resultsGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Find Results");
    ToolListServices services;
    services.shell = shell;
    results_ = new CDragDropFileListViewForPDFDocInfoFinder(resultsGroup->GetStaticBox(), services);
    results_->SetMinSize(wxSize(640, 200));
    results_->GetListCtrl()->SetAccessibleName("Find Results");
    resultsGroup->Add(results_, 1, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* find = new wxButton(this, ids::browser::kSearchFind, "&Find");
    find->SetDefault();
    buttons->Add(find, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Close"));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(options, 0, wxEXPAND | wxALL, 8);
    sizer->Add(resultsGroup, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(buttons, 0, wxALIGN_CENTER | wxALL, 8);
    // The fields are sized to their text before SetSizerAndFit, so the dialog's fitted size takes
    // those sizes into account.
    FitFieldsToTheirText(this);
    SetSizerAndFit(sizer);
    // Each caption names its field before the window shows, as in the other dialogs:
    // the field that takes the focus at once is read with its name.
    velmora::access::TieLabelsToTheirFields(this);

    // The field's value is used directly as the drop-down index.
    field_->SetSelection(static_cast<int>(initial.field));
    findText_->SetValue(initial.findText);
    matchCase_->SetValue(initial.matchCase);
    wholeText_->SetValue(initial.wholeText);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFind(); }, ids::browser::kSearchFind);
    // Each opening starts in "Find what" with its text selected: what is typed at once
    // replaces it.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        // Skip lets the dialog's usual handling of the event still run before the focus is moved.
        event.Skip();
        findText_->SetFocus();
        findText_->SelectAll();
    });
}

CPDFDocInfoFindDlg::~CPDFDocInfoFindDlg() = default;

velmora::PdfInfoQuery CPDFDocInfoFindDlg::GetQuery() const
{
    velmora::PdfInfoQuery query;
    query.findText = findText_->GetValue();
    // GetSelection gives -1 when nothing is selected; the clamp makes that the first entry,
    // Author.
    query.field = static_cast<velmora::PdfInfoField>(std::max(field_->GetSelection(), 0));
    query.matchCase = matchCase_->GetValue();
    query.wholeText = wholeText_->GetValue();
    return query;
}

void CPDFDocInfoFindDlg::OnFind()
{
    const velmora::PdfInfoQuery query = GetQuery();
    // A text that yields no search terms returns before the results are cleared, so the previous
    // results stay.
    if (velmora::SplitSearchTerms(query.findText, query.wholeText).empty())
        return;
    const std::vector<velmora::FileListItem*> rows = rightList_->GetItemVector();
    const velmora::IndexList matches =
        velmora::FindMatchingRows(rows, rightList_->GetBuildSource().GetPdfFileIndices(), query);
    // Clearing first means a search with no matches leaves an empty list rather than the previous
    // one.
    results_->ClearItems();
    // The match indices point into rows, the same vector FindMatchingRows was given.
    if (!matches.empty())
        results_->LoadItemsFrom(rows, static_cast<int>(matches.size()), matches);
}

std::vector<velmora::FileListItem*> CPDFDocInfoFindDlg::GetResults() const
{
    return results_->GetItemVector();
}
