// A normal user to run the real programs as, for tests that run as root (who reads and
// writes every file) and check what the programs do where they may not.
#pragma once
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace velmora::test {

constexpr uid_t kNormalUser = 65534;  // nobody

// The paths to run `programs` from as kNormalUser, in their order: the programs
// themselves where that user can run each, else copies of them together in `folder`
// (a launcher finds the program beside it), given to that user: a build folder under
// root's home is out of every other user's reach. Empty, with the reason in `why`,
// when neither can be run.
std::vector<std::string> ProgramsForNormalUser(const std::vector<std::string>& programs,
                                               const std::filesystem::path& folder, std::string& why);

}  // namespace velmora::test
