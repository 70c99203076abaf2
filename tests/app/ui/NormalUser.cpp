/*
 * Finds paths the normal user can execute. AsNormalUser prefixes a shell command with setpriv so
 * it runs under kNormalUser's uid and gid with no supplementary groups. NormalUserRuns checks each
 * program with `test -x` run that way. ProgramsForNormalUser returns the programs themselves when
 * all pass; otherwise it copies them into `folder`, chowns it to that user and checks the copies
 * again.
 */
#include "NormalUser.h"

#include "support/TempDir.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

std::string AsNormalUser(const std::string& command)
{
    const std::string id = std::to_string(kNormalUser);
    return "/usr/bin/setpriv --reuid=" + id + " --regid=" + id + " --clear-groups -- " + command;
}

bool NormalUserRuns(const std::vector<std::string>& programs)
{
    for (const std::string& program : programs) {
        int status = -1;
        RunCommand(AsNormalUser("test -x " + ShellQuote(program)), &status);
        // The first program the user cannot execute stops the check; an empty list passes.
        if (status != 0)
            return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> ProgramsForNormalUser(const std::vector<std::string>& programs, const fs::path& folder,
                                               std::string& why)
{
    if (NormalUserRuns(programs))
        return programs;
    std::error_code error;
    fs::create_directories(folder, error);
    std::vector<std::string> copies;
    for (const std::string& program : programs) {
        const fs::path copy = folder / fs::path(program).filename();
        // overwrite_existing lets a folder holding earlier copies be reused; the first copy that
        // fails ends it with the error in `why`.
        if (!fs::copy_file(program, copy, fs::copy_options::overwrite_existing, error)) {
            why = "cannot copy " + program + " to " + copy.string() + ": " + error.message();
            return {};
        }
        copies.push_back(copy.string());
    }
    const std::string id = std::to_string(kNormalUser);
    int owned = -1;
    RunCommand("chown -R " + id + ":" + id + " " + ShellQuote(folder.string()), &owned);
    // A failed chown, or copies still not executable, gives an empty result with the reason.
    if (owned != 0 || !NormalUserRuns(copies)) {
        why = "uid " + id + " can run the programs neither from the build folder nor from " + folder.string() +
              " (a folder on the way is closed to it)";
        return {};
    }
    return copies;
}

}  // namespace velmora::test
