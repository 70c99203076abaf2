// The modal "Search PDF (Find in Current Folder)" dialog: finds, among the PDF files
// the right-hand list shows, those whose author, title, subject or keywords contain a
// text, and lists them. The dialog opens with the text, field and options of the last
// search.
#pragma once
#include <vector>

#include <wx/dialog.h>

#include "browser/PdfInfoSearch.h"

class CRightFileListView;
class wxCheckBox;
class wxChoice;
class wxListCtrl;
class wxTextCtrl;

class CPDFDocInfoFindDlg : public wxDialog {
public:
    CPDFDocInfoFindDlg(wxWindow* parent, CRightFileListView* rightList, const velmora::PdfInfoQuery& last);
    ~CPDFDocInfoFindDlg() override;

    // "&Find": searches with the dialog's values; a blank text keeps the results.
    void OnFind();
    velmora::PdfInfoQuery GetQuery() const;
    // The rows of the results, as records of the right-hand list.
    const std::vector<velmora::FileListItem*>& GetResults() const { return results_; }

    wxChoice* GetFieldChoice() const { return field_; }
    wxTextCtrl* GetFindText() const { return findText_; }
    wxCheckBox* GetMatchCaseBox() const { return matchCase_; }
    wxCheckBox* GetWholeTextBox() const { return wholeText_; }

private:
    void ShowResults();

    CRightFileListView* rightList_;
    wxChoice* field_ = nullptr;
    wxTextCtrl* findText_ = nullptr;
    wxCheckBox* matchCase_ = nullptr;
    wxCheckBox* wholeText_ = nullptr;
    wxListCtrl* resultsList_ = nullptr;
    std::vector<velmora::FileListItem*> results_;
};
