// Where a path really leads, found one symbolic link at a time, so that every look at
// the disk this takes can be made on the lanes of the mount it touches (ReadingLanes):
// a link to a mount that does not answer holds up that mount's readings, not those of
// the mount the link lies on.
#pragma once
#include <string>

namespace velmora {

struct FollowedPath {
    // The path with its first symbolic link replaced by where the link leads.
    std::string path;
    bool linkFollowed = false;
};

// Looks at the path's components in turn (lstat) up to its first symbolic link and
// follows it: the link's target (joined to the folders before the link, when relative)
// takes the place of the path up to the link, the rest comes after it. Without a link
// the path comes back absolute and normal ("." and ".." taken away against the folders
// before them, which are no links); a component that cannot be looked at ends the
// looks, the rest kept as given. A path that is not absolute comes back as it is.
FollowedPath FollowFirstLink(const std::string& path);

}  // namespace velmora
