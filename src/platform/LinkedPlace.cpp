/*
 * Follows only the first symbolic link on an absolute path. It walks the components, resolves "."
 * and ".." as text, and lstats each prefix. At the first link it puts the link's target in place
 * of that prefix, appends the remaining components, and reports true. Links further on in the
 * result are left as they are.
 */
#include "platform/LinkedPlace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace velmora {

namespace {

// Empty components from doubled or trailing slashes are dropped: "/a//b/" gives {"a", "b"}.
std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    for (size_t at = 0; at < path.size();) {
        const size_t slash = path.find('/', at);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > at)
            parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// Appends the parts from `from` on with one slash before each; an empty base with no parts gives
// "/".
std::string Joined(std::string base, const std::vector<std::string>& parts, size_t from)
{
    for (size_t at = from; at < parts.size(); ++at) {
        if (base.empty() || base.back() != '/')
            base += '/';
        base += parts[at];
    }
    return base.empty() ? std::string("/") : base;
}

// The link's target; empty when it cannot be read.
std::string LinkTarget(const std::string& link, size_t size)
{
    // A link's st_size is its target's length, and one extra byte lets a full read be told from a
    // truncated one; a size of 0 starts at 256 bytes.
    std::string target(size > 0 ? size + 1 : 256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
        if (length < 0)
            return {};
        // A length that fills the buffer may be cut short, so the buffer doubles and the read is
        // tried again.
        if (static_cast<size_t>(length) < target.size()) {
            target.resize(static_cast<size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);  // grew since it was looked at
    }
}

}  // namespace

FollowedPath FollowFirstLink(const std::string& path)
{
    // Empty or relative paths are returned unchanged and reported as not followed.
    if (path.empty() || path[0] != '/')
        return {path, false};
    const std::vector<std::string> parts = Components(path);
    // The folders looked at so far, none a link ("" for the root).
    std::string real;
    for (size_t at = 0; at < parts.size(); ++at) {
        const std::string& part = parts[at];
        if (part == ".")
            continue;
        if (part == "..") {
            // ".." removes the last folder of `real` and stays at the root when none is left; this
            // is exact because no folder in `real` is a link.
            real.erase(real.rfind('/') == std::string::npos ? 0 : real.rfind('/'));
            continue;
        }
        std::string candidate = real + "/" + part;
        struct stat info {};
        // A component that cannot be looked at ends the walk: the rest is joined on unchanged and
        // reported as not followed.
        if (::lstat(candidate.c_str(), &info) != 0)
            return {Joined(candidate, parts, at + 1), false};
        if (S_ISLNK(info.st_mode)) {
            const std::string target = LinkTarget(candidate, static_cast<size_t>(info.st_size));
            if (target.empty())
                return {Joined(candidate, parts, at + 1), false};
            // A relative target counts from the link's folder: link "/a/l" to "../b" with the rest
            // "c" gives "/a/../b/c", not normalized.
            std::string base = target[0] == '/' ? target : real + "/" + target;
            return {Joined(std::move(base), parts, at + 1), true};
        }
        real = std::move(candidate);
    }
    // With no link on the way, the normalized path is returned, "/" for the root.
    return {real.empty() ? std::string("/") : real, false};
}

}  // namespace velmora
