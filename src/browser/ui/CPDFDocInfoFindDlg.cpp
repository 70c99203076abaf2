#include "browser/ui/CPDFDocInfoFindDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "browser/RightListColumns.h"
#include "browser/ui/CRightFileListView.h"
#include "resources/ids.h"

namespace {

// The drop-down's entries in field order (PdfInfoField).
const char* const kFieldNames[] = {"PDF Document Info - Author", "PDF Document Info - Title",
                                   "PDF Document Info - Subject", "PDF Document Info - Keywords"};

// The result columns: the right-hand list's columns that say which file it is and
// what its document information holds.
const velmora::RightListColumn kResultColumns[] = {
    velmora::kRightName,      velmora::kRightPdfTitle,   velmora::kRightPdfAuthor,
    velmora::kRightPdfSubject, velmora::kRightPdfKeywords, velmora::kRightPdfPages,
};

class ResultsList : public wxListCtrl {
public:
    ResultsList(wxWindow* parent, const std::vector<velmora::FileListItem*>& rows)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(640, 200), wxLC_REPORT | wxLC_VIRTUAL),
          rows_(rows)
    {
        for (velmora::RightListColumn column : kResultColumns) {
            const velmora::RightListColumnInfo& info = velmora::kRightListColumns[static_cast<size_t>(column)];
            AppendColumn(info.heading, info.rightAligned ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, info.width);
        }
    }

protected:
    wxString OnGetItemText(long item, long column) const override
    {
        if (item < 0 || static_cast<size_t>(item) >= rows_.size() || column < 0 ||
            static_cast<size_t>(column) >= std::size(kResultColumns))
            return wxString();
        return velmora::RightListColumnText(*rows_[static_cast<size_t>(item)], kResultColumns[column], false);
    }

private:
    const std::vector<velmora::FileListItem*>& rows_;
};

}  // namespace

CPDFDocInfoFindDlg::CPDFDocInfoFindDlg(wxWindow* parent, CRightFileListView* rightList,
                                       const velmora::PdfInfoQuery& last)
    : wxDialog(parent, ids::browser::kSearchDialog, "Search PDF (Find in Current Folder)", wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      rightList_(rightList)
{
    auto* options = new wxStaticBoxSizer(wxHORIZONTAL, this, "Find Options");
    wxWindow* optionsBox = options->GetStaticBox();
    auto* fields = new wxFlexGridSizer(2, 2, 6, 8);
    fields->Add(new wxStaticText(optionsBox, wxID_ANY, "Field type:"), 0, wxALIGN_CENTER_VERTICAL);
    field_ = new wxChoice(optionsBox, ids::browser::kSearchField);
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
    resultsList_ = new ResultsList(resultsGroup->GetStaticBox(), results_);
    resultsGroup->Add(resultsList_, 1, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* find = new wxButton(this, ids::browser::kSearchFind, "&Find");
    find->SetDefault();
    buttons->Add(find, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Close"));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(options, 0, wxEXPAND | wxALL, 8);
    sizer->Add(resultsGroup, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(buttons, 0, wxALIGN_CENTER | wxALL, 8);
    SetSizerAndFit(sizer);

    field_->SetSelection(static_cast<int>(last.field));
    findText_->SetValue(last.findText);
    matchCase_->SetValue(last.matchCase);
    wholeText_->SetValue(last.wholeText);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFind(); }, ids::browser::kSearchFind);
}

CPDFDocInfoFindDlg::~CPDFDocInfoFindDlg() = default;

velmora::PdfInfoQuery CPDFDocInfoFindDlg::GetQuery() const
{
    velmora::PdfInfoQuery query;
    query.findText = findText_->GetValue();
    query.field = static_cast<velmora::PdfInfoField>(std::max(field_->GetSelection(), 0));
    query.matchCase = matchCase_->GetValue();
    query.wholeText = wholeText_->GetValue();
    return query;
}

void CPDFDocInfoFindDlg::OnFind()
{
    const velmora::PdfInfoQuery query = GetQuery();
    if (velmora::SplitSearchTerms(query.findText, query.wholeText).empty())
        return;
    const std::vector<velmora::FileListItem*> rows = rightList_->GetItemVector();
    const velmora::IndexList matches =
        velmora::FindMatchingRows(rows, rightList_->GetBuildSource().GetPdfFileIndices(), query);
    results_.clear();
    for (int row : matches)
        results_.push_back(rows[static_cast<size_t>(row)]);
    ShowResults();
}

void CPDFDocInfoFindDlg::ShowResults()
{
    resultsList_->SetItemCount(static_cast<long>(results_.size()));
    resultsList_->Refresh();
}
