// The order of the build list's rows by one of its twelve columns: folders before
// files in both directions, then the column's key in the chosen direction, then, for
// equal keys, the name ascending (for the Name column: the size ascending).
#pragma once
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "filelists/FileListItem.h"

namespace velmora {

enum BuildListColumn {
    kColumnName,
    kColumnSize,
    kColumnType,
    kColumnLastModified,
    kColumnRotation,
    kColumnLocation,
    kColumnPdfPages,
    kColumnPdfSecurity,
    kColumnPdfTitle,
    kColumnPdfAuthor,
    kColumnPdfSubject,
    kColumnPdfKeywords,
};

// A row's key for one sort by one column, made once per row so that a sort of many
// rows compares keys and never works a key out again: texts lowered once for the order
// that ignores case, numbers read once from their texts. It points into its record,
// which must outlive it unchanged.
struct RowSortKey {
    bool folder = false;
    bool ranked = false;                 // the text column's key is its rank in number
    std::int64_t number = 0;             // the numeric columns' key
    wxString lowered;                    // the text columns' text, lowered,
    const wxString* text = nullptr;      // and as it is in the record
    wxString madeText;                   // or made for the key (the location's folder)
    wxString loweredName;                // the name, for equal keys
    const wxString* name = nullptr;
    std::int64_t size = 0;               // for equal names

    const wxString& Text() const { return text ? *text : madeText; }
};

// The texts of one text column other than the name, numbered once per sort in the
// column's order (ignoring case, then exact): equal texts get one number. Rows with few
// distinct texts (the type, the folder, the security) then compare numbers instead of
// texts that are mostly equal.
class ColumnTextRanks {
public:
    // Ranks the column's texts of the rows; no ranks for a column that is not ranked.
    ColumnTextRanks(int column, const std::vector<const FileListItem*>& rows);
    static bool IsRanked(int column);
    // The rank of one of the rows given.
    int Of(const FileListItem& item) const { return ranks_.at(&item); }

private:
    std::unordered_map<const FileListItem*, int> ranks_;
};

// With `ranks` (made for the same column and rows) the key holds the text's rank.
RowSortKey MakeRowSortKey(const FileListItem& item, int column, const ColumnTextRanks* ranks = nullptr);

// GoesBefore on the rows' keys: the same order, each comparison without a key to make.
bool KeyGoesBefore(const RowSortKey& a, const RowSortKey& b, int column, bool ascending);

// -1, 0 or 1 as the column's key of a is below, equal to or above b's.
int CompareColumnKeys(const FileListItem& a, const FileListItem& b, int column);

// Whether a goes before b when sorting by the column; a strict weak order.
bool GoesBefore(const FileListItem& a, const FileListItem& b, int column, bool ascending);

// The page-count text as a sort key: "*" -1, "-" -2, empty -3, else its leading number.
int PageCountKey(const wxString& pageCountText);

}  // namespace velmora
