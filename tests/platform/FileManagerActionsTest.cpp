#include "platform/FileManagerActions.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

#include <algorithm>

#include <glib.h>
#include <gtest/gtest.h>

#include "fixtures/Fixtures.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using velmora::test::RunCommand;
using velmora::test::ShellQuote;
using velmora::test::TempDir;

namespace {

std::string Read(const fs::path& path)
{
    return velmora::test::ReadFileBytes(path.string());
}

void Write(const fs::path& path, const std::string& bytes, fs::perms perms = fs::perms(0644))
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, perms);
}

// Every regular file under the folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = Read(entry.path());
    return files;
}

const char* kUsersThunarActions =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n<action>\n\t<icon>utilities-terminal</icon>\n"
    "\t<name>Open Terminal Here</name>\n\t<unique-id>1234567890-1</unique-id>\n"
    "\t<command>exo-open --working-directory %f --launch TerminalEmulator</command>\n"
    "\t<description>Example for a custom action</description>\n\t<patterns>*</patterns>\n"
    "\t<directories/>\n</action>\n</actions>\n";

class FileManagerActionsTest : public testing::Test {
protected:
    FileManagerActionsTest()
    {
        places.dataHome = (home / "data").string();
        places.configHome = (home / "config").string();
        places.launcher = (home / "bin dir/velmora-file-action").string();  // a blank in the path
        places.iconPng = "\x89PNG fake icon";
        Write(places.launcher, "#!/bin/sh\n", fs::perms(0755));
    }

    TempDir home;
    velmora::FileManagerActionPlaces places;
};

TEST_F(FileManagerActionsTest, EnableWritesValidActionsForEveryFileManagerAndKeepsThunarsOwn)
{
    const fs::path thunar = home / "config/Thunar/uca.xml";
    Write(thunar, kUsersThunarActions);

    const velmora::FileManagerActionOutcome outcome = velmora::InstallFileManagerActions(places);
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failures.front();

    for (const std::string& file : velmora::FileManagerActionFiles(places)) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::is_regular_file(file));
        if (file.ends_with(".png")) continue;
        // Each action runs the launcher, whatever the quoting its file format needs.
        const std::string text = Read(file);
        EXPECT_NE(text.find("bin dir/velmora-file-action"), std::string::npos) << text;
    }
    const fs::path scripts = home / "data/nautilus/scripts/Velmora PDF Manager";
    for (const char* name : {"Build one PDF per file", "Build all into one PDF", "PDF settings"}) {
        const fs::path script = scripts / name;
        EXPECT_NE(fs::status(script).permissions() & fs::perms::owner_exec, fs::perms::none) << name;
        int status = -1;
        RunCommand("sh -n " + ShellQuote(script.string()), &status);
        EXPECT_EQ(status, 0) << name;
    }

    // The desktop entries pass the freedesktop validator.
    for (const char* entry : {"applications/com.brenholt.VelmoraPdfManager.desktop"}) {
        int status = -1;
        const std::string said =
            RunCommand("desktop-file-validate " + ShellQuote((home / "data" / entry).string()) + " 2>&1", &status);
        EXPECT_EQ(status, 0) << entry << ": " << said;
        EXPECT_EQ(said.find("error"), std::string::npos) << said;
        // Not even a hint (two main categories would show the program twice in a menu).
        EXPECT_EQ(said, "") << entry;
    }
    // Dolphin's service menu is KDE's own kind of entry (Type=Service), which the
    // validator knows only to say that such an entry takes no MimeType and Actions keys;
    // nothing else in it may be wrong.
    {
        const std::string said = RunCommand(
            "desktop-file-validate " + ShellQuote((home / "data/kio/servicemenus/velmora-pdf-manager.desktop").string()) +
            " 2>&1");
        std::istringstream lines(said);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(line.find("type is \"Service\" while this key is only valid for type \"Application\"") !=
                        std::string::npos) << line;
    }
    // Nemo shows its actions without a submenu: each names the program, and however
    // Nemo orders them (by file name or by name) the builds come before the settings.
    std::map<std::string, std::string> nemoNames;  // by file name
    for (const auto& entry : fs::directory_iterator(home / "data/nemo/actions")) {
        const std::string text = Read(entry.path());
        const std::size_t name = text.find("\nName=") + 6;
        nemoNames[entry.path().filename().string()] = text.substr(name, text.find('\n', name) - name);
    }
    std::vector<std::string> byFile, byName;
    for (const auto& [file, name] : nemoNames) byFile.push_back(name);
    byName = byFile;
    std::sort(byName.begin(), byName.end());
    for (const auto& names : {byFile, byName}) {
        ASSERT_EQ(names.size(), 3u);
        for (const std::string& name : names) EXPECT_TRUE(name.starts_with("Velmora PDF Manager: ")) << name;
        EXPECT_TRUE(names.back().ends_with("PDF settings"));
    }
    const std::string dolphin = Read(home / "data/kio/servicemenus/velmora-pdf-manager.desktop");
    EXPECT_NE(dolphin.find("MimeType=image/jpeg;"), std::string::npos);
    EXPECT_NE(dolphin.find("Exec=\"" + places.launcher + "\" all-to-one -- %F"), std::string::npos) << dolphin;

    // Thunar's list keeps the user's action and gains ours, and stays well-formed.
    const std::string merged = Read(thunar);
    EXPECT_NE(merged.find("Open Terminal Here"), std::string::npos);
    EXPECT_NE(merged.find("<unique-id>velmora-pdf-manager-one-to-one</unique-id>"), std::string::npos);
    EXPECT_NE(merged.find("<command>'" + places.launcher + "' one-to-one -- %F</command>"), std::string::npos);
    int status = -1;
    RunCommand("python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' " +
                   ShellQuote(thunar.string()),
               &status);
    EXPECT_EQ(status, 0);
    const std::string said = RunCommand("xmllint --noout " + ShellQuote(thunar.string()) + " 2>&1", &status);
    EXPECT_EQ(status, 0) << said;

    // Thunar matches the patterns with case: every spelling of a file the program
    // builds from gets the actions, and nothing else does.
    const std::size_t patternsAt = merged.find("<patterns>", merged.find("velmora-pdf-manager-one-to-one"));
    std::istringstream patterns(merged.substr(patternsAt + 10, merged.find("</patterns>", patternsAt) - patternsAt - 10));
    std::vector<std::string> globs;
    for (std::string glob; std::getline(patterns, glob, ';');) globs.push_back(glob);
    auto matched = [&](const char* name) {
        return std::any_of(globs.begin(), globs.end(),
                           [&](const std::string& glob) { return g_pattern_match_simple(glob.c_str(), name); });
    };
    for (const char* name : {"Photo.Jpg", "Mixed.Png", "Doc.Pdf", "scan.TiFf", "IMG.JPEG", "a.jp2", "b.JP2", "c.Gif"})
        EXPECT_TRUE(matched(name)) << name;
    for (const char* name : {"notes.txt", "Photo.Jpg.txt", "pdf"}) EXPECT_FALSE(matched(name)) << name;

    // Enabling again changes nothing.
    const auto before = Snapshot(home.path());
    EXPECT_TRUE(velmora::InstallFileManagerActions(places).Succeeded());
    EXPECT_EQ(Snapshot(home.path()), before);
}

