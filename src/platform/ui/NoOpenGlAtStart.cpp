/*
 * Sets GDK_GL=disable for the object's lifetime unless it is already set, and removes only a value
 * it set itself.
 */
#include "platform/ui/NoOpenGlAtStart.h"

#include <cstdlib>

namespace velmora {

namespace {
constexpr const char* kVariable = "GDK_GL";
}

NoOpenGlAtStart::NoOpenGlAtStart()
{
    if (std::getenv(kVariable))
        return;
    // The overwrite flag of 0 means a value that appeared in the meantime is kept.
    set_ = setenv(kVariable, "disable", 0) == 0;
}

NoOpenGlAtStart::~NoOpenGlAtStart()
{
    if (set_)
        unsetenv(kVariable);
}

}  // namespace velmora
