/*
 * Runs the real program as a child process with a preloaded library that holds its calls on chosen
 * folders, and steers that library through files and environment variables in the test's home. The
 * profile helpers write the program's config file and are meant for before Start; the option
 * setters only take effect in Start, which turns them into environment variables and spawns the
 * program, optionally as another user after handing the home to them. Hold and Release create the
 * files the library was told to look for, and Lines, Count, HeldCalls and Log read the log it
 * writes. The destructor kills and reaps a program that Ends has not already reaped.
 */
#include "HeldFolderProgram.h"

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MergerSheet.h"
#include "ProgramRun.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVelmoraApp.h"
#include "platform/FileProfile.h"
#include "support/Sanitizers.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace velmora::test {

namespace fs = std::filesystem;

HeldFolderProgram::HeldFolderProgram(const fs::path& home, const fs::path& held, const std::string& heldCalls)
    : home_(home),
      held_(held),
      heldCalls_(heldCalls),
      release_(home / "release"),
      hold_(home / "hold"),
      log_(home / "hold.log")
{
}

HeldFolderProgram::~HeldFolderProgram()
{
    // program_ is -1 before Start and after Ends, and not positive when spawning failed; in each
    // case there is no child to end.
    if (program_ <= 0)
        return;
    // The wait after SIGKILL reaps the child so it does not linger as a zombie, bounded by
    // kStepTimeoutMs.
    kill(program_, SIGKILL);
    int status = 0;
    WaitForExit(program_, &status, kStepTimeoutMs);
}

namespace {
constexpr const char* kHistorySection = "Address Bar";
constexpr const char* kHistoryPrefix = "MRU List";

// The config folder is created here so that FileProfile can write the file even before the program
// has ever run in this home.
fs::path ProfilePath(const fs::path& home)
{
    const fs::path config = home / "config" / CVelmoraApp::kRegistryKey;
    fs::create_directories(config);
    return config / (std::string(CVelmoraApp::kProfileName) + ".conf");
}
}  // namespace

// The last folder is the bare prefix with no index, beside the numbered history entries.
void HeldFolderProgram::SetLastFolder(const fs::path& last)
{
    FileProfile profile(wxString::FromUTF8(ProfilePath(home_).string()));
    profile.WriteProfileString(kHistorySection, kHistoryPrefix, wxString::FromUTF8(last.string()));
    profile.Flush();
}

void HeldFolderProgram::SetAddressHistory(const std::vector<fs::path>& entries)
{
    FileProfile profile(wxString::FromUTF8(ProfilePath(home_).string()));
    // Entries are stored in the given order as "MRU List0", "MRU List1" and so on, so index 0 is
    // the most recent.
    for (size_t i = 0; i < entries.size(); ++i)
        profile.WriteProfileString(kHistorySection, wxString::Format("%s%zu", kHistoryPrefix, i),
                                   wxString::FromUTF8(entries[i].string()));
    profile.Flush();
    if (!entries.empty())
        SetLastFolder(entries.front());
}

std::vector<std::string> HeldFolderProgram::AddressHistory() const
{
    const FileProfile profile(wxString::FromUTF8(ProfilePath(home_).string()));
    std::vector<std::string> entries;
    // Reads indices upward and stops at the first empty entry, so a gap hides every later entry:
    // with 0, 1 and 3 present, only two are returned.
    for (int i = 0;; ++i) {
        const wxString entry = profile.GetProfileString(kHistorySection, wxString::Format("%s%d", kHistoryPrefix, i));
        if (entry.empty())
            return entries;
        entries.push_back(entry.utf8_string());
    }
}

void HeldFolderProgram::WriteSetting(const std::string& section, const std::string& entry, const std::string& value)
{
    FileProfile profile(wxString::FromUTF8(ProfilePath(home_).string()));
    profile.WriteProfileString(wxString::FromUTF8(section), wxString::FromUTF8(entry), wxString::FromUTF8(value));
    profile.Flush();
}

