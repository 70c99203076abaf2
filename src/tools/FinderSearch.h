// What the document-information finder matches: the search terms made of the find
// text, and which found files hold a term in the chosen document-information field.
#pragma once
#include <functional>
#include <vector>

#include <wx/string.h>

#include "filelists/FileListItem.h"
#include "filelists/IndexList.h"

namespace velmora {

// The field a search looks in, in the order of the page's "Field type:" list.
enum class FinderField { kAuthor = 0, kTitle = 1, kSubject = 2, kKeywords = 3 };

struct FinderQuery {
    std::vector<wxString> terms;
    FinderField field = FinderField::kAuthor;
    bool matchCase = false;
};

// The longest search term; longer words and texts are cut to it.
constexpr size_t kMaxSearchTermChars = 511;

// The find text trimmed; empty gives no term. With `wholeText` the text is the only
// term, else every blank-separated word is one.
std::vector<wxString> BuildSearchTerms(const wxString& findText, bool wholeText);

const wxString& FinderFieldText(const FileListItem& item, FinderField field);

// True when the item's field holds one of the terms.
bool MatchesQuery(const FileListItem& item, const FinderQuery& query);

// The candidates (positions of `batch`) whose items match, in order. `progress` is told
// the number of candidates done after each one.
IndexList MatchFoundItems(const std::vector<FileListItem>& batch, const IndexList& candidates,
                          const FinderQuery& query, const std::function<void(int done)>& progress = {});

}  // namespace velmora
