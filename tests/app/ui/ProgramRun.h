// The real program started as the file manager starts it, with its settings in the
// test's own folders, and what a test watches of it: its windows on the display, its
// end, and the files it leaves.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace velmora::test {

// Starts `program` with the arguments, HOME and the XDG folders inside `home`, working
// in `workingFolder`; -1 when it cannot be started. `overrides` ("NAME=value") replace
// those variables.
pid_t SpawnInHome(const std::string& program, const std::vector<std::string>& programArguments,
                  const std::filesystem::path& home, const std::filesystem::path& workingFolder,
                  const std::vector<std::string>& overrides = {});

// Starts velmora-pdf-manager (beside the launcher) that way.
pid_t StartProgram(const std::filesystem::path& home, const std::vector<std::string>& programArguments,
                   const std::filesystem::path& workingFolder);

// A request file as the launcher writes it.
std::string RequestText(const std::string& mode, const std::filesystem::path& folder, const std::string& destination,
                        const std::vector<std::string>& names);

// True when a window whose caption is exactly `caption` is on the display.
bool WindowShown(const std::string& caption);
// True when that window is mapped: a window hidden (not destroyed), as the tools sheet
// is when it closes, is still on the display for WindowShown.
bool WindowMapped(const std::string& caption);
// True when the window manager's active window has exactly that caption: keys typed now
// reach it.
bool WindowActive(const std::string& caption);

// Waits up to `timeoutMs` for the process to end, running the event loop and calling
// `onTick` (what a person does meanwhile) on each round while it runs. At the timeout
// the process is killed; either way it is reaped, its wait status goes to `*status` and
// what it used to `*usage` (when given). True when it ended by itself.
bool WaitForExit(pid_t pid, int* status, int timeoutMs, const std::function<void()>& onTick = {},
                 rusage* usage = nullptr);

// Every file under `folder` (anything but a folder), relative to it and sorted, leaving
// out whatever lies under the folders of `skipped`.
std::vector<std::string> FilesUnder(const std::filesystem::path& folder,
                                    const std::vector<std::filesystem::path>& skipped = {});

// The PDF files of FilesUnder(folder), a hidden ".pdf" among them.
std::vector<std::string> PdfsUnder(const std::filesystem::path& folder);

}  // namespace velmora::test
