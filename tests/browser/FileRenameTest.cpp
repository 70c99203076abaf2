/*
 * Checks that renaming a file only ever gives it a new name in its own folder: a taken name, a
 * name with a separator, "..", or an empty name fails, and a free name renames.
 */
#include "browser/FileRename.h"

#include <gtest/gtest.h>

#include "BrowserFixture.h"

namespace {

using namespace velmora;
using namespace velmora::test;

TEST(FileRename, RenamesInPlaceButNeverReplacesOrLeavesTheFolder)
{
    TempDir dir;
    const wxString a = MakeFile(dir / "a.jpg", 3);
    MakeFile(dir / "taken.jpg", 5);
    struct Case {
        const char* newName;
        RenameOutcome expected;
    };
    const Case cases[] = {
        {"taken.jpg", RenameOutcome::Failed}, {"sub/x.jpg", RenameOutcome::Failed},
        {"..", RenameOutcome::Failed},        {"", RenameOutcome::Failed},
        {"b.jpg", RenameOutcome::Renamed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenameInFolder(a, c.newName), c.expected) << c.newName;
    EXPECT_TRUE(std::filesystem::exists(dir / "b.jpg"));
    // The failed rename onto taken.jpg left that file as it was, still 5 bytes long.
    EXPECT_EQ(std::filesystem::file_size(dir / "taken.jpg"), 5u);
    // a.jpg is already gone after the rename to b.jpg, so its old path now reports NotFound, not
    // Failed.
    EXPECT_EQ(RenameInFolder(a, "c.jpg"), RenameOutcome::NotFound);
}

}  // namespace
