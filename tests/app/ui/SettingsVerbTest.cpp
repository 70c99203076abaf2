// The real program started as the file manager's "PDF settings" runs it, on this
// display, over a profile the test prepares: what it leaves in the profile file when
// the user cancels, with an unreadable key and with a second program saving meanwhile.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/image.h>

#include "../../settings/WxStringPrinter.h"
#include "NormalUser.h"
#include "ProgramRun.h"
#include "app/ui/CVelmoraApp.h"
#include "platform/FileProfile.h"
#include "platform/SodiumSecretBox.h"
#include "resources/ids.h"
#include "settings/SettingsPages.h"
#include "settings/ui/CPDFSettingsPropertySheet.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using velmora::test::RunCommand;
using velmora::test::ShellQuote;
using velmora::test::WindowShown;

// A normal user (nobody): root would read a key of mode 000.
using velmora::test::kNormalUser;
const char* const kSecurity = "Settings\\PDFSecurity";

struct SettingsVerb {
    explicit SettingsVerb(const velmora::test::TempDir& dir)
        : home(dir.path()),
          folder(home / "config" / CVelmoraApp::kRegistryKey),
          profileFile(folder / (std::string(CVelmoraApp::kProfileName) + ".conf")),
          keyFile(folder / (std::string(CVelmoraApp::kProfileName) + ".key"))
    {
        fs::create_directories(folder);
    }
    ~SettingsVerb()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // Starts the program, as `user` when given (the test then runs as root), with the
    // settings verb or the given arguments.
    void Start(std::optional<uid_t> user = std::nullopt,
               const std::vector<std::string>& verbArguments = {"VelmoraExt_ShlInvoke_PDFSettings"})
    {
        std::vector<std::string> environment = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                                                "XDG_DATA_HOME=" + (home / "data").string(),
                                                "XDG_CACHE_HOME=" + (home / "cache").string(),
                                                "XDG_RUNTIME_DIR=" + home.string(),
                                                // A normal user here has no accessibility bus to reach.
                                                "NO_AT_BRIDGE=1"};
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable = *entry;
            if (!variable.starts_with("HOME=") && !variable.starts_with("XDG_")) environment.push_back(variable);
        }
        std::vector<std::string> arguments;
        if (user) {
            const std::string id = std::to_string(*user);
            arguments = {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
        }
        arguments.push_back(program);
        arguments.insert(arguments.end(), verbArguments.begin(), verbArguments.end());
        std::vector<char*> argv, envp;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        // What the program says where no window shows it goes to a file the test reads.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!said.empty())
            posix_spawn_file_actions_addopen(&actions, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    // Esc, as a person closes what shows (message boxes, the sheet by Cancel), until the
    // program has ended; notes the captions seen on the way. False when it never ends.
    bool CancelUntilEnded(const std::vector<std::string>& watched)
    {
        velmora::test::UserInput in;
        int status = -1;
        auto lastKey = std::chrono::steady_clock::now() - std::chrono::seconds(1);
        const bool ended = velmora::test::WaitForExit(pid, &status, 60000, [&] {
            bool shown = WindowShown("Settings");
            for (const std::string& caption : watched)
                if (WindowShown(caption)) {
                    if (seen.insert(caption).second)
                        seenInOrder.push_back(caption);
                    shown = true;
                }
            // One key at a time, each given the time to close what it reached.
            if (shown && std::chrono::steady_clock::now() - lastKey > std::chrono::milliseconds(400)) {
                in.Key(WXK_ESCAPE);
                lastKey = std::chrono::steady_clock::now();
            }
        });
        pid = -1;  // reaped, killed first when it never ended
        exitedCleanly = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return ended;
    }

    // Gives the test's folder to kNormalUser and finds the program that user can run (a
    // copy, where the build folder is out of its reach); false with the reason in `why`.
    bool RunAsNormalUser(const velmora::test::TempDir& dir, std::string& why)
    {
        const std::string id = std::to_string(kNormalUser);
        int owned = -1;
        RunCommand("chown -R " + id + ":" + id + " " + ShellQuote(dir.path().string()), &owned);
        if (owned != 0) {
            why = "the test's folder could not be given to uid " + id;
            return false;
        }
        const std::vector<std::string> runnable = velmora::test::ProgramsForNormalUser({program}, copies.path(), why);
        if (runnable.empty())
            return false;
        program = runnable.front();
        return true;
    }

    fs::path home, folder, profileFile, keyFile;
    fs::path said;  // where the program's standard error goes, when set
    std::string program = VELMORA_PROGRAM;
    velmora::test::TempDir copies;
    pid_t pid = -1;
    bool exitedCleanly = false;
    std::set<std::string> seen;
    std::vector<std::string> seenInOrder;
};


// A settings sheet's stand-in for sealing passwords: the measuring twin stores none.
class NoSecrets : public velmora::SecretBox {
public:
    wxString Seal(const wxString& plain) const override { return plain; }
    wxString Open(const wxString& stored) const override { return stored; }
};

// Where a control of the settings window lies, from the window's top left corner (a
// point a little into it, or its centre): measured on a twin of the window made here by
// the same code with the same fonts, and gone before the program's own is looked for.
wxPoint TwinOffset(int controlId, bool centre)
{
    velmora::MemoryProfile profile;
    NoSecrets secrets;
    CPDFSettingsPropertySheet sheet(profile, secrets, [] { return 0; }, {});
    sheet.LoadAllSettings();
    CPDFSettingsSheetDialog* dialog = sheet.CreateDialog(nullptr, velmora::kTabGeneral);
    // Laid out once the window manager has shown it at its size.
    EXPECT_TRUE(velmora::test::ShowAndFocus(dialog)) << "the twin settings window did not show";
    wxWindow* control = dialog->FindWindow(controlId);
    wxPoint offset;
    if (control) {
        const wxSize size = control->GetSize();
        const wxPoint local = centre ? wxPoint(size.x / 2, size.y / 2) : wxPoint(std::min(8, size.x / 2), size.y / 2);
        offset = control->ClientToScreen(local) - dialog->ClientToScreen(wxPoint(0, 0));
    }
    dialog->Destroy();
    // Gone from the X server too: the program's window has the same caption.
    velmora::test::WaitUntil([&] { return !wxTopLevelWindows.Find(dialog); });
    gdk_display_sync(gdk_display_get_default());
    EXPECT_NE(control, nullptr) << "no control " << controlId;
    return offset;
}

// The top left corner of the window captioned `caption` on the screen, as the X server
// has it; (-1, -1) when there is none.
wxPoint WindowCorner(const std::string& caption)
{
    const std::string info = RunCommand("xwininfo -name " + ShellQuote(caption) + " 2>/dev/null");
    auto number = [&](const std::string& label) {
        const std::size_t at = info.find(label);
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + label.size());
    };
    return wxPoint(number("Absolute upper-left X:"), number("Absolute upper-left Y:"));
}

