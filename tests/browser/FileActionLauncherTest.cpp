// The launcher as each file manager calls it: the chosen files as absolute paths
// (Thunar, Dolphin, Nemo), as names relative to the working folder (GNOME Files'
// scripts) or as file:// URIs. A stand-in for the program beside it keeps the request
// file, which the program's own reader must turn back into the same paths.
#include <filesystem>
#include <fstream>
#include <sstream>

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
        std::ofstream(bin / "velmora-pdf-manager")
            << "#!/bin/sh\nprintf '%s\\n' \"$1\" > " << ShellQuote((dir / "verb").string()) << "\n"
            << "[ -n \"$2\" ] && cp \"$2\" " << ShellQuote((dir / "request").string()) << "\nexit 0\n";
        fs::permissions(bin / "velmora-pdf-manager", fs::perms(0755));
        fs::create_directories(files);
    }

    // Runs the launcher in `working` with these arguments; its exit status.
    int Launch(const std::vector<std::string>& arguments, const fs::path& working)
    {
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
        fs::remove(dir / "request");
        std::vector<std::string> arguments = {"all-to-one", "--"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ASSERT_EQ(Launch(arguments, c.working), 0) << Read(dir / "said");
        EXPECT_EQ(Read(dir / "verb"), "VelmoraExt_ShlInvoke_FileList_AllToOne\n");
        EXPECT_EQ(RequestedPaths(), absolute);
        EXPECT_NE(Read(dir / "request").find("<Destination PDF File>\r\nchosen files\r\n"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(files / "pwned"));
    // The private request file is gone once the program has ended.
    for (const auto& entry : fs::directory_iterator(runtime))
        EXPECT_EQ(entry.path().filename().string().find("velmora-request"), std::string::npos);
}

TEST_F(FileActionLauncherTest, ALineBreakInANameIsLeftOutWithAMessageAndTheRestBuilds)
{
    std::ofstream(files / "a.jpg") << "x";
    std::ofstream(files / "line\nbreak.jpg") << "x";
    ASSERT_EQ(Launch({"one-to-one", "--", (files / "line\nbreak.jpg").string(), (files / "a.jpg").string()},
                     dir.path()),
              0);
    EXPECT_EQ(Read(dir / "verb"), "VelmoraExt_ShlInvoke_FileList_OneToOne\n");
    EXPECT_EQ(RequestedPaths(), std::vector<std::string>{(files / "a.jpg").string()});
    EXPECT_NE(Read(dir / "said").find("line break"), std::string::npos);

    // Nothing left to build: the program is not started.
    fs::remove(dir / "verb");
    EXPECT_EQ(Launch({"one-to-one", "--", (files / "line\nbreak.jpg").string()}, dir.path()), 1);
    EXPECT_FALSE(fs::exists(dir / "verb"));

    // The settings action starts the program with its verb and no request.
    EXPECT_EQ(Launch({"settings"}, dir.path()), 0);
    EXPECT_EQ(Read(dir / "verb"), "VelmoraExt_ShlInvoke_PDFSettings\n");
    EXPECT_EQ(Launch({"frobnicate"}, dir.path()), 2);
}

}  // namespace
