/*
 * Defines the build list's column table and turns a record into each column's cell text. It also
 * gives a sample text per column, which the list measures to size default widths. The Last
 * Modified cell and its sample both go through LastModifiedText, so the sample is formatted
 * exactly as real cells are. Any index outside the BuildListColumn enum yields an empty text.
 */
#include "filelists/BuildListColumns.h"

#include <algorithm>

#include <wx/datetime.h>

#include "filelists/BuildListSort.h"
#include "filelists/FileSystemEntries.h"
#include "platform/ByteSize.h"

namespace velmora {

// The first six, which a build is checked with, fit side by side in the list at the size
// the main window first opens with; the PDF facts follow beyond.
const std::array<BuildListColumnInfo, 12> kBuildListColumns = {{
    {"Name", 210, false},
    {"Size", 70, true},
    {"Type", 130, false},
    {"Last Modified", 140, false},
    {"Rotation Degree", 130, false},
    {"Source File Location", 260, false},
    {"PDF Pages", 95, true},
    {"PDF Security Status", 139, false},
    {"PDF Title", 125, false},
    {"PDF Author", 125, false},
    {"PDF Subject", 125, false},
    {"PDF Keywords", 125, false},
}};

wxString LastModifiedText(const FileListItem& item)
{
    // A name starting with "." shows no date; this includes the ".." parent entry.
    if (item.name.StartsWith("."))
        return wxString();
    // lastWriteTime counts nanoseconds, as TypicalColumnText's scaling shows. Integer division
    // drops the fraction, so 1,700,000,000,900,000,000 becomes 1,700,000,000 seconds.
    const time_t seconds = static_cast<time_t>(item.lastWriteTime / 1000000000LL);
    return wxDateTime(seconds).Format("%x %X");
}

wxString TypicalColumnText(int column)
{
    switch (column) {
    case kColumnName: return "Report 2026.pdf";
    case kColumnSize: return FormatByteSize(1023);
    case kColumnType: return "PDF document";
    case kColumnLastModified: {
        // Late in the year and in the day, with wide digits: the widest the format gives.
        FileListItem item;
        // The name must not start with ".", so that LastModifiedText formats the date instead of
        // returning empty.
        item.name = "a";
        const wxDateTime late(28, wxDateTime::Dec, 2026, 22, 58, 58);
        // GetTicks gives seconds, which are scaled to nanoseconds to match what LastModifiedText
        // divides back out.
        item.lastWriteTime = static_cast<std::int64_t>(late.GetTicks()) * 1000000000LL;
        return LastModifiedText(item);
    }
    case kColumnRotation: return "270";
    case kColumnLocation: return "/home/someone/Documents/Reports";
    case kColumnPdfPages: return "12345";
    case kColumnPdfSecurity: return "Password protected";
    default: return wxString();
    }
}

wxString BuildListColumnText(const FileListItem& item, int column)
{
    switch (column) {
    case kColumnName: return item.name;
    // A negative size is clamped to 0 before the cast, because casting it to an unsigned type
    // would wrap to an enormous byte count.
    case kColumnSize: return FormatByteSize(static_cast<std::uint64_t>(std::max<std::int64_t>(item.size, 0)));
    case kColumnType: return item.TypeName();
    case kColumnLastModified: return LastModifiedText(item);
    case kColumnRotation: return item.Rotation();
    case kColumnLocation: return item.Folder();
    case kColumnPdfPages: return item.Pdf().pageCountText;
    case kColumnPdfSecurity: return item.Pdf().securityText;
    case kColumnPdfTitle: return item.Pdf().title;
    case kColumnPdfAuthor: return item.Pdf().author;
    case kColumnPdfSubject: return item.Pdf().subject;
    case kColumnPdfKeywords: return item.Pdf().keywords;
    default: return wxString();
    }
}

}  // namespace velmora
