// What the file manager hands the launcher: the chosen files as paths (absolute or
// relative to the working folder) or as file:// URIs, in any bytes.
#pragma once
#include <optional>
#include <string>

namespace velmora {

// The absolute, lexically normal path an argument names ("/a//b/./c/../d" becomes
// "/a/b/d"); nullopt for a URI that is not a local file:// URI or does not decode.
std::optional<std::string> ChosenPath(const std::string& argument, const std::string& workingFolder);

}  // namespace velmora
