// The eleven columns of the right-hand file list: headings, widths, alignment, the
// text each shows, and the order of rows by each of them.
#pragma once
#include <array>

#include <wx/string.h>

#include "filelists/FileListItem.h"

namespace velmora {

enum RightListColumn {
    kRightName,
    kRightSize,
    kRightType,
    kRightModified,
    kRightRotation,
    kRightPdfPages,
    kRightPdfSecurity,
    kRightPdfTitle,
    kRightPdfAuthor,
    kRightPdfSubject,
    kRightPdfKeywords,
};
constexpr int kRightColumnCount = 11;

struct RightListColumnInfo {
    const char* heading;
    int width;
    bool rightAligned;
    const char* sortMenuText;
};

extern const std::array<RightListColumnInfo, kRightColumnCount> kRightListColumns;

// The text a column shows. At computer level (the mount list) the Last Modified column
// is empty. The Type column shows the stored type name; the caller looks it up first.
wxString RightListColumnText(const FileListItem& item, int column, bool computerLevel);

// The build list's column whose key and order the column shares.
int SameBuildListColumn(int column);

// Whether a goes before b when sorting by the column. Folders go before files, except
// for the Name column at computer level, which orders by full path.
bool RightListGoesBefore(const FileListItem& a, const FileListItem& b, int column, bool ascending,
                         bool computerLevel);

}  // namespace velmora
