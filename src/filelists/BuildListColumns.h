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

// The last-write time as local date and time ("%x %X"); empty for a name that is ".."
// or begins with ".".
wxString LastModifiedText(const FileListItem& item);

}  // namespace velmora