TEST_F(FileManagerActionsTest, DisableRemovesExactlyWhatEnableWrote)
{
    Write(home / "config/Thunar/uca.xml", kUsersThunarActions);
    // The user's own script beside ours, and a file of somebody else's under one of our names.
    Write(home / "data/nautilus/scripts/Velmora PDF Manager/My own script", "#!/bin/sh\n", fs::perms(0755));
    Write(home / "data/applications/com.brenholt.VelmoraPdfManager.desktop.keep", "x");
    const auto before = Snapshot(home.path());

    ASSERT_TRUE(velmora::InstallFileManagerActions(places).Succeeded());
    ASSERT_TRUE(velmora::RemoveFileManagerActions(places).Succeeded());
    EXPECT_EQ(Snapshot(home.path()), before);
    // A second disable, with nothing installed, succeeds and changes nothing.
    ASSERT_TRUE(velmora::RemoveFileManagerActions(places).Succeeded());
    EXPECT_EQ(Snapshot(home.path()), before);

    // Without the user's Thunar list, the list enable made goes again with disable.
    fs::remove(home / "config/Thunar/uca.xml");
    ASSERT_TRUE(velmora::InstallFileManagerActions(places).Succeeded());
    ASSERT_TRUE(velmora::RemoveFileManagerActions(places).Succeeded());
    EXPECT_FALSE(fs::exists(home / "config/Thunar/uca.xml"));

    // A file at one of our names that enable did not write stays.
    const fs::path foreign = home / "data/applications/com.brenholt.VelmoraPdfManager.desktop";
    Write(foreign, "[Desktop Entry]\nType=Application\nName=Someone else's\nExec=true\n");
    ASSERT_TRUE(velmora::RemoveFileManagerActions(places).Succeeded());
    EXPECT_TRUE(fs::exists(foreign));
}

