// What the file manager hands the launcher: the chosen files as paths (absolute or
// relative to the working folder) or as file:// URIs, in any bytes.
#pragma once
#include <optional>
#include <string>

namespace velmora {

// The absolute, lexically normal path an argument names ("/a//b/./c/../d" becomes
// "/a/b/d"); nullopt for a URI that is not a local file:// URI or does not decode.
std::optional<std::string> ChosenPath(const std::string& argument, const std::string& workingFolder);

// True when the path names a file a build takes: an image or PDF file by its extension,
// whatever its case ("Photo.Jpg"). GNOME Files offers its scripts for any file.
bool IsBuildablePath(const std::string& path);

}  // namespace velmora
