#include "platform/MountTable.h"

#include <fstream>
#include <sstream>

namespace velmora {

namespace {

// The table writes a space, tab, newline or backslash of a mount point as \ooo.
std::string Unescaped(const std::string& field)
{
    std::string text;
    for (size_t at = 0; at < field.size(); ++at) {
        if (field[at] == '\\' && at + 3 < field.size()) {
            const std::string digits = field.substr(at + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                text += static_cast<char>(std::stoi(digits, nullptr, 8));
                at += 3;
                continue;
            }
        }
        text += field[at];
    }
    return text;
}

bool IsSameOrBelow(const std::string& path, const std::string& point)
{
    if (point == "/")
        return !path.empty() && path[0] == '/';
    return path.compare(0, point.size(), point) == 0 && (path.size() == point.size() || path[point.size()] == '/');
}

}  // namespace

std::string MountTable::Holding(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string best = "/";
    for (const std::string& point : points_)
        if (point.size() > best.size() && IsSameOrBelow(path, point))
            best = point;
    return best;
}

void MountTable::Refresh(std::chrono::steady_clock::duration age)
{
    // One reading at a time, and none taken for done before it is: a lane that came
    // while another read the table would else go on with the old copy (empty at first)
    // and count its reading on the wrong mount. The table never waits for a mount, and
    // the window's thread never takes this lock.
    std::lock_guard<std::mutex> reading(readingMutex_);
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (read_ && now - readAt_ < age)
            return;
    }
    std::vector<std::string> points;
    std::ifstream table("/proc/self/mounts");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string device, point;
        if (fields >> device >> point)
            points.push_back(Unescaped(point));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    points_ = std::move(points);
    read_ = true;
    readAt_ = now;
}

}  // namespace velmora