TEST_F(FileManagerActionsTest, DisableRemovesTheFoldersEnableMadeOnceTheyAreEmpty)
{
    // Every folder (all trees) under the base folders, which stay.
    auto folders = [&] {
        std::vector<std::string> found;
        for (const char* base : {"data", "config"})
            for (const auto& entry : fs::recursive_directory_iterator(home / base))
                if (entry.is_directory()) found.push_back(fs::relative(entry.path(), home.path()).string());
        std::sort(found.begin(), found.end());
        return found;
    };
    fs::create_directories(home / "data");
    fs::create_directories(home / "config");
    ASSERT_TRUE(velmora::InstallFileManagerActions(places).Succeeded());
    for (const char* made : {"config/Thunar", "data/applications", "data/nautilus/scripts", "data/nemo/actions",
                             "data/kio/servicemenus", "data/icons/hicolor/48x48/apps"})
        EXPECT_TRUE(fs::is_directory(home / made)) << made;
    ASSERT_TRUE(velmora::RemoveFileManagerActions(places).Succeeded());
    EXPECT_EQ(folders(), std::vector<std::string>{});

    // A folder that holds something of the person's stays, with the folders above it.
    Write(home / "data/applications/theirs.desktop", "[Desktop Entry]\n");
    Write(home / "data/nautilus/scripts/Their script", "#!/bin/sh\n", fs::perms(0755));
    ASSERT_TRUE(velmora::InstallFileManagerActions(places).Succeeded());
    ASSERT_TRUE(velmora::RemoveFileManagerActions(places).Succeeded());
    EXPECT_EQ(folders(), (std::vector<std::string>{"data/applications", "data/nautilus", "data/nautilus/scripts"}));
}