// A click of the program's settings window where the twin has `controlId`.
void ClickInSettings(velmora::test::UserInput& in, int controlId, bool centre)
{
    const wxPoint offset = TwinOffset(controlId, centre);
    const wxPoint corner = WindowCorner("Settings");
    ASSERT_GE(corner.x, 0) << "no settings window";
    in.MoveToScreen(corner + offset);
    velmora::test::Settle(200);
    in.Press();
    in.Release();
    velmora::test::Settle(300);
}

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

wxString Text(const fs::path& path);

wxString Text(const fs::path& path)
{
    return wxString::FromUTF8(path.string());
}

using StoredPasswords = std::vector<std::pair<const char*, wxString>>;

// Security on with both passwords sealed under the key, then the key made unreadable
// (chmod 000). Answers the user to run the program as: a normal user when the test runs
// as root, who would read the key anyway; empty `why` says it can run so.
std::optional<uid_t> SealPasswordsAndLockTheKey(const velmora::test::TempDir& dir, SettingsVerb& verb,
                                                StoredPasswords& stored, std::string& why)
{
    {
        velmora::SodiumSecretBox box(Text(verb.keyFile));
        velmora::FileProfile profile(Text(verb.profileFile));
        profile.WriteProfileInt(kSecurity, "PDFSecurity_SecurityLevel", 4);
        profile.WriteProfileInt(kSecurity, "PDFSecurity_UserPasswordEnabled", 1);
        profile.WriteProfileInt(kSecurity, "PDFSecurity_OwnerPasswordEnabled", 1);
        for (const char* entry : {"PDFSecurity_UserPassword", "PDFSecurity_UserPasswordConfirm"})
            stored.emplace_back(entry, box.Seal("user secret"));
        for (const char* entry : {"PDFSecurity_OwnerPassword", "PDFSecurity_OwnerPasswordConfirm"})
            stored.emplace_back(entry, box.Seal("owner secret"));
        for (const auto& [entry, text] : stored)
            profile.WriteProfileString(kSecurity, entry, text);
        EXPECT_TRUE(profile.Flush());
    }
    EXPECT_EQ(chmod(verb.keyFile.c_str(), 0), 0);

    std::optional<uid_t> user;
    if (geteuid() == 0) {
        if (!verb.RunAsNormalUser(dir, why))
            return std::nullopt;
        user = kNormalUser;
    }
    return user;
}

