/*
 * Checks that a NoOpenGlAtStart held in scope sets GDK_GL to "disable" only when the variable was
 * unset, keeps a value the person set, and restores the environment exactly, including leaving it
 * unset, once it ends.
 */
#include "platform/ui/NoOpenGlAtStart.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// Returns nullopt when unset, so an unset variable and an empty one compare differently.
std::optional<std::string> Value()
{
    const char* value = std::getenv("GDK_GL");
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// GTK starts with OpenGL left alone; the programs started later see the environment as
// the person left it.
TEST(NoOpenGlAtStartTest, TheSettingHoldsWhileGtkStartsAndThePersonsOwnStands)
{
    const struct {
        const char* name;
        std::optional<std::string> persons;
        std::string whileHeld;
    } cases[] = {
        {"none set", std::nullopt, "disable"},
        {"the person's own", "always", "always"},
    };
    for (const auto& c : cases) {
        if (c.persons)
            setenv("GDK_GL", c.persons->c_str(), 1);
        else
            unsetenv("GDK_GL");
        {
            // Held only for this block; the check after the block runs once it has ended.
            const velmora::NoOpenGlAtStart held;
            EXPECT_EQ(Value(), c.whileHeld) << c.name;
        }
        EXPECT_EQ(Value(), c.persons) << c.name << ": after";
    }
    // Leaves the variable unset for the tests that follow.
    unsetenv("GDK_GL");
}

}  // namespace
