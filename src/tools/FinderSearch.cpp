/*
 * Turns the find text into search terms and tests found files against them. A file matches when
 * the chosen document-information field contains any one term, as a substring, with optional case
 * folding. Matching a batch checks only the candidate positions, keeps their order and reports
 * progress after each one.
 */
#include "tools/FinderSearch.h"

#include <wx/tokenzr.h>

namespace velmora {

std::vector<wxString> BuildSearchTerms(const wxString& findText, bool wholeText)
{
    wxString text = findText;
    text.Trim(true).Trim(false);
    if (text.empty())
        return {};
    if (wholeText)
        return {text.Left(kMaxSearchTermChars)};
    std::vector<wxString> terms;
    // Only spaces separate words, and wxTOKEN_STRTOK drops empty tokens: "smith   jones" gives
    // {"smith", "jones"}.
    wxStringTokenizer words(text, " ", wxTOKEN_STRTOK);
    while (words.HasMoreTokens())
        terms.push_back(words.GetNextToken().Left(kMaxSearchTermChars));
    return terms;
}

const wxString& FinderFieldText(const FileListItem& item, FinderField field)
{
    switch (field) {
    case FinderField::kTitle: return item.Pdf().title;
    case FinderField::kSubject: return item.Pdf().subject;
    case FinderField::kKeywords: return item.Pdf().keywords;
    // Any value outside the enum falls back to the author field.
    case FinderField::kAuthor:
    default: return item.Pdf().author;
    }
}

bool MatchesQuery(const FileListItem& item, const FinderQuery& query)
{
    const wxString& text = FinderFieldText(item, query.field);
    // Files without document information never match, whatever the field holds.
    if (text.empty() || !item.HasDocumentInfo())
        return false;
    // The field is lowered once, outside the loop; an empty term list finds nothing.
    const wxString lowered = query.matchCase ? wxString() : text.Lower();
    for (const wxString& term : query.terms) {
        // Terms are alternatives: the first one found is enough.
        if (query.matchCase ? text.find(term) != wxString::npos : lowered.find(term.Lower()) != wxString::npos)
            return true;
    }
    return false;
}

IndexList MatchFoundItems(const std::vector<FileListItem>& batch, const IndexList& candidates,
                          const FinderQuery& query, const std::function<void(int done)>& progress)
{
    IndexList matches;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (MatchesQuery(batch[candidates[i]], query))
            matches.push_back(candidates[i]);
        // Progress counts candidates checked, not matches: after 3 of 10 candidates it is told 3.
        if (progress)
            progress(static_cast<int>(i + 1));
    }
    return matches;
}

}  // namespace velmora