// The program, over a profile whose stored passwords its key cannot open.
class UnreadableKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        user = SealPasswordsAndLockTheKey(dir, verb, stored, why);
        ASSERT_TRUE(why.empty()) << why;
    }

    velmora::test::TempDir dir;
    SettingsVerb verb{dir};
    StoredPasswords stored;
    std::optional<uid_t> user;
};

TEST_F(UnreadableKey, CancelInTheSettingsSheetKeepsTheStoredPasswords)
{
    verb.Start(user);
    ASSERT_TRUE(verb.CancelUntilEnded({"PDF Security"})) << "the program did not end";
    EXPECT_TRUE(verb.exitedCleanly);
    // The user was told why the passwords are empty...
    EXPECT_TRUE(verb.seen.count("PDF Security"));
    // ...and nothing stored was lost: with the key's mode back they open again.
    ASSERT_EQ(chmod(verb.keyFile.c_str(), 0600), 0);
    velmora::FileProfile after(Text(verb.profileFile));
    for (const auto& [entry, text] : stored)
        EXPECT_EQ(after.GetProfileString(kSecurity, entry), text) << entry;
    EXPECT_EQ(velmora::SodiumSecretBox(Text(verb.keyFile)).Open(stored[0].second), "user secret");
}

// A build from the file manager with passwords the key cannot open: the first word
// the person gets is why (the key), not only that the password is empty.
TEST_F(UnreadableKey, ABuildNamesTheKeyFirst)
{
    const fs::path files = dir.path() / "files";
    fs::create_directories(files);
    ASSERT_TRUE(wxImage(20, 20).SaveFile((files / "a.png").string(), wxBITMAP_TYPE_PNG));
    const fs::path request = dir.path() / "request.txt";
    std::ofstream(request, std::ios::binary) << velmora::test::RequestText("OneToOne", files, "", {"a.png"});
    if (user)
        RunCommand("chown -R " + std::to_string(*user) + ":" + std::to_string(*user) + " " +
                   ShellQuote(dir.path().string()));

    verb.Start(user, {"VelmoraExt_ShlInvoke_FileList_OneToOne", request.string()});
    ASSERT_TRUE(verb.CancelUntilEnded({"PDF Security", "Building..."})) << "the program did not end";
    ASSERT_EQ(verb.seenInOrder.size(), 2u);
    EXPECT_EQ(verb.seenInOrder[0], "PDF Security");
    EXPECT_EQ(verb.seenInOrder[1], "Building...");
    EXPECT_FALSE(fs::exists(files / "a.pdf"));
}

TEST(SettingsVerbTest, ASettingSavedByASecondProgramOutlivesTheFirst)
{
    velmora::test::TempDir dir;
    SettingsVerb verb(dir);
    {
        velmora::FileProfile profile(Text(verb.profileFile));
        profile.WriteProfileString("Settings\\DocumentInfo", "DocumentInfo_Title", "before");
        ASSERT_TRUE(profile.Flush());
    }
    verb.Start();
    ASSERT_TRUE(velmora::test::WaitUntil([] { return WindowShown("Settings"); }, 30000));

    // A second program changes the title and confirms while the first stays open.
    {
        velmora::FileProfile profile(Text(verb.profileFile));
        velmora::SodiumSecretBox box(Text(verb.keyFile));
        velmora::SettingsPages pages(profile, box);
        pages.LoadAllSettings();
        pages.GetDocumentInfoPage()->Edited().title = "from the second";
        pages.GetDocumentInfoPage()->CommitDialogValues();
        wxString error;
        ASSERT_TRUE(pages.StoreAllSettings(&error)) << error;
    }

    ASSERT_TRUE(verb.CancelUntilEnded({})) << "the program did not end";
    EXPECT_TRUE(verb.exitedCleanly);
    velmora::FileProfile after(Text(verb.profileFile));
    EXPECT_EQ(after.GetProfileString("Settings\\DocumentInfo", "DocumentInfo_Title"), "from the second");
    // The first program's own values are there too (it saved at its exit).
    EXPECT_TRUE(after.HasEntry("Settings\\GeneralSettings", "GeneralSettings_BuildMode"));
}

