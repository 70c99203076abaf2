// The program's own temporary file as its writers hold it: locked while it is theirs,
// never left behind unless a writer is killed, placed over or beside a destination.
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "fixtures/Fixtures.h"
#include "pdf/document/OwnTemporary.h"
#include "pdf/pdf.h"
#include "support/TempDir.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// Names directly inside folder, not inside its subfolders; used to see what each case leaves
// behind.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Whether another holder could take the file's lock now.
bool Lockable(const std::string& path)
{
    // Opens a new descriptor, because flock locks belong to an open file description; if the
    // temporary holds its lock, this LOCK_NB attempt fails, and a lock taken here is released by
    // close.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened counts as not lockable.
    if (fd < 0) return false;
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return taken;
}

// Held means ok, a file name the program recognises as its own temporary, and a lock that no other
// holder can take.
void ExpectHeld(const pdf::OwnTemporary& temp)
{
    ASSERT_TRUE(temp.ok());
    EXPECT_TRUE(pdf::IsOwnTemporaryName(fs::path(temp.path()).filename().string())) << temp.path();
    EXPECT_FALSE(Lockable(temp.path())) << temp.path();
}

TEST(OwnTemporaryTest, NothingIsLeftUnlessPlacedAndTheFileStaysLockedWhileHeld)
{
    // Each case runs in a fresh empty folder; left is the exact set of names that must remain once
    // run has returned and its temporary has been destroyed.
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> run;
        std::set<std::string> left;
    };
    const Case cases[] = {
        {"dropped", [](const fs::path& folder) {
             pdf::OwnTemporary temp(folder.string());
             ExpectHeld(temp);
             // Bytes written to the file do not keep it: dropping the temporary removes it, so the
             // case expects an empty folder.
             WriteFileBytes(temp.path(), "partial");
         }, {}},
        {"unnamed, then named and dropped", [](const fs::path& folder) {
             // unnamed gives an open file with no directory entry: it is ok, its path is empty and
             // the folder is empty until giveName links it in.
             pdf::OwnTemporary temp = pdf::OwnTemporary::unnamed(folder.string());
             ASSERT_TRUE(temp.ok());
             EXPECT_EQ(temp.path(), "");
             EXPECT_TRUE(Names(folder).empty());
             ASSERT_TRUE(temp.giveName());
             ExpectHeld(temp);
         }, {}},
        {"moved, then dropped", [](const fs::path& folder) {
             pdf::OwnTemporary first(folder.string());
             // The moved-from object is no longer ok and has no path, while second holds the file
             // together with its lock.
             pdf::OwnTemporary second(std::move(first));
             EXPECT_FALSE(first.ok());
             EXPECT_EQ(first.path(), "");
             ExpectHeld(second);
         }, {}},
        {"replaced by another", [](const fs::path& folder) {
             pdf::OwnTemporary first(folder.string());
             pdf::OwnTemporary second(folder.string());
             const std::string kept = second.path();
             // Move assignment drops the file first held and takes over second's, so only kept
             // stays in the folder until the lambda returns.
             first = std::move(second);
             EXPECT_EQ(first.path(), kept);
             ExpectHeld(first);
             EXPECT_EQ(Names(folder), std::set<std::string>{fs::path(kept).filename().string()});
         }, {}},
        {"placed over a folder", [](const fs::path& folder) {
             fs::create_directory(folder / "sub");
             WriteFileBytes((folder / "sub" / "a").string(), "the user's");
             pdf::OwnTemporary temp(folder.string());
             // placeAt refuses a directory with EISDIR and leaves the user's folder and its
             // contents alone, yet it still gives up the temporary, so only sub is left.
             EXPECT_FALSE(temp.placeAt((folder / "sub").string()));
             EXPECT_EQ(errno, EISDIR);
             EXPECT_FALSE(temp.ok());
         }, {"sub"}},
        {"placed in a missing folder", [](const fs::path& folder) {
             pdf::OwnTemporary temp(folder.string());
             // A destination whose parent folder is missing fails with ENOENT, and the temporary's
             // own file is still removed when it is dropped.
             EXPECT_FALSE(temp.placeAt((folder / "missing" / "out").string()));
             EXPECT_EQ(errno, ENOENT);
         }, {}},
        {"unnamed, placed", [](const fs::path& folder) {
             pdf::OwnTemporary temp = pdf::OwnTemporary::unnamed(folder.string());
             ASSERT_TRUE(temp.ok());
             // Writing through fd works before the file has any name; placeAt links the content at
             // out, after which the object is no longer ok.
             ASSERT_EQ(::write(temp.fd(), "new", 3), 3);
             EXPECT_TRUE(temp.placeAt((folder / "out").string()));
             EXPECT_FALSE(temp.ok());
             EXPECT_EQ(ReadFileBytes((folder / "out").string()), "new");
         }, {"out"}},
    };
    TempDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Numbered subfolders keep each case's leftovers apart.
        const fs::path folder = dir / std::to_string(n++);
        fs::create_directory(folder);
        c.run(folder);
        // Checked after run returns, so after the case's temporary has been destroyed.
        EXPECT_EQ(Names(folder), c.left);
    }
}

TEST(OwnTemporaryTest, ANewNameIsTakenOnlyWhereNoFileHasIt)
{
    TempDir dir;
    // placeAtNew is run against both kinds of temporary.
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        const fs::path folder = dir / (unnamed ? "unnamed" : "named");
        fs::create_directory(folder);
        const std::string taken = (folder / "taken.pdf").string(), free = (folder / "free.pdf").string();
        WriteFileBytes(taken, "the user's");
        // The occupied destination comes first; the free one is then tried with a new temporary in
        // the same folder.
        for (const std::string& destination : {taken, free}) {
            pdf::OwnTemporary temp = unnamed ? pdf::OwnTemporary::unnamed(folder.string())
                                             : pdf::OwnTemporary(folder.string());
            ASSERT_TRUE(temp.ok());
            ASSERT_EQ(::write(temp.fd(), "new", 3), 3);
            const std::string path = temp.path();
            if (destination == taken) {
                // Occupied changes nothing: the user's bytes stay, and the temporary stays ok at
                // its own path.
                EXPECT_EQ(temp.placeAtNew(destination), pdf::OwnTemporary::NewName::Occupied);
                EXPECT_EQ(ReadFileBytes(taken), "the user's");
                EXPECT_TRUE(temp.ok());
                EXPECT_EQ(temp.path(), path);
            } else {
                // Taken moves the content to the free name and ends the temporary.
                EXPECT_EQ(temp.placeAtNew(destination), pdf::OwnTemporary::NewName::Taken);
                EXPECT_FALSE(temp.ok());
                EXPECT_EQ(ReadFileBytes(free), "new");
            }
        }
        // The temporary that met Occupied was dropped at the end of its iteration, so only the two
        // destinations remain.
        EXPECT_EQ(Names(folder), (std::set<std::string>{"free.pdf", "taken.pdf"}));
    }
}

}  // namespace
}  // namespace velmora::test
