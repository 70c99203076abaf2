// Which mount holds a path, from the kernel's table of mounts (/proc/self/mounts), kept
// in memory. Reading the table never waits for a mount, but it is still a file: it is
// read again only beside the window (Refresh), and the window's thread asks the copy
// in memory (Holding), which may be a little old or, before the first reading, empty:
// a path then counts as being on "/".
#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace velmora {

class MountTable {
public:
    // The deepest mount point at or above the path ("/" when none is known).
    std::string Holding(const std::string& path) const;
    // Reads the table again when the copy is older than `age`; a caller that comes while
    // another reads it waits for that reading and takes its copy.
    void Refresh(std::chrono::steady_clock::duration age);

private:
    mutable std::mutex mutex_;
    // Held while the table is read (Refresh), never by Holding.
    std::mutex readingMutex_;
    std::vector<std::string> points_;
    std::chrono::steady_clock::time_point readAt_{};
    bool read_ = false;
};

}  // namespace velmora
