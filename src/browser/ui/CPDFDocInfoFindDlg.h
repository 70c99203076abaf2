// The modal "Search PDF (Find in Current Folder)" dialog: finds, among the PDF files
// the right-hand list shows, those whose author, title, subject or keywords contain a
// text, and lists them in a search result list of the file-list family, whose own
// commands (open, remove, sort and the like) work on the results. The right-hand list
// keeps one dialog for its lifetime, so the text, field, options and results of the
// last search are there again when it opens once more.
#pragma once
#include <vector>

#include <wx/dialog.h>

#include "browser/PdfInfoSearch.h"

class CDragDropFileListViewForPDFDocInfoFinder;
class CRightFileListView;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace velmora {
class Shell;
}

class CPDFDocInfoFindDlg : public wxDialog {
public:
    // The shell opens result files and names their types; it may be null.
    CPDFDocInfoFindDlg(wxWindow* parent, CRightFileListView* rightList, velmora::Shell* shell,
                       const velmora::PdfInfoQuery& initial = {});
    ~CPDFDocInfoFindDlg() override;

    // "&Find": searches with the dialog's values; a blank text keeps the results.
    void OnFind();
    velmora::PdfInfoQuery GetQuery() const;
    CDragDropFileListViewForPDFDocInfoFinder* GetResultsView() const { return results_; }
    // The rows of the results, in the order shown.
    std::vector<velmora::FileListItem*> GetResults() const;

    wxChoice* GetFieldChoice() const { return field_; }
    wxTextCtrl* GetFindText() const { return findText_; }
    wxCheckBox* GetMatchCaseBox() const { return matchCase_; }

private:
    CRightFileListView* rightList_;
    wxChoice* field_ = nullptr;
    wxTextCtrl* findText_ = nullptr;
    wxCheckBox* matchCase_ = nullptr;
    wxCheckBox* wholeText_ = nullptr;
    CDragDropFileListViewForPDFDocInfoFinder* results_ = nullptr;
};
