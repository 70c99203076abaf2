/*
 * Builds the Properties text one path at a time, with a blank line between entries, and stops
 * early when wanted returns false.
 */
#include "browser/PropertiesText.h"

#include <optional>

#include <wx/datetime.h>

#include "browser/BrowserPaths.h"
#include "filelists/FileSystemEntries.h"
#include "platform/ByteSize.h"
#include "platform/Shell.h"

namespace velmora {

wxString ReadPropertiesText(const std::vector<wxString>& paths, const Shell* shell, const std::function<bool()>& wanted)
{
    wxString text;
    for (const wxString& path : paths) {
        if (!wanted())
            return text;
        const std::optional<FileListItem> entry = ReadFileEntry(path);
        if (!text.empty())
            text += "\n\n";
        text += "Name: " + LastComponent(path) + "\nLocation: " + ParentFolder(path);
        if (shell)
            text += "\nType: " + shell->GetTypeName(path);
        if (!entry) {
            text += "\n(not accessible)";
            continue;
        }
        // Folders get no size line.
        if (!entry->IsFolder())
            text += "\nSize: " + FormatByteSize(static_cast<std::uint64_t>(entry->size));
        // The division by 10^9 takes lastWriteTime as nanoseconds and gives the epoch seconds
        // wxDateTime expects; %x %X are the locale's date and time.
        text += "\nModified: " + wxDateTime(static_cast<time_t>(entry->lastWriteTime / 1000000000LL)).Format("%x %X");
    }
    return text;
}

}  // namespace velmora