TEST_F(FileManagerActionsTest, FailuresNameWhatCouldNotBeWritten)
{
    // A missing launcher: every action would be dead, so nothing is installed.
    velmora::FileManagerActionPlaces missing = places;
    missing.launcher = (home / "nowhere/velmora-file-action").string();
    velmora::FileManagerActionOutcome outcome = velmora::InstallFileManagerActions(missing);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_NE(outcome.failures[0].find(missing.launcher), std::string::npos);
    EXPECT_FALSE(fs::exists(home / "data"));

    // A file where Nemo's folder belongs, and a Thunar list that is not one: the rest is
    // installed, each failure names its file, and the user's file is untouched.
    Write(home / "data/nemo/actions", "not a folder");
    Write(home / "config/Thunar/uca.xml", "garbage");
    outcome = velmora::InstallFileManagerActions(places);
    ASSERT_EQ(outcome.failures.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_NE(outcome.failures[i].find("nemo/actions"), std::string::npos);
    EXPECT_NE(outcome.failures[3].find("Thunar/uca.xml"), std::string::npos);
    EXPECT_EQ(Read(home / "config/Thunar/uca.xml"), "garbage");
    EXPECT_TRUE(fs::exists(home / "data/applications/com.brenholt.VelmoraPdfManager.desktop"));
}

TEST_F(FileManagerActionsTest, DisableLeavesTheFoldersThatWereThereBeforeEnable)
{
    // The person's own empty folders, and an entry an earlier version wrote under the
    // program's old name.
    const std::vector<std::string> theirs{"data/applications", "data/icons/hicolor/48x48/apps", "data/nemo",
                                          "config/Thunar"};
    for (const std::string& folder : theirs) fs::create_directories(home / folder);
    const fs::path earlier = home / "data/applications/velmora-pdf-manager.desktop";
    Write(earlier, "[Desktop Entry]\nType=Application\nName=Velmora PDF Manager\nExec=/old/velmora-file-action\n"
                   "X-Velmora-PDF-Manager-Action=true\n");

    ASSERT_TRUE(velmora::InstallFileManagerActions(places).Succeeded());
    EXPECT_FALSE(fs::exists(earlier)) << "the program would show twice in the menu";
    EXPECT_TRUE(fs::is_directory(home / "data/nemo/actions"));
    // Enabling twice keeps the first enable's list of folders.
    ASSERT_TRUE(velmora::InstallFileManagerActions(places).Succeeded());
    ASSERT_TRUE(velmora::RemoveFileManagerActions(places).Succeeded());

    for (const std::string& folder : theirs) {
        EXPECT_TRUE(fs::is_directory(home / folder)) << folder;
        EXPECT_TRUE(fs::is_empty(home / folder)) << folder;
    }
    for (const char* made : {"data/nemo/actions", "data/kio", "data/nautilus", "data/velmora-pdf-manager"})
        EXPECT_FALSE(fs::exists(home / made)) << made;
}

// An installed program's entry (in a system data folder) is what the menu shows: enable
// writes no entry of the same id over it, takes away one an earlier enable wrote, and
// disable still leaves the home as it was.
TEST_F(FileManagerActionsTest, AnInstalledEntryOfTheProgramStaysInForce)
{
    const fs::path system = home / "system";
    const fs::path installed = system / "applications/com.brenholt.VelmoraPdfManager.desktop";
    const std::string package = "[Desktop Entry]\nType=Application\nName=Velmora PDF Manager\nExec=velmora-pdf-manager\n";
    Write(installed, package);
    const fs::path perUser = home / "data/applications/com.brenholt.VelmoraPdfManager.desktop";
    velmora::FileManagerActionPlaces withInstalled = places;
    withInstalled.dataDirs = {(home / "nothing here").string(), system.string()};
    fs::create_directories(home / "data");
    fs::create_directories(home / "config");
    const auto before = Snapshot(home / "data");

    // A fresh enable.
    ASSERT_TRUE(velmora::InstallFileManagerActions(withInstalled).Succeeded());
    EXPECT_FALSE(fs::exists(perUser));
    EXPECT_TRUE(fs::exists(home / "data/kio/servicemenus/velmora-pdf-manager.desktop"));
    EXPECT_TRUE(velmora::FileManagerActionsInstalled(withInstalled));
    const auto files = velmora::FileManagerActionFiles(withInstalled);
    EXPECT_EQ(std::find(files.begin(), files.end(), perUser.string()), files.end());
    ASSERT_TRUE(velmora::RemoveFileManagerActions(withInstalled).Succeeded());
    EXPECT_EQ(Snapshot(home / "data"), before);

    // An entry an earlier enable wrote, before the program was installed, hides the
    // installed one until enable runs again.
    ASSERT_TRUE(velmora::InstallFileManagerActions(places).Succeeded());
    ASSERT_TRUE(fs::exists(perUser));
    EXPECT_FALSE(velmora::FileManagerActionsInstalled(withInstalled));
    ASSERT_TRUE(velmora::InstallFileManagerActions(withInstalled).Succeeded());
    EXPECT_FALSE(fs::exists(perUser));
    EXPECT_TRUE(velmora::FileManagerActionsInstalled(withInstalled));
    ASSERT_TRUE(velmora::RemoveFileManagerActions(withInstalled).Succeeded());
    EXPECT_EQ(Snapshot(home / "data"), before);
    EXPECT_EQ(Read(installed), package);

    // A file of the person's own under that name is no entry of ours: it stays.
    Write(perUser, "[Desktop Entry]\nType=Application\nName=Mine\nExec=true\n");
    ASSERT_TRUE(velmora::InstallFileManagerActions(withInstalled).Succeeded());
    EXPECT_TRUE(fs::exists(perUser));
}

TEST_F(FileManagerActionsTest, InstalledMeansTheActionsRunThisLauncher)
{
    Write(home / "config/Thunar/uca.xml", kUsersThunarActions);
    ASSERT_TRUE(velmora::InstallFileManagerActions(places).Succeeded());
    EXPECT_TRUE(velmora::FileManagerActionsInstalled(places));

    // The program moved (or another copy of it runs): its launcher is elsewhere, and
    // every action still names the old one.
    velmora::FileManagerActionPlaces moved = places;
    moved.launcher = (home / "moved/velmora-file-action").string();
    Write(moved.launcher, "#!/bin/sh\n", fs::perms(0755));
    EXPECT_FALSE(velmora::FileManagerActionsInstalled(moved));

    // Enable puts them right: nothing names the old launcher any more.
    ASSERT_TRUE(velmora::InstallFileManagerActions(moved).Succeeded());
    EXPECT_TRUE(velmora::FileManagerActionsInstalled(moved));
    EXPECT_FALSE(velmora::FileManagerActionsInstalled(places));
    for (const auto& [name, bytes] : Snapshot(home / "data")) EXPECT_EQ(bytes.find("bin dir"), std::string::npos) << name;
    EXPECT_EQ(Read(home / "config/Thunar/uca.xml").find("bin dir"), std::string::npos);

    // Thunar writes the list in its own layout after the person edits an action: ours
    // still count as installed.
    std::string xml = Read(home / "config/Thunar/uca.xml");
    for (std::size_t at = 0; (at = xml.find("\n\t<", at)) != std::string::npos;) xml.replace(at, 2, "\n    ");
    Write(home / "config/Thunar/uca.xml", xml);
    EXPECT_TRUE(velmora::FileManagerActionsInstalled(moved));
    // One Thunar action that runs another command is not ours as installed.
    const std::size_t command = xml.find("one-to-one -- %F</command>");
    ASSERT_NE(command, std::string::npos);
    Write(home / "config/Thunar/uca.xml", xml.replace(command, 10, "all-to-one"));
    EXPECT_FALSE(velmora::FileManagerActionsInstalled(moved));
}

}  // namespace
