/*
 * Lists one folder with std::filesystem, turning each native name into a string in the file-name
 * encoding. The names are sorted with CompareNames, and each is then turned into a FileListItem
 * through ReadFileEntry and split into folders or files. Every record of the folder shares one
 * prefix string. Error codes are used throughout, so an unreadable folder gives an empty result
 * with readable left false instead of throwing.
 */
#include "browser/FolderEntries.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>

#include <wx/strconv.h>

#include "browser/BrowserPaths.h"
#include "filelists/FileSystemEntries.h"
#include "filelists/NameOrder.h"

namespace velmora {

FolderEntries ReadFolderEntries(const wxString& folder, bool withHiddenFolders)
{
    FolderEntries entries;
    wxString prefix = folder;
    AddTrailingSlash(prefix);
    const wxCharBuffer native = prefix.mb_str(*wxConvFileName);
    // An empty prefix, or one the file-name encoding cannot hold, gives an empty result that is
    // not readable.
    if (!native.data() || prefix.empty())
        return entries;

    struct Found {
        wxString name;
        bool isLink;
    };
    std::vector<Found> found;
    std::error_code error;
    std::filesystem::directory_iterator it(std::string(native.data()), error);
    if (error)
        return entries;
    entries.readable = true;
    // A failing increment sets error and ends the loop; the names found so far are kept and
    // readable stays true.
    for (std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name == "." || name == "..")
            continue;
        std::error_code typeError;
        // A dot name is skipped unless hidden folders were asked for and this entry is a folder; a
        // type error counts as not a folder.
        if (name[0] == '.' && !(withHiddenFolders && it->is_directory(typeError)))
            continue;
        const wxString wideName(name.c_str(), *wxConvFileName);
        if (wideName.empty())
            continue;  // not representable in the file-name encoding
        std::error_code linkError;
        // The link flag comes from the directory entry itself, because ReadFileEntry is given the
        // path and may follow the link.
        found.push_back({wideName, it->is_symlink(linkError)});
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return CompareNames(a.name, b.name) < 0; });

    // The folder's records share its path.
    const std::shared_ptr<const wxString> sharedPrefix = FileListItem::SharedFolderPrefix(prefix);
    for (const Found& entry : found) {
        std::optional<FileListItem> item = ReadFileEntry(prefix + entry.name);
        if (!item)
            continue;  // vanished, or a link to nothing
        item->SetPathInFolder(sharedPrefix, wxString(entry.name));
        if (item->IsFolder()) {
            entries.folders.push_back(std::move(*item));
            entries.folderIsLink.push_back(entry.isLink);
            entries.folderIsHidden.push_back(entry.name.StartsWith("."));
        } else {
            entries.files.push_back(std::move(*item));
        }
    }
    return entries;
}

}  // namespace velmora
