// The order of the build list's rows by one of its twelve columns: folders before
// files in both directions, then the column's key in the chosen direction, then, for
// equal keys, the name ascending (for the Name column: the size ascending).
#pragma once
#include <cstdint>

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
    std::int64_t number = 0;             // the numeric columns' key
    wxString lowered;                    // the text columns' text, lowered,
    const wxString* text = nullptr;      // and as it is in the record
    wxString madeText;                   // or made for the key (the location's folder)
    wxString loweredName;                // the name, for equal keys
    const wxString* name = nullptr;
    std::int64_t size = 0;               // for equal names

    const wxString& Text() const { return text ? *text : madeText; }
};

RowSortKey MakeRowSortKey(const FileListItem& item, int column);

// GoesBefore on the rows' keys: the same order, each comparison without a key to make.
bool KeyGoesBefore(const RowSortKey& a, const RowSortKey& b, int column, bool ascending);

// -1, 0 or 1 as the column's key of a is below, equal to or above b's.
int CompareColumnKeys(const FileListItem& a, const FileListItem& b, int column);

// Whether a goes before b when sorting by the column; a strict weak order.
bool GoesBefore(const FileListItem& a, const FileListItem& b, int column, bool ascending);

// The page-count text as a sort key: "*" -1, "-" -2, empty -3, else its leading number.
int PageCountKey(const wxString& pageCountText);

}  // namespace velmora
