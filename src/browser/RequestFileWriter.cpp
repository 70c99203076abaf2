/*
 * Turns chosen absolute paths into a request for the build reader and writes it as text.
 * MakeBuildRequest first refuses paths with CR or LF, then narrows a common folder over the rest.
 * It refuses every path if that folder is too long, else each one whose relative name is. It names
 * the destination after the folder. FormatBuildRequest writes four tagged sections, each line
 * ended by CR LF.
 */
#include "browser/RequestFileWriter.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // A path with no slash, or one directly under the root, has "/" as its parent.
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

// The longest folder that holds `path` and every folder that `common` named before.
std::string CommonFolder(const std::string& common, const std::string& path)
{
    std::string folder = common;
    // Climbs from common until path lies strictly inside it. With "/a/b/c" and "/a/b/d/x",
    // "/a/b/c" fails and "/a/b" is returned. The byte after the prefix must be '/', so "/a/bc" is
    // not inside "/a/b".
    while (folder != "/") {
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/')
            return folder;
        folder = ParentOf(folder);
    }
    return folder;
}

std::string RelativeTo(const std::string& folder, const std::string& path)
{
    // At the root only the leading slash is dropped; elsewhere the folder and its separator are.
    return folder == "/" ? path.substr(1) : path.substr(folder.size() + 1);
}

bool CarriesLineBreak(const std::string& path)
{
    return path.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

RequestSelection MakeBuildRequest(const std::vector<std::string>& paths, bool allToOne)
{
    RequestSelection selection;
    std::vector<std::string> kept;
    for (const std::string& path : paths) {
        if (CarriesLineBreak(path))
            selection.refused.push_back({path, RefusalReason::kLineBreak});
        else
            kept.push_back(path);
    }
    BuildRequest& request = selection.request;
    request.buildingMode = allToOne ? "AllToOne" : "OneToOne";
    if (kept.empty()) return selection;

    // Starting from the first path's parent lets a single path yield its own folder.
    std::string folder = ParentOf(kept.front());
    for (const std::string& path : kept) folder = CommonFolder(folder, path);
    // The reader takes at most this many bytes of a line; a longer one would name
    // another file.
    if (folder.size() > kMaxRequestLineBytes) {
        for (const std::string& path : kept) selection.refused.push_back({path, RefusalReason::kTooLong});
        return selection;
    }
    request.currentFolder = folder;
    for (const std::string& path : kept) {
        std::string name = RelativeTo(folder, path);
        if (name.size() > kMaxRequestLineBytes)
            selection.refused.push_back({path, RefusalReason::kTooLong});
        else
            request.names.push_back(std::move(name));
    }
    if (request.names.empty()) return selection;

    // The folder's last component names the destination; the root has none, so the default name is
    // used.
    const std::string folderName = folder == "/" ? std::string() : folder.substr(folder.rfind('/') + 1);
    request.destinationPdf = folderName.empty() ? "Velmora PDF" : folderName;
    return selection;
}

std::string FormatBuildRequest(const BuildRequest& request)
{
    std::string text;
    text += "<Building Mode>";
    text += kLineEnd + request.buildingMode + kLineEnd;
    text += "<Current Folder>";
    text += kLineEnd + request.currentFolder + kLineEnd;
    text += "<Destination PDF File>";
    text += kLineEnd + request.destinationPdf + kLineEnd;
    text += "<Current Selected Files>";
    text += kLineEnd;
    for (const std::string& name : request.names) text += name + kLineEnd;
    return text;
}

}  // namespace velmora
