/*
 * Checks ReadSubfolders, which lists a folder's subfolders and links to folders by name, and
 * TreeWayReader. Start hands the reader a generation number and a WayPlaces. It settles the target
 * and root folders and reads the subfolders of every folder on the way to the target and to the
 * list folder's nearest existing folder. It returns one TreeWay through a function standing for
 * the window's thread and a delivery callback, while errors go to a third callback. A newer Start
 * supersedes a reading still running: the old answer is never delivered, and destroying the reader
 * does not wait for it.
 */
#include "browser/TreeWayReader.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <memory>
#include <optional>
#include <atomic>
#include <thread>

#include "BrowserFixture.h"

namespace velmora {
namespace {

// The window's thread stood in for by the reading's own.
void RunAtOnce(std::function<void()> work)
{
    // Runs the work on the reading's own thread, so anything it delivers to must lock.
    work();
}

std::vector<wxString> Names(const SubfolderList& list)
{
    std::vector<wxString> names;
    for (const Subfolder& folder : list.folders)
        names.push_back(folder.name);
    return names;
}

// Only folders, links to folders among them, by name; hidden ones only when asked.
TEST(SubfoldersTest, OnlyFoldersAndLinksToFoldersByNameHiddenOnesWhenAsked)
{
    test::TempDir dir;
    for (const char* name : {"beta", "Alpha", ".secret", "gamma"})
        test::MakeFolder(dir.path() / name);
    for (int i = 0; i < 500; ++i)
        test::MakeFile(dir.path() / ("file" + std::to_string(i) + ".pdf"));
    // Three links: delta to a folder, dangling to nothing, linked-file to a file. Only delta is
    // listed.
    std::filesystem::create_symlink(dir.path() / "gamma", dir.path() / "delta");
    std::filesystem::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    std::filesystem::create_symlink(dir.path() / "file1.pdf", dir.path() / "linked-file");

    const SubfolderList plain = ReadSubfolders(test::Wx(dir.path()), false, [] { return true; });
    EXPECT_TRUE(plain.readable);
    EXPECT_EQ(Names(plain), (std::vector<wxString>{"Alpha", "beta", "delta", "gamma"}));
    // The link is listed under its own path, not gamma's.
    EXPECT_EQ(plain.folders[2].path, test::Wx(dir.path() / "delta"));

    // A trailing slash on the folder reads the same; the dot name is listed and flagged hidden.
    const SubfolderList hidden = ReadSubfolders(test::Wx(dir.path()) + "/", true, [] { return true; });
    EXPECT_EQ(Names(hidden), (std::vector<wxString>{".secret", "Alpha", "beta", "delta", "gamma"}));
    EXPECT_TRUE(hidden.folders[0].hidden);
    EXPECT_FALSE(hidden.folders[1].hidden);

    // A file or a missing path gives an unreadable list rather than an empty readable one.
    EXPECT_FALSE(ReadSubfolders(test::Wx(dir.path() / "file1.pdf"), false, [] { return true; }).readable);
    EXPECT_FALSE(ReadSubfolders(test::Wx(dir.path() / "missing"), false, [] { return true; }).readable);
}

// The folders whose subfolders came with the answer, by path.
std::vector<wxString> FoldersRead(const TreeWay& way)
{
    std::vector<wxString> read;
    // Expectations are compared with Sorted lists, so this relies on subfolders giving its keys in
    // order.
    for (const auto& [folder, list] : way.subfolders)
        read.push_back(folder);
    return read;
}

std::vector<wxString> Sorted(std::vector<wxString> paths)
{
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The reader asks for mounts by calling this function; here the root and the home folder are the
// two mounts.
std::function<std::vector<MountInfo>()> RootAndHome(const wxString& home)
{
    return [home] {
        return std::vector<MountInfo>{{"File System", "/", "Local Disk", "drive-harddisk"},
                                      {"Home", home, "Folder", "user-home"}};
    };
}

// Collects delivered TreeWays across threads. Wait returns the first one, or nullopt after ms
// milliseconds without any.
struct Answers {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<TreeWay> got;

    void Deliver(TreeWay branch)
    {
        std::lock_guard<std::mutex> lock(mutex);
        got.push_back(std::move(branch));
        changed.notify_all();
    }
    std::optional<TreeWay> Wait(int ms = 10000)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !got.empty(); }))
            return std::nullopt;
        // A copy, so later deliveries cannot change what the test holds.
        return got.front();
    }
};

