// The launcher as each file manager calls it: the chosen files as absolute paths
// (Thunar, Dolphin, Nemo), as names relative to the working folder (GNOME Files'
// scripts) or as file:// URIs. A stand-in for the program beside it keeps the request
// file, which the program's own reader must turn back into the same paths.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "browser/CBuildingDlg.h"
#include "platform/NativePath.h"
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

std::string Uri(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_')
            uri += static_cast<char>(c);
        else
            uri += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return uri;
}

class FileActionLauncherTest : public testing::Test {
protected:
    FileActionLauncherTest()
    {
        // The launcher starts the program beside it: here a stand-in that keeps its
        // arguments and a copy of the request file.
        fs::create_directories(bin);
        fs::copy_file(VELMORA_FILE_ACTION, bin / "velmora-file-action");
        // It notes every verb it is started with; the message verb's text goes to
        // "notice", a request file is copied to "request". While "hold" exists it waits;
        // while "die" exists it kills itself at once.
        std::ofstream(bin / "velmora-pdf-manager")
            << "#!/bin/sh\ncd " << ShellQuote(dir.path().string()) << " || exit 9\n"
            << "[ -e die ] && kill -KILL $$\n"
            << "printf '%s\\n' \"$1\" >> verbs\n"
            << "case \"$1\" in\n"
            << "  VelmoraExt_ShlInvoke_Message) printf '%s' \"$2\" > notice ;;\n"
            << "  *) [ -n \"$2\" ] && cp \"$2\" request.part && mv request.part request ;;\n"
            << "esac\n"
            << "while [ -e hold ]; do sleep 0.05; done\nexit 0\n";
        fs::permissions(bin / "velmora-pdf-manager", fs::perms(0755));
        fs::create_directories(files);
    }

    // Runs the launcher in `working` with these arguments; its exit status.
    int Launch(const std::vector<std::string>& arguments, const fs::path& working)
    {
        for (const char* left : {"verbs", "notice", "request"}) fs::remove(dir / left);
        std::string line = "cd " + ShellQuote(working.string()) + " && XDG_RUNTIME_DIR=" +
                           ShellQuote(runtime.string()) + " " + ShellQuote((bin / "velmora-file-action").string());
        for (const std::string& argument : arguments) line += " " + ShellQuote(argument);
        int status = -1;
        RunCommand(line + " 2>" + ShellQuote((dir / "said").string()), &status);
        return status;
    }

    std::vector<std::string> RequestedPaths()
    {
        CBuildingDlg reader;
        reader.SetRequestFilePath((dir / "request").string());
        EXPECT_EQ(reader.ReadRequest(), 1);
        std::vector<std::string> paths;
        for (const wxString& file : reader.GetSelectedFiles()) paths.push_back(velmora::ToNativePath(file));
        return paths;
    }

    TempDir dir;
    fs::path bin = dir / "bin";
    fs::path files = dir / "chosen files";
    fs::path runtime = dir.path();
};

