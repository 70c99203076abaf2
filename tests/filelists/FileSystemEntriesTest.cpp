#include "filelists/FileSystemEntries.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/NoThreadLeft.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A folder large enough to be read with helper threads, read where the system gives
// no thread for them: this thread reads their share, and every file comes.
TEST(FileSystemEntriesTest, AFolderWhoseHelpersGetNoThreadIsReadWhole)
{
    test::TempDir dir;
    const fs::path folder = dir / "many";
    fs::create_directory(folder);
    for (int i = 0; i < 3000; ++i)
        std::ofstream(folder / ("f" + std::to_string(i) + ".png")) << i;
    // The child may run as nobody.
    fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);

    const std::string said = test::WithNoThreadLeft([&] {
        const std::vector<FileListItem> files = ReadFolderFiles(wxString(folder.string()), [] { return true; });
        size_t withSize = 0;
        for (const FileListItem& file : files)
            withSize += file.size > 0;
        return std::to_string(files.size()) + " files, " + std::to_string(withSize) + " with a size";
    });
    EXPECT_EQ(said, "3000 files, 3000 with a size");
}

}  // namespace
}  // namespace velmora