// Where the window starts and what is read for it on the way: the last folder while it
// is there, the computer when named, else the desktop; the home folder stands for a
// desktop that is not there.
TEST(TreeWayReaderTest, FindsTheStartFolderAndReadsTheWayFromItsMount)
{
    test::TempDir dir;
    const auto home = dir.path() / "home";
    for (const char* folder : {"home/Desktop/on-desktop", "home/work/last/below", "outside"})
        test::MakeFolder(dir.path() / folder);
    test::MakeFile(dir.path() / "home/work/file.txt");
    const wxString homeText = test::Wx(home);
    const wxString desktop = test::Wx(home / "Desktop");
    const wxString last = test::Wx(home / "work/last");

    struct Case {
        const char* name;
        wxString last;
        bool computer;
        wxString desktop;
        wxString target;
        wxString root;
        std::vector<wxString> read;  // the folders whose subfolders came with the answer
    };
    // An existing last folder is the target, read from the desktop root down through home. A gone
    // folder falls back to the desktop. The computer gives an empty target with only the desktop
    // read. A missing desktop makes home the root while the desktop path stays the target. A file
    // named as the last folder stays the target, with the way read up to its folder.
    const Case cases[] = {
        {"the last folder is there", last, false, desktop, last, desktop,
         {desktop, homeText, homeText + "/work", last}},
        {"the last folder is gone", homeText + "/gone", false, desktop, desktop, desktop, {desktop, homeText}},
        {"the computer", "Computer", true, desktop, "", desktop, {desktop}},
        {"no desktop folder", homeText + "/gone", false, homeText + "/NoDesktop", homeText + "/NoDesktop", homeText,
         {homeText}},
        {"a file named as the last folder", homeText + "/work/file.txt", false, desktop,
         homeText + "/work/file.txt", desktop, {desktop, homeText, homeText + "/work"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answers answers;
        TreeWayReader reader(RunAtOnce, [&](TreeWay branch) { answers.Deliver(std::move(branch)); },
                             [](const wxString& message) { ADD_FAILURE() << message.utf8_string(); });
        WayPlaces places;
        places.goal = WayPlaces::Goal::kStart;
        places.target = c.last;
        places.targetIsComputer = c.computer;
        places.desktop = c.desktop;
        places.home = homeText;
        places.mounts = RootAndHome(homeText);
        reader.Start(3, places);
        const std::optional<TreeWay> branch = answers.Wait();
        ASSERT_TRUE(branch);
        // The generation given to Start comes back unchanged.
        EXPECT_EQ(branch->generation, 3u);
        EXPECT_EQ(branch->target, c.target);
        EXPECT_EQ(branch->rootFolder, c.root);
        ASSERT_EQ(branch->mounts.size(), 2u);
        EXPECT_EQ(FoldersRead(*branch), Sorted(c.read));
    }
}

// A folder to go to, a dropped file or folder, the computer, a folder that is not
// there, a folder read again: what the walk is told of it, and which ways come read with it (the folder's,
// or as far as it leads, and the list folder's nearest existing folder's).
TEST(TreeWayReaderTest, TellsWhetherTheFolderIsThereAndReadsItsWayAndTheListFoldersWay)
{
    test::TempDir dir;
    const auto home = dir.path() / "home";
    for (const char* folder : {"home/Desktop", "home/a/b", "home/c/d"})
        test::MakeFolder(dir.path() / folder);
    test::MakeFile(dir.path() / "home/a/file.pdf");
    const wxString h = test::Wx(home);
    const wxString desktop = h + "/Desktop";

    struct Case {
        const char* name;
        WayPlaces::Goal goal;
        wxString target;
        wxString listFolder;
        wxString reached;  // the target told
        bool exists;
        wxString anchor;
        std::vector<wxString> read;
    };
    // A folder that is not there stays the target with exists false, and the way is read as far as
    // it leads. A dropped file resolves to its folder, and a dropped folder loses its slash.
    // kNearest moves to the nearest existing folder, or to nothing, with exists true. A list
    // folder that is gone gives its nearest existing folder as the anchor, and its way is read
    // too.
    const Case cases[] = {
        {"a folder there", WayPlaces::Goal::kFolder, h + "/a/b", "", h + "/a/b", true, "", {desktop, h, h + "/a", h + "/a/b"}},
        {"a folder not there", WayPlaces::Goal::kFolder, h + "/a/gone/x", "", h + "/a/gone/x", false, "",
         {desktop, h, h + "/a"}},
        {"the computer", WayPlaces::Goal::kFolder, "", "", "", true, "", {desktop}},
        {"a dropped file", WayPlaces::Goal::kDropped, h + "/a/file.pdf", "", h + "/a", true, "",
         {desktop, h, h + "/a"}},
        {"a dropped folder", WayPlaces::Goal::kDropped, h + "/a/b/", "", h + "/a/b", true, "",
         {desktop, h, h + "/a", h + "/a/b"}},
        {"a folder read again that is there", WayPlaces::Goal::kNearest, h + "/a/b", "", h + "/a/b", true, "",
         {desktop, h, h + "/a", h + "/a/b"}},
        {"a folder read again that is gone", WayPlaces::Goal::kNearest, h + "/a/gone/x", "", h + "/a", true, "",
         {desktop, h, h + "/a"}},
        {"a folder read again, nothing of it there", WayPlaces::Goal::kNearest, "nowhere/x", "", "", true, "",
         {desktop}},
        {"the list's folder is gone", WayPlaces::Goal::kFolder, h + "/a", h + "/c/d/gone", h + "/a", true, h + "/c/d",
         {desktop, h, h + "/a", h + "/c", h + "/c/d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answers answers;
        TreeWayReader reader(RunAtOnce, [&](TreeWay way) { answers.Deliver(std::move(way)); },
                             [](const wxString& message) { ADD_FAILURE() << message.utf8_string(); });
        WayPlaces places;
        places.goal = c.goal;
        places.target = c.target;
        places.listFolder = c.listFolder;
        places.desktop = desktop;
        places.home = h;
        places.mounts = RootAndHome(h);
        reader.Start(7, places);
        const std::optional<TreeWay> way = answers.Wait();
        ASSERT_TRUE(way);
        EXPECT_EQ(way->target, c.reached);
        EXPECT_EQ(way->targetExists, c.exists);
        EXPECT_EQ(way->listAnchor, c.anchor);
        EXPECT_EQ(FoldersRead(*way), Sorted(c.read));
    }
}

// A reading stuck on a mount that does not answer is let go at once; what it finds
// later is not delivered, nor is the answer of a reading a newer one replaced.
TEST(TreeWayReaderTest, AStuckOrReplacedReadingDeliversNothingAndHoldsUpNoOne)
{
    test::TempDir dir;
    // Shared with the stuck reading, which may outlive the test's own variables.
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool stuck = false;
        bool release = false;
        int asked = 0;
    };
    auto gate = std::make_shared<Gate>();
    auto answers = std::make_shared<Answers>();
    WayPlaces places;
    // All three places are the temp folder, so only the mount call can hold the reading up.
    places.target = places.desktop = places.home = test::Wx(dir.path());
    places.mounts = [gate] {
        std::unique_lock<std::mutex> lock(gate->mutex);
        // Only the first call blocks, until it is released or 20 s pass; later readings get their
        // mounts at once.
        if (gate->asked++ == 0) {
            gate->stuck = true;
            gate->changed.notify_all();
            gate->changed.wait_for(lock, std::chrono::seconds(20), [&] { return gate->release; });
        }
        return std::vector<MountInfo>{{"File System", "/", "Local Disk", "drive-harddisk"}};
    };
    {
        // The callbacks hold shared pointers, so the stuck thread still has gate and answers after
        // the reader is gone.
        TreeWayReader reader(RunAtOnce, [answers](TreeWay branch) { answers->Deliver(std::move(branch)); },
                             [](const wxString& message) { ADD_FAILURE() << message.utf8_string(); });
        reader.Start(1, places);
        {
            std::unique_lock<std::mutex> lock(gate->mutex);
            // Waits until the first reading sits inside the mount call, so the second Start truly
            // overlaps it.
            ASSERT_TRUE(gate->changed.wait_for(lock, std::chrono::seconds(10), [&] { return gate->stuck; }));
        }
        reader.Start(2, places);
        const std::optional<TreeWay> newer = answers->Wait();
        ASSERT_TRUE(newer);
        // The newer answer comes through while the older reading is still blocked.
        EXPECT_EQ(newer->generation, 2u);
    }  // gone while the first reading is still stuck: no wait
    {
        std::lock_guard<std::mutex> lock(gate->mutex);
        // Released only after the reader was destroyed.
        gate->release = true;
        gate->changed.notify_all();
    }
    std::unique_lock<std::mutex> lock(answers->mutex);
    // Half a second with no second answer shows the released reading delivered nothing.
    EXPECT_FALSE(answers->changed.wait_for(lock, std::chrono::milliseconds(500), [&] { return answers->got.size() > 1; }))
        << "the stuck reading delivered after it was let go";
}

}  // namespace
}  // namespace velmora
