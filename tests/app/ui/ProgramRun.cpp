/*
 * Starts the real program with posix_spawn in an environment whose HOME and XDG folders lie in a
 * test folder, and watches it: windows through xwininfo and xprop, its end through a polling wait
 * that kills and reaps at a timeout, and the files it left through sorted listings.
 */
#include "ProgramRun.h"

#include <algorithm>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

#include "support/TempDir.h"
#include "support/ui/UserInput.h"

extern char** environ;

namespace velmora::test {

namespace fs = std::filesystem;

pid_t SpawnInHome(const std::string& program, const std::vector<std::string>& programArguments, const fs::path& home,
                  const fs::path& workingFolder, const std::vector<std::string>& overrides)
{
    // The test's own HOME and every XDG_ variable are dropped below, so only these four apply; all
    // other variables are inherited.
    std::vector<std::string> environment = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                                            "XDG_DATA_HOME=" + (home / "data").string(),
                                            "XDG_RUNTIME_DIR=" + home.string()};
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!variable.starts_with("HOME=") && !variable.starts_with("XDG_")) environment.push_back(variable);
    }
    for (const std::string& variable : overrides) {
        // The name keeps its "=", so "PATH=..." replaces PATH but not PATHX.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        std::erase_if(environment, [&](const std::string& kept) { return kept.starts_with(name); });
        environment.push_back(variable);
    }
    std::vector<char*> envp;
    // These pointers point into `environment`'s strings, which must stay unchanged until
    // posix_spawn has run.
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = {program};
    arguments.insert(arguments.end(), programArguments.begin(), programArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child changes into workingFolder before it runs the program.
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t started = -1;
    // posix_spawn, unlike posix_spawnp, does not search PATH for argv[0].
    const int failed = posix_spawn(&started, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? started : -1;
}

pid_t StartProgram(const fs::path& home, const std::vector<std::string>& programArguments, const fs::path& workingFolder)
{
    return SpawnInHome((fs::path(VELMORA_FILE_ACTION).parent_path() / "velmora-pdf-manager").string(), programArguments,
                       home, workingFolder);
}

std::string RequestText(const std::string& mode, const fs::path& folder, const std::string& destination,
                        const std::vector<std::string>& names)
{
    std::string text = "<Building Mode>\r\n" + mode + "\r\n<Current Folder>\r\n" + folder.string() +
                       "\r\n<Destination PDF File>\r\n" + destination + "\r\n<Current Selected Files>\r\n";
    for (const std::string& name : names) text += name + "\r\n";
    return text;
}

bool WindowShown(const std::string& caption)
{
    // xwininfo writes each window as `0x... "caption": ("instance" "class") ...`: the
    // colon and bracket tell the caption from the class, and a caption that only begins
    // like this one ("Building" against "Building...") from it.
    return RunCommand("xwininfo -root -tree").find("\"" + caption + "\": (") != std::string::npos;
}

bool WindowMapped(const std::string& caption)
{
    // The error output is discarded, so a caption with no window gives false.
    return RunCommand("xwininfo -name " + ShellQuote(caption) + " 2>/dev/null").find("Map State: IsViewable") != std::string::npos;
}

bool WindowActive(const std::string& caption)
{
    // "_NET_ACTIVE_WINDOW(WINDOW): window id # 0x1a00007"; 0x0 while none is active.
    const std::string root = RunCommand("xprop -root _NET_ACTIVE_WINDOW");
    const std::size_t at = root.find("# 0x");
    if (at == std::string::npos)
        return false;
    // The id runs from "0x" to the first space, comma or newline: "# 0x1a00007" gives "0x1a00007".
    const std::string id = root.substr(at + 2, root.find_first_of(" ,\n", at + 2) - (at + 2));
    if (id == "0x0")
        return false;
    // The quotes make the caption match the whole window name.
    return RunCommand("xprop -id " + id + " _NET_WM_NAME").find("\"" + caption + "\"") != std::string::npos;
}

bool WaitForExit(pid_t pid, int* status, int timeoutMs, const std::function<void()>& onTick, rusage* usage)
{
    int ownStatus = -1;
    rusage ownUsage{};
    // Null arguments point at locals, so wait4 always has somewhere to write.
    int* const statusOut = status ? status : &ownStatus;
    rusage* const usageOut = usage ? usage : &ownUsage;
    const bool ended = WaitUntil(
        [&] {
            // WNOHANG only polls; wait4 returns the pid once the process has ended.
            if (wait4(pid, statusOut, WNOHANG, usageOut) == pid) return true;
            if (onTick) onTick();
            return false;
        },
        timeoutMs);
    if (!ended) {
        kill(pid, SIGKILL);
        // The blocking wait reaps the killed process, so no zombie is left and `*status` records
        // the kill.
        wait4(pid, statusOut, 0, usageOut);
    }
    return ended;
}

std::vector<std::string> FilesUnder(const fs::path& folder, const std::vector<fs::path>& skipped)
{
    std::vector<std::string> files;
    for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator(); ++entry) {
        // symlink_status keeps a link to a folder from counting as a folder, so it is listed as a
        // file.
        if (entry->symlink_status().type() == fs::file_type::directory) {
            // `skipped` is compared with the iterator's own paths, so it must be spelled from
            // `folder` the same way.
            if (std::find(skipped.begin(), skipped.end(), entry->path()) != skipped.end())
                entry.disable_recursion_pending();
            continue;
        }
        files.push_back(fs::relative(entry->path(), folder).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> PdfsUnder(const fs::path& folder)
{
    std::vector<std::string> pdfs = FilesUnder(folder);
    std::erase_if(pdfs, [](const std::string& file) {
        const fs::path path(file);
        // A hidden ".pdf" has no extension, only that file name.
        return path.extension() != ".pdf" && path.filename() != ".pdf";
    });
    return pdfs;
}

}  // namespace velmora::test
