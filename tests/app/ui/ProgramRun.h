// The real program started as the file manager starts it, with its settings in the
// test's own folders.
#pragma once
#include <filesystem>
#include <spawn.h>
#include <string>
#include <vector>

extern char** environ;

namespace velmora::test {

// Starts `program` with the arguments, HOME and the XDG folders inside `home`, working
// in `workingFolder`; -1 when it cannot be started. `overrides` ("NAME=value") replace
// those variables.
inline pid_t SpawnInHome(const std::string& program, const std::vector<std::string>& programArguments,
                         const std::filesystem::path& home, const std::filesystem::path& workingFolder,
                         const std::vector<std::string>& overrides = {})
{
    std::vector<std::string> environment = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                                            "XDG_DATA_HOME=" + (home / "data").string(),
                                            "XDG_RUNTIME_DIR=" + home.string()};
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!variable.starts_with("HOME=") && !variable.starts_with("XDG_")) environment.push_back(variable);
    }
    for (const std::string& variable : overrides) {
        const std::string name = variable.substr(0, variable.find('=') + 1);
        std::erase_if(environment, [&](const std::string& kept) { return kept.starts_with(name); });
        environment.push_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = {program};
    arguments.insert(arguments.end(), programArguments.begin(), programArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t started = -1;
    const int failed = posix_spawn(&started, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? started : -1;
}

// Starts velmora-pdf-manager (beside the launcher) that way.
inline pid_t StartProgram(const std::filesystem::path& home, const std::vector<std::string>& programArguments,
                          const std::filesystem::path& workingFolder)
{
    return SpawnInHome((std::filesystem::path(VELMORA_FILE_ACTION).parent_path() / "velmora-pdf-manager").string(),
                       programArguments, home, workingFolder);
}

// A request file as the launcher writes it.
inline std::string RequestText(const std::string& mode, const std::filesystem::path& folder,
                               const std::string& destination, const std::vector<std::string>& names)
{
    std::string text = "<Building Mode>\r\n" + mode + "\r\n<Current Folder>\r\n" + folder.string() +
                       "\r\n<Destination PDF File>\r\n" + destination + "\r\n<Current Selected Files>\r\n";
    for (const std::string& name : names) text += name + "\r\n";
    return text;
}

}  // namespace velmora::test
