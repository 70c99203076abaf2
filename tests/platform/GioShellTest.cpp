/*
 * Tests GioShell inside the desktop sandbox, whose home folder stands in for the user's. Type
 * names and icon names are checked for a file, a folder and a name that does not exist, and
 * GetListedType must give the same answers as the single-path calls. Trashing moves a file into
 * the sandbox home's data/Trash/files, and a failure puts the missing file's name in the error
 * text. The mount list must start with the root and then the sandbox home, and free space and
 * mount points are checked by path. Special folders must resolve under the sandbox home.
 */
#include "platform/GioShell.h"

#include "DesktopSandbox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace velmora {
namespace {

using test::DesktopSandbox;
using test::TempDir;

// Converts a path to wxString through UTF-8, so the shell is asked about the same bytes the test
// wrote to disk.
wxString Text(const std::filesystem::path& path)
{
    return wxString::FromUTF8(path.string());
}

TEST(GioShellTest, TypeNamesAndIconsComeFromTheContentType)
{
    TempDir dir;
    std::ofstream(dir / "report.pdf") << "%PDF-1.4\n";
    GioShell shell;
    EXPECT_EQ(shell.GetTypeName(Text(dir / "report.pdf")), "PDF document");
    EXPECT_EQ(shell.GetIconName(Text(dir / "report.pdf")), "application-pdf");
    EXPECT_EQ(shell.GetTypeName(Text(dir.path())), "Folder");
    EXPECT_EQ(shell.GetIconName(Text(dir.path())), "folder");
    // Listing does not read files: a name that is not there still gets its type.
    EXPECT_EQ(shell.GetTypeName(Text(dir / "scan.tiff")), "TIFF image");
    // A list that knows its entry's kind gets the same answers without a second look,
    // asked again too (types already seen), and for names whose type is more than their
    // last extension says.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [path, folder] :
             {std::pair{dir / "report.pdf", false}, std::pair{dir.path(), true}, std::pair{dir / "scan.tiff", false},
              std::pair{dir / "notes.TXT", false}, std::pair{dir / "CMakeLists.txt", false},
              std::pair{dir / "notes.txt", false}, std::pair{dir / "backup.tar.gz", false},
              std::pair{dir / "data.gz", false}}) {
            // The expected answers come from GetTypeName and GetIconName rather than fixed
            // strings, so this checks agreement only. Folders must pass true, and the second pass
            // repeats every name after its type has been seen once.
            const Shell::ListedType listed = shell.GetListedType(Text(path), folder);
            EXPECT_EQ(listed.typeName, shell.GetTypeName(Text(path))) << path;
            EXPECT_EQ(listed.iconName, shell.GetIconName(Text(path))) << path;
        }
}

TEST(GioShellTest, TrashTakesTheFileAndSaysWhenItCannot)
{
    TempDir dir;
    const std::filesystem::path file = DesktopSandbox::Home() / "old.pdf";
    std::ofstream(file) << "x";
    GioShell shell;
    wxString error;
    // ASSERT stops the test here, because the existence checks below mean nothing if the move
    // failed. The error text is streamed to help diagnose the failure.
    ASSERT_EQ(shell.MoveToTrash(Text(file), &error), TrashOutcome::Trashed) << error;
    EXPECT_FALSE(std::filesystem::exists(file));
    // The trash sits under the sandbox home's data folder, the same folder that
    // GetSpecialFolder(Data) returns in the last test.
    EXPECT_TRUE(std::filesystem::exists(DesktopSandbox::Home() / "data" / "Trash" / "files" / "old.pdf"));

    // The same error string is reused, so the find only passes if this failed call wrote a message
    // naming the file.
    EXPECT_EQ(shell.MoveToTrash(Text(dir / "missing.pdf"), &error), TrashOutcome::Failed);
    EXPECT_NE(error.find("missing.pdf"), wxNOT_FOUND);
    EXPECT_FALSE(shell.OpenWithDefaultApplication(Text(dir / "missing.pdf"), &error));
    EXPECT_NE(error.find("missing.pdf"), wxNOT_FOUND);
}

TEST(GioShellTest, MountsFreeSpaceAndTheMountPointOfAPath)
{
    TempDir dir;
    GioShell shell;
    std::vector<MountInfo> mounts = shell.GetMounts();
    // At least two mounts are needed so that indexing [0] and [1] below is valid.
    ASSERT_GE(mounts.size(), 2u);
    EXPECT_EQ(mounts[0].rootPath, "/");
    EXPECT_GT(mounts[0].totalBytes, 0u);
    EXPECT_EQ(mounts[1].rootPath, Text(DesktopSandbox::Home()));
    for (const MountInfo& mount : mounts)
        EXPECT_FALSE(mount.displayName.empty()) << mount.rootPath;

    std::optional<std::uint64_t> free = shell.GetFreeBytes(Text(dir.path()));
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(*free, 0u);
    // A path that does not exist gives no value at all, not zero.
    EXPECT_FALSE(shell.GetFreeBytes(Text(dir / "missing")).has_value());

    EXPECT_EQ(shell.GetMountPoint("/"), "/");
    // The answer is the deepest mount that holds the path, so a path under /proc reports /proc
    // rather than "/".
    EXPECT_EQ(shell.GetMountPoint("/proc/self/fd"), "/proc");
    // A destination still to be made belongs to the mount of its nearest folder.
    wxString mountPoint = shell.GetMountPoint(Text(dir / "new" / "out.pdf"));
    // For a destination that is not there yet, the mount point must be a prefix of the temporary
    // folder that holds it.
    EXPECT_TRUE(Text(dir.path()).StartsWith(mountPoint)) << mountPoint;
    struct stat a {}, b {};
    ASSERT_EQ(stat(mountPoint.utf8_str(), &a), 0);
    ASSERT_EQ(stat(dir.path().c_str(), &b), 0);
    // Equal st_dev shows the prefix is the temporary folder's real filesystem, not just any
    // ancestor folder.
    EXPECT_EQ(a.st_dev, b.st_dev);
}

TEST(GioShellTest, SpecialFoldersFollowTheUsersFolders)
{
    GioShell shell;
    const wxString home = Text(DesktopSandbox::Home());
    EXPECT_EQ(shell.GetSpecialFolder(SpecialFolder::Home), home);
    // With no desktop folder in the sandbox, Desktop falls back to the home folder.
    EXPECT_EQ(shell.GetSpecialFolder(SpecialFolder::Desktop), home);  // no desktop folder made
    EXPECT_EQ(shell.GetSpecialFolder(SpecialFolder::Config), home + "/config");
    EXPECT_EQ(shell.GetSpecialFolder(SpecialFolder::Data), home + "/data");
}

}  // namespace
}  // namespace velmora
