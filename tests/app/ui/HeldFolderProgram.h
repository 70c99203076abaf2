// The real program started in a home of the test's own with a folder that does not
// answer: the preloaded double (tests/support/hold-folder.c) holds its calls on that
// folder until the test releases it, and logs what was held and what passed.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

class HeldFolderProgram {
public:
    // Only these calls are held when given (",statvfs,"); every call on the folder else.
    HeldFolderProgram(const std::filesystem::path& home, const std::filesystem::path& held,
                      const std::string& heldCalls = std::string());
    // Ends the program, if it still runs.
    ~HeldFolderProgram();
    HeldFolderProgram(const HeldFolderProgram&) = delete;
    HeldFolderProgram& operator=(const HeldFolderProgram&) = delete;

    // The address bar's last text, written into the profile before Start.
    void SetLastFolder(const std::filesystem::path& last);
    // The address bar's history, most recent first, written into the profile before
    // Start; and the history the profile holds (once the program saved it).
    void SetAddressHistory(const std::vector<std::filesystem::path>& entries);
    std::vector<std::string> AddressHistory() const;
    // A setting written into the profile before Start.
    void WriteSetting(const std::string& section, const std::string& entry, const std::string& value);
    // Called before Start: the folder answers until Hold.
    void HoldLater() { holdLater_ = true; }
    // Called before Start: the held folder and `more` are held, each shown as a mount of
    // its own with every path below it held too (mounts that do not answer).
    void HoldAsMounts(const std::vector<std::filesystem::path>& more)
    {
        moreMounts_ = more;
        asMounts_ = true;
    }
    // Called before Start: the looks at a path's links (lstat) pass, so that only the
    // folder's own looks are held, not those of readings of the files in it.
    void LetLinkLooksPass() { linksPass_ = true; }
    // Called before Start: the program runs as that user (its home becomes the user's).
    void RunAs(uid_t user) { user_ = user; }
    pid_t Pid() const { return program_; }
    // Starts the program; false when it cannot be started.
    bool Start();
    void Hold();
    void Release();
    // Waits for the program to end by itself (kStepTimeoutMs); true when it did.
    bool Ends();

    // The log's lines so far, and how many of them are `line`.
    std::vector<std::string> Lines() const;
    int Count(const std::string& line) const;
    // How many calls on the path were held, whichever call: a reading's first look at a
    // folder may be its opendir or the stat that follows the links on its way.
    int HeldCalls(const std::filesystem::path& path) const;
    // The log, one line each, for messages.
    std::string Log() const;

private:
    std::filesystem::path home_;
    std::filesystem::path held_;
    std::string heldCalls_;
    std::filesystem::path release_;
    std::filesystem::path hold_;
    bool holdLater_ = false;
    std::vector<std::filesystem::path> moreMounts_;
    bool asMounts_ = false;
    bool linksPass_ = false;
    std::filesystem::path log_;
    pid_t program_ = -1;
    std::optional<uid_t> user_;
};

// Alt+T M: the tools sheet opens while the window takes keys (tried again while it was
// not ready for them); true when it showed. The sheet stays beside the main window,
// which keeps the keys that follow.
bool ToolsSheetOpensFromTheKeyboard();

}  // namespace velmora::test
