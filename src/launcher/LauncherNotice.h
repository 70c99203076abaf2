// What the launcher has to tell a person about the files they chose: which ones are
// left out and why, and when nothing is left to build. Started from a file manager it
// has no terminal, so the program shows the text in a message box of its own.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace velmora {

// The program's verb that shows the text given after it, and nothing else.
constexpr const char* kLauncherNoticeVerb = "VelmoraExt_ShlInvoke_Message";

// A file name as it can be shown: valid UTF-8 stays, any other byte and any control
// character (a line break in the name) becomes U+FFFD; a name longer than `maxChars`
// characters keeps its start and its end around an ellipsis.
std::string ShowableName(const std::string& bytes, std::size_t maxChars = 120);

class LauncherNotice {
public:
    void NotLocal(const std::string& argument);
    void NotBuildable(const std::string& path);
    void LineBreak(const std::string& path);
    void TooLong(const std::string& path);
    void NothingToBuild();

    bool Empty() const { return lines_.empty() && !nothingToBuild_; }
    // Each line as the launcher also writes it to stderr, raw.
    const std::vector<std::string>& RawLines() const { return raw_; }
    // The text of the message box for `chosen` chosen files: how many of them are left
    // out, the first lines, how many more there are, and how many are built.
    std::string Text(std::size_t chosen) const;
    // How many files are left out.
    std::size_t LeftOut() const { return lines_.size(); }

    static constexpr std::size_t kShownLines = 12;

private:
    void Add(const std::string& name, const char* why);
    std::vector<std::string> lines_;
    std::vector<std::string> raw_;
    bool nothingToBuild_ = false;
};

}  // namespace velmora
