#include "browser/RightListColumns.h"

#include "filelists/BuildListColumns.h"
#include "filelists/BuildListSort.h"
#include "filelists/NameOrder.h"

namespace velmora {

// The first five, which every file has, fit side by side in the list at the size the
// main window first opens with; the PDF facts follow beyond.
const std::array<RightListColumnInfo, kRightColumnCount> kRightListColumns = {{
    {"Name", 220, false, "&Name"},
    {"Size", 70, true, "&Size"},
    {"Type", 150, false, "&Type"},
    {"Last Modified", 140, false, "&Modified time"},
    {"Rotation Degree", 130, true, "&Rotation degree"},
    {"PDF Pages", 95, true, "PDF &pages"},
    {"PDF Security Status", 139, false, "PDF &security status"},
    {"PDF Title", 125, false, "PDF &title"},
    {"PDF Author", 125, false, "PDF &author"},
    {"PDF Subject", 125, false, "PDF &subject"},
    {"PDF Keywords", 125, false, "PDF &keywords"},
}};

namespace {

// The build list's column with the same key; the right-hand list has no location column.
constexpr std::array<int, kRightColumnCount> kSameColumnOfBuildList = {
    kColumnName,      kColumnSize,        kColumnType,     kColumnLastModified,
    kColumnRotation,  kColumnPdfPages,    kColumnPdfSecurity, kColumnPdfTitle,
    kColumnPdfAuthor, kColumnPdfSubject,  kColumnPdfKeywords,
};

}  // namespace

wxString RightListColumnText(const FileListItem& item, int column, bool computerLevel)
{
    if (column < 0 || column >= kRightColumnCount)
        return wxString();
    if (column == kRightModified && (computerLevel || item.name == ".."))
        return wxString();
    return BuildListColumnText(item, kSameColumnOfBuildList[static_cast<size_t>(column)]);
}

int SameBuildListColumn(int column)
{
    return kSameColumnOfBuildList[static_cast<size_t>(column)];
}

bool RightListGoesBefore(const FileListItem& a, const FileListItem& b, int column, bool ascending,
                         bool computerLevel)
{
    const int same = kSameColumnOfBuildList[static_cast<size_t>(column)];
    if (!computerLevel)
        return GoesBefore(a, b, same, ascending);

    // The mount list: names say little, the root paths order it.
    if (column == kRightName) {
        const int paths = CompareNames(a.FullPath(), b.FullPath());
        if (paths != 0)
            return ascending ? paths < 0 : paths > 0;
        return a.size < b.size;
    }
    if (a.IsFolder() != b.IsFolder())
        return a.IsFolder();
    const int keys = CompareColumnKeys(a, b, same);
    if (keys != 0)
        return ascending ? keys < 0 : keys > 0;
    if (column <= kRightRotation)
        return CompareNames(a.FullPath(), b.FullPath()) < 0;
    return CompareNames(a.name, b.name) < 0;
}

}  // namespace velmora
