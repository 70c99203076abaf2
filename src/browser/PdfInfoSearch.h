// The search of the "Search PDF" dialog: which of the PDF files shown in the right-hand
// list have a document-information text (author, title, subject or keywords) that
// contains one of the search terms.
#pragma once
#include <vector>

#include <wx/string.h>

#include "filelists/FileListItem.h"
#include "filelists/IndexList.h"

namespace velmora {

enum class PdfInfoField { kAuthor, kTitle, kSubject, kKeywords };

struct PdfInfoQuery {
    wxString findText;
    PdfInfoField field = PdfInfoField::kAuthor;
    bool matchCase = false;
    // The whole text, inner blanks included, is the one term.
    bool wholeText = false;
};

// The terms of a find text: trimmed of white space; the whole rest with `wholeText`,
// else the words between blanks. Each term keeps at most kMaxTermChars characters.
constexpr size_t kMaxTermChars = 511;
std::vector<wxString> SplitSearchTerms(const wxString& findText, bool wholeText);

// Whether the item's chosen field contains one of the terms.
bool MatchesTerms(const FileListItem& item, PdfInfoField field, const std::vector<wxString>& terms,
                  bool matchCase);

// The candidate rows (in their order) whose item matches the query; nothing for a
// blank find text.
IndexList FindMatchingRows(const std::vector<FileListItem*>& rows, const IndexList& candidates,
                           const PdfInfoQuery& query);

}  // namespace velmora
