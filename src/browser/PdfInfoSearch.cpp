/*
 * Matches the document-information text of PDF rows against search terms. FindMatchingRows splits
 * the find text once with SplitSearchTerms. It then tests each in-range candidate row with
 * MatchesTerms, which looks at one chosen field and succeeds when any term occurs in it as a
 * substring.
 */
#include "browser/PdfInfoSearch.h"

#include <wx/wxcrt.h>

namespace velmora {

namespace {

const wxString& FieldText(const FileListItem& item, PdfInfoField field)
{
    switch (field) {
    case PdfInfoField::kTitle: return item.Pdf().title;
    case PdfInfoField::kSubject: return item.Pdf().subject;
    case PdfInfoField::kKeywords: return item.Pdf().keywords;
    // Author is read after the switch, so a value outside the four cases also reads the author.
    case PdfInfoField::kAuthor: break;
    }
    return item.Pdf().author;
}

wxString TrimmedOfSpace(const wxString& text)
{
    size_t first = 0;
    size_t last = text.length();
    while (first < last && wxIsspace(text[first]))
        ++first;
    while (last > first && wxIsspace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

}  // namespace

std::vector<wxString> SplitSearchTerms(const wxString& findText, bool wholeText)
{
    const wxString text = TrimmedOfSpace(findText);
    if (text.empty())
        return {};
    if (wholeText)
        return {text.Left(kMaxTermChars)};
    std::vector<wxString> terms;
    wxString term;
    for (wxUniChar c : text) {
        // Only the space character separates words; tabs or other white space inside the text stay
        // in the term.
        if (c == ' ') {
            if (!term.empty())
                terms.push_back(term);
            term.clear();
        } else if (term.length() < kMaxTermChars) {
            term += c;
        }
    }
    if (!term.empty())
        terms.push_back(term);
    return terms;
}

bool MatchesTerms(const FileListItem& item, PdfInfoField field, const std::vector<wxString>& terms,
                  bool matchCase)
{
    const wxString& text = FieldText(item, field);
    // An empty field never matches, and neither does any field of an item without document
    // information.
    if (text.empty() || !item.HasDocumentInfo())
        return false;
    // Without matchCase both the field and each term are lowered, so "Smith" finds "smith".
    const wxString searched = matchCase ? text : text.Lower();
    for (const wxString& term : terms) {
        if (searched.find(matchCase ? term : term.Lower()) != wxString::npos)
            return true;
    }
    return false;
}

IndexList FindMatchingRows(const std::vector<FileListItem*>& rows, const IndexList& candidates,
                           const PdfInfoQuery& query)
{
    const std::vector<wxString> terms = SplitSearchTerms(query.findText, query.wholeText);
    IndexList matches;
    if (terms.empty())
        return matches;
    for (int row : candidates) {
        if (row >= 0 && static_cast<size_t>(row) < rows.size() &&
            MatchesTerms(*rows[static_cast<size_t>(row)], query.field, terms, query.matchCase))
            matches.push_back(row);
    }
    return matches;
}

}  // namespace velmora