bool HeldFolderProgram::Start()
{
    // The held folder and any extra mounts go into one colon-separated value, e.g. "/a:/b:/c".
    std::string held = held_.string();
    for (const fs::path& mount : moreMounts_)
        held.append(":").append(mount.string());
    std::vector<std::string> environment = {
        std::string("LD_PRELOAD=") + VELMORA_HOLD_FOLDER_LIBRARY, std::string("VELMORA_HOLD_FOLDER=").append(held),
        std::string("VELMORA_HOLD_RELEASE=").append(release_.string()), std::string("VELMORA_HOLD_LOG=").append(log_.string())};
    if (asMounts_) {
        environment.push_back("VELMORA_HOLD_BELOW=1");
        environment.push_back("VELMORA_HOLD_MOUNTS=1");
    }
    if (linksPass_)
        environment.push_back("VELMORA_HOLD_LINKS_PASS=1");
    if (!heldCalls_.empty())
        environment.push_back("VELMORA_HOLD_CALLS=" + heldCalls_);
    if (holdLater_)
        environment.push_back(std::string("VELMORA_HOLD_FROM=").append(hold_.string()));
#ifdef VELMORA_TEST_ADDRESS_SANITIZER
    // The preloaded double comes before the sanitizer's own library.
    const char* options = getenv("ASAN_OPTIONS");
    // The existing options are kept and the check is added after them; when none are set the value
    // starts with ':'.
    environment.push_back(std::string("ASAN_OPTIONS=") + (options ? options : "") + ":verify_asan_link_order=0");
#endif
    if (user_) {
        // A normal user here has no accessibility bus to reach.
        environment.push_back("NO_AT_BRIDGE=1");
        // The same number serves as uid and gid. The home is handed to that user so the program
        // can write its profile and log there; if chown fails nothing is spawned.
        const std::string id = std::to_string(*user_);
        int owned = -1;
        const std::string owner = std::string(id).append(":").append(id);
        RunCommand(std::string("chown -R ").append(owner).append(" '").append(home_.string()).append("'"), &owned);
        if (owned != 0)
            return false;
        // setpriv switches to the user's ids and drops the supplementary groups before it runs the
        // program with the same environment.
        program_ = SpawnInHome("/usr/bin/setpriv",
                               {std::string("--reuid=").append(id), std::string("--regid=").append(id),
                                "--clear-groups", "--", VELMORA_PROGRAM},
                               home_, home_, environment);
    } else {
        program_ = SpawnInHome(VELMORA_PROGRAM, {}, home_, home_, environment);
    }
    return program_ > 0;
}

void HeldFolderProgram::Hold()
{
    // Only the file's existence matters: it is created empty, or truncated if it is already there.
    std::ofstream(hold_).flush();
}

void HeldFolderProgram::Release()
{
    std::ofstream(release_).flush();
}

bool HeldFolderProgram::Ends()
{
    int status = 0;
    const bool ended = WaitForExit(program_, &status, kStepTimeoutMs);
    // Clearing the pid keeps the destructor from killing or waiting on it again.
    program_ = -1;  // reaped either way
    return ended;
}

std::vector<std::string> HeldFolderProgram::Lines() const
{
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int HeldFolderProgram::Count(const std::string& wanted) const
{
    int count = 0;
    for (const std::string& line : Lines())
        count += line == wanted;
    return count;
}

int HeldFolderProgram::HeldCalls(const fs::path& path) const
{
    // The match is on the line's end; the line must be longer than the suffix, so "opendir held
    // /x" counts for /x while a bare " held /x" does not.
    const std::string end = " held " + path.string();
    int count = 0;
    for (const std::string& line : Lines())
        count += line.size() > end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
    return count;
}

std::string HeldFolderProgram::Log() const
{
    std::ostringstream out;
    // Each line starts on its own indented row, ready to be appended to a failed expectation.
    for (const std::string& line : Lines())
        out << "\n  " << line;
    return out.str();
}

bool ToolsSheetOpensFromTheKeyboard()
{
    UserInput in;
    // Keys reach the main window once the window manager has given it the focus.
    WaitUntil([] { return WindowActive(CMainFrame::kTitle) || WindowShown(kToolsCaption); });
    // At most ten tries: Escape closes whatever the last try left open, Alt+T opens the menu, and
    // after 300 ms M picks the item; each try waits up to 3 s for the sheet.
    for (int tries = 0; tries < 10 && !WindowShown(kToolsCaption); ++tries) {
        in.Key(WXK_ESCAPE);
        in.Key('T', wxMOD_ALT);
        Settle(300);
        in.Key('M');
        WaitUntil([] { return WindowShown(kToolsCaption); }, 3000);
    }
    return WindowShown(kToolsCaption);
}

}  // namespace velmora::test
