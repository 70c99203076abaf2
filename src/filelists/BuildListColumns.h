// The twelve columns of the build list: headings, widths, alignment, and the text each
// shows for a record.
#pragma once
#include <array>

#include <wx/string.h>

#include "filelists/FileListItem.h"

namespace velmora {

struct BuildListColumnInfo {
    const char* heading;
    int width;
    bool rightAligned;
};

extern const std::array<BuildListColumnInfo, 12> kBuildListColumns;

// The text a column shows for the record. The Type column shows the stored type name;
// the caller looks it up first when it is not yet known.
wxString BuildListColumnText(const FileListItem& item, int column);

// A text about as wide as what the column usually shows (a long file name, a size in
// bytes, a date with its time in the local format): the list sizes a column's default
// width to it at the font it draws with, so that larger text is not cut.
wxString TypicalColumnText(int column);

// The last-write time as local date and time ("%x %X"); empty for a name that is ".."
// or begins with ".".
wxString LastModifiedText(const FileListItem& item);

}  // namespace velmora