// First use, no settings file, two programs: the file manager's "PDF settings" is open
// when a build from the file manager ends (and saves every default); then the person
// ticks "Open PDF file automatically after building" and presses OK. The tick reaches
// the file; the build's PDF is where it belongs.
TEST(SettingsVerbTest, ATickConfirmedAfterABuildSavedEveryDefaultReachesTheFile)
{
    velmora::test::TempDir dir;
    SettingsVerb verb(dir);
    const fs::path files = dir.path() / "files";
    fs::create_directories(files);
    ASSERT_TRUE(wxImage(20, 20).SaveFile((files / "a.png").string(), wxBITMAP_TYPE_PNG));
    const std::string picture = FileBytes(files / "a.png");
    ASSERT_FALSE(fs::exists(verb.profileFile));
    verb.Start();
    ASSERT_TRUE(velmora::test::WaitUntil([] { return WindowShown("Settings"); }, 30000));

    const pid_t launcher = velmora::test::SpawnInHome(VELMORA_FILE_ACTION, {"one-to-one", "--", (files / "a.png").string()},
                                                      dir.path(), dir.path());
    ASSERT_GT(launcher, 0);
    int status = -1;
    ASSERT_TRUE(velmora::test::WaitForExit(launcher, &status, 90000)) << "the build did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const char* const kSection = "Settings\\GeneralSettings";
    const char* const kEntry = "GeneralSettings_OpenPDFFileAutomatically";
    {
        velmora::FileProfile written(Text(verb.profileFile));
        ASSERT_EQ(written.GetProfileString(kSection, kEntry), "0") << "the build saved its defaults";
    }

    velmora::test::UserInput in;
    ClickInSettings(in, ids::settings::general::kOpenAfter, false);
    ClickInSettings(in, wxID_OK, true);
    ASSERT_TRUE(velmora::test::WaitForExit(verb.pid, &status, 30000)) << "the settings window did not close";
    verb.pid = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    velmora::FileProfile after(Text(verb.profileFile));
    EXPECT_EQ(after.GetProfileString(kSection, kEntry), "1");
    EXPECT_EQ(velmora::test::PdfsUnder(files), std::vector<std::string>{"a.pdf"});
    EXPECT_EQ(FileBytes(files / "a.png"), picture);
}

// A settings folder the program may not write into (mode 0555, as a normal user): the
// person is told once, when they confirm with OK, not again when the program ends.
TEST(SettingsVerbTest, ASettingsFileThatCannotBeWrittenIsToldOnce)
{
    velmora::test::TempDir dir;
    SettingsVerb verb(dir);
    std::optional<uid_t> user;
    if (geteuid() == 0) {
        std::string why;
        ASSERT_TRUE(verb.RunAsNormalUser(dir, why)) << why;
        user = kNormalUser;
    }
    ASSERT_EQ(chmod(verb.folder.c_str(), 0555), 0);
    verb.said = fs::temp_directory_path() / ("velmora-said-" + std::to_string(getpid()));
    verb.Start(user);
    ASSERT_TRUE(velmora::test::WaitUntil([] { return WindowShown("Settings"); }, 30000));
    velmora::test::UserInput in;
    ClickInSettings(in, wxID_OK, true);

    int told = 0;
    bool shownBefore = false;
    int ticks = 0;
    int status = -1;
    const bool ended = velmora::test::WaitForExit(verb.pid, &status, 60000, [&] {
        const bool shown = WindowShown("Save Settings");
        if (shown && !shownBefore)
            ++told;
        shownBefore = shown;
        // Once the window manager has given it the focus, Enter answers it.
        if (shown && ++ticks % 20 == 0)
            in.Key(WXK_RETURN);
    });
    verb.pid = -1;
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_EQ(told, 1);
    // Nor where no window shows it (once the windows are gone, at the very end).
    const std::string said = FileBytes(verb.said);
    fs::remove(verb.said);
    EXPECT_EQ(said.find("Save Settings"), std::string::npos) << said;
    EXPECT_EQ(fs::directory_iterator(verb.folder), fs::directory_iterator()) << "nothing could be written there";
}

}  // namespace
