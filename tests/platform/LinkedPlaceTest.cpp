#include "platform/LinkedPlace.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A path's first link is followed, relative or absolute, with the rest of the path
// after it; "." and ".." go against folders that are no links; a missing component
// ends the looks; until no link is left, the path where it really leads.
TEST(LinkedPlaceTest, TheFirstLinkIsFollowedWithTheRestOfThePathAfterIt)
{
    test::TempDir temp;
    const fs::path dir = fs::canonical(temp.path());
    fs::create_directories(dir / "far" / "inside");
    fs::create_directories(dir / "near");
    fs::create_directory_symlink("../far", dir / "near" / "relative");
    fs::create_directory_symlink(dir / "far", dir / "near" / "absolute");
    fs::create_directory_symlink("relative/inside", dir / "near" / "chained");
    const std::string d = dir.string();
    struct Case {
        std::string path;
        std::string followed;
        bool linkFollowed;
    };
    const Case cases[] = {
        {d + "/near/relative/inside", d + "/near/../far/inside", true},
        {d + "/near/absolute/inside/", d + "/far/inside", true},
        {d + "/near/chained", d + "/near/relative/inside", true},
        {d + "/./near/../far//inside", d + "/far/inside", false},
        {d + "/far/missing/../x", d + "/far/missing/../x", false},
        {"relative/path", "relative/path", false},
        {"/", "/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FollowedPath step = FollowFirstLink(c.path);
        EXPECT_EQ(step.path, c.followed);
        EXPECT_EQ(step.linkFollowed, c.linkFollowed);
    }

    // Followed until no link is left: where the path really leads.
    std::string path = d + "/near/chained";
    for (FollowedPath step{path, true}; step.linkFollowed; path = step.path)
        step = FollowFirstLink(path);
    EXPECT_EQ(path, d + "/far/inside");
}

}  // namespace
}  // namespace velmora