TEST_F(FileActionLauncherTest, AwkwardNamesReachTheProgramByteExactFromEveryFileManager)
{
    const std::vector<std::string> names = {"plain.jpg", "with blank and 'quotes\".png", "-leading dash.tif",
                                            "caf\xe9 latin-1.pdf", "$(touch pwned).gif"};
    std::vector<std::string> absolute;
    for (const std::string& name : names) {
        std::ofstream(files / name) << "x";
        absolute.push_back((files / name).string());
    }
    std::vector<std::string> uris;
    for (const std::string& path : absolute) uris.push_back(Uri(path));

    struct Case {
        const char* manager;
        std::vector<std::string> arguments;
        fs::path working;
    };
    const Case cases[] = {
        {"Thunar, Dolphin, Nemo (%F)", absolute, dir.path()},
        {"GNOME Files (names in the folder)", names, files},
        {"URIs", uris, dir.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manager);
        std::vector<std::string> arguments = {"all-to-one", "--"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ASSERT_EQ(Launch(arguments, c.working), 0) << Read(dir / "said");
        EXPECT_EQ(Read(dir / "verbs"), "VelmoraExt_ShlInvoke_FileList_AllToOne\n");
        EXPECT_EQ(RequestedPaths(), absolute);
        EXPECT_NE(Read(dir / "request").find("<Destination PDF File>\r\nchosen files\r\n"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(files / "pwned"));
    // The private request file is gone once the program has ended.
    for (const auto& entry : fs::directory_iterator(runtime))
        EXPECT_EQ(entry.path().filename().string().find("velmora-request"), std::string::npos);
}

TEST_F(FileActionLauncherTest, FilesLeftOutAreNamedToThePersonBeforeTheRestBuilds)
{
    std::ofstream(files / "a.jpg") << "x";
    const std::string good = (files / "a.jpg").string();
    std::ofstream(files / "b.png") << "x";
    const std::string alsoGood = (files / "b.png").string();
    std::string deep = files.string();
    for (int level = 0; level < 9; ++level) deep += "/" + std::string(250, 'd');
    deep += "/far.jpg";
    const std::string kMessage = "VelmoraExt_ShlInvoke_Message\n";
    const std::string kBuild = "VelmoraExt_ShlInvoke_FileList_OneToOne\n";
    struct Case {
        const char* name;
        std::vector<std::string> chosen;
        int status;
        std::string verbs;
        std::vector<std::string> noticeHas;  // empty: no message
    };
    // The launcher succeeds only when every chosen file is built: one left out gives 1,
    // and the message says how many of the chosen files are left out and how many built.
    const Case cases[] = {
        {"all fine", {good}, 0, kBuild, {}},
        {"a line break", {(files / "line\nbreak.jpg").string(), good}, 1, kMessage + kBuild,
         {"1 of 2 chosen files is left out:", "line\xEF\xBF\xBD" "break.jpg\": a file name with a line break",
          "The other file is built."}},
        {"a name longer than a request line", {good, deep}, 1, kMessage + kBuild,
         {"far.jpg\": a file name this long cannot be handed over"}},
        {"not a local file", {"https://example.com/caf\xe9.jpg", good}, 1, kMessage + kBuild,
         {"\"https://example.com/caf\xEF\xBF\xBD" ".jpg\": not a local file"}},
        {"nothing left", {"sftp://host/a.jpg"}, 1, kMessage,
         {"The chosen file is left out:", "\"sftp://host/a.jpg\": not a local file", "There is no file to build."}},
        // GNOME Files offers its scripts for any file.
        {"not an image or PDF file", {(files / "notes.txt").string(), alsoGood, (files / "a.jpg.bak").string(), good},
         1, kMessage + kBuild,
         {"2 of 4 chosen files are left out:", "notes.txt\": not an image or PDF file",
          "a.jpg.bak\": not an image", "The other 2 files are built."}},
        {"nothing buildable", {(files / "notes.txt").string(), (files / "folder").string()}, 1, kMessage,
         {"All 2 chosen files are left out:", "notes.txt\": not an image or PDF file",
          "folder\": not an image or PDF file", "There is no file to build."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"one-to-one", "--"};
        arguments.insert(arguments.end(), c.chosen.begin(), c.chosen.end());
        EXPECT_EQ(Launch(arguments, dir.path()), c.status) << Read(dir / "said");
        EXPECT_EQ(Read(dir / "verbs"), c.verbs);
        EXPECT_EQ(fs::exists(dir / "notice"), !c.noticeHas.empty());
        const std::string notice = fs::exists(dir / "notice") ? Read(dir / "notice") : "";
        for (const std::string& part : c.noticeHas) EXPECT_NE(notice.find(part), std::string::npos) << notice;
        if (c.verbs.ends_with(kBuild)) EXPECT_EQ(RequestedPaths().back(), good);
    }
    // Whatever the case of the extension, the file is built.
    std::vector<std::string> mixed;
    for (const char* name : {"Photo.Jpg", "Mixed.Png", "Doc.Pdf", "SCAN.TIFF"}) {
        std::ofstream(files / name) << "x";
        mixed.push_back((files / name).string());
    }
    mixed.insert(mixed.begin(), {"one-to-one", "--"});
    EXPECT_EQ(Launch(mixed, dir.path()), 0) << Read(dir / "said");
    EXPECT_EQ(Read(dir / "verbs"), kBuild);
    EXPECT_EQ(RequestedPaths(), std::vector<std::string>(mixed.begin() + 2, mixed.end()));

    // The person's own wording stays on stderr too, for a terminal.
    Launch({"one-to-one", "--", (files / "line\nbreak.jpg").string()}, dir.path());
    EXPECT_NE(Read(dir / "said").find("line break"), std::string::npos);

    // The settings action starts the program with its verb and no request.
    EXPECT_EQ(Launch({"settings"}, dir.path()), 0);
    EXPECT_EQ(Read(dir / "verbs"), "VelmoraExt_ShlInvoke_PDFSettings\n");
    EXPECT_EQ(Launch({"frobnicate"}, dir.path()), 2);
}

// The file manager reads the launcher's status as a shell's: a program killed by a
// signal is 128 plus its number, never a plain failure.
TEST_F(FileActionLauncherTest, AProgramKilledByASignalEndsTheLauncherWith128PlusItsNumber)
{
    std::ofstream(files / "a.jpg") << "x";
    std::ofstream(dir / "die") << "";
    EXPECT_EQ(Launch({"one-to-one", "--", (files / "a.jpg").string()}, dir.path()), 128 + SIGKILL);
    EXPECT_EQ(Launch({"settings"}, dir.path()), 128 + SIGKILL);
}

TEST_F(FileActionLauncherTest, ALauncherEndedByASignalRemovesItsRequestFile)
{
    std::ofstream(files / "a.jpg") << "x";
    std::string launcher = (bin / "velmora-file-action").string();
    std::string verb = "one-to-one", dashes = "--", chosen = (files / "a.jpg").string();
    std::vector<char*> argv = {launcher.data(), verb.data(), dashes.data(), chosen.data(), nullptr};
    std::string runtimeVariable = "XDG_RUNTIME_DIR=" + runtime.string();
    std::vector<char*> envp = {runtimeVariable.data(), nullptr};
    auto requestFiles = [&] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(runtime))
            count += entry.path().filename().string().starts_with("velmora-request-");
        return count;
    };
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signalNumber));
        for (const char* left : {"verbs", "request"}) fs::remove(dir / left);
        std::ofstream(dir / "hold") << "";
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, launcher.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
        // The program has its request: the launcher now waits for it.
        for (int i = 0; i < 200 && !fs::exists(dir / "request"); ++i) usleep(20000);
        EXPECT_TRUE(fs::exists(dir / "request"));
        EXPECT_EQ(requestFiles(), 1);
        kill(pid, signalNumber);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
        EXPECT_EQ(requestFiles(), 0);
        fs::remove(dir / "hold");  // the stand-in ends
    }
}

}  // namespace
