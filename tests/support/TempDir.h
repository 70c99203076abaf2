// A fresh folder for one test, removed with everything in it when the test ends.
// Tests run in parallel processes, so every test makes its own.
#pragma once
#include <filesystem>
#include <string>

namespace velmora::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Runs a command line and returns its standard output; the exit status goes to *status.
std::string RunCommand(const std::string& commandLine, int* status = nullptr);

// Quotes a path or word for a POSIX shell command line.
std::string ShellQuote(const std::string& text);

}  // namespace velmora::test
