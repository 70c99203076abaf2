// The order of the build list's rows by one of its twelve columns: folders before
// files in both directions, then the column's key in the chosen direction, then, for
// equal keys, the name ascending (for the Name column: the size ascending).
#pragma once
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

// -1, 0 or 1 as the column's key of a is below, equal to or above b's.
int CompareColumnKeys(const FileListItem& a, const FileListItem& b, int column);

// Whether a goes before b when sorting by the column; a strict weak order.
bool GoesBefore(const FileListItem& a, const FileListItem& b, int column, bool ascending);

// The page-count text as a sort key: "*" -1, "-" -2, empty -3, else its leading number.
int PageCountKey(const wxString& pageCountText);

}  // namespace velmora
