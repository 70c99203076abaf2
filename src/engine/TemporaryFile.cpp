/*
 * Unlinks the held path on Remove, on destruction and when moved over; a move hands the path
 * across.
 */
#include "engine/TemporaryFile.h"

#include <unistd.h>

namespace velmora {

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept
{
    if (this != &other) {
        Remove();
        path_ = std::move(other.path_);
        // Cleared so the moved-from holder removes nothing.
        other.path_.clear();
    }
    return *this;
}

void TemporaryFile::Remove()
{
    if (!path_.empty())
        unlink(path_.c_str());
    path_.clear();
}

}  // namespace velmora
