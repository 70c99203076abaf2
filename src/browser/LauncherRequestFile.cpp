/*
 * Deletes a launcher request file only after checking its name prefix, that it is a regular file,
 * and that this user owns it.
 */
#include "browser/LauncherRequestFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "browser/RequestFileWriter.h"

namespace velmora {

bool RemoveLauncherRequestFile(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.rfind(kRequestFilePrefix, 0) != 0)
        return false;
    struct stat info {};
    // lstat, not stat, so a symbolic link named like a request file is judged as a link and
    // refused.
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid())
        return false;
    return unlink(path.c_str()) == 0;
}

}  // namespace velmora
