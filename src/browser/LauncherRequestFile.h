// The request file the file-manager launcher hands the program is a private,
// temporary file: the program removes it once it has read it.
#pragma once
#include <string>

namespace velmora {

// Removes `path` when it is a request file as the launcher makes them: a regular file
// of this user's whose name starts with the launcher's prefix. Any other file the
// program was pointed at stays: it never deletes a file it was merely given to read.
// True when it was removed.
bool RemoveLauncherRequestFile(const std::string& path);

}  // namespace velmora
