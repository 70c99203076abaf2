// A file the run made for its own use (a rewritten TIFF copy): removed when its holder
// goes, on every path out of the run, success, error and cancel alike.
#pragma once
#include <string>

namespace velmora {

class TemporaryFile {
public:
    TemporaryFile() = default;
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    TemporaryFile(TemporaryFile&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { Remove(); }

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    // Removes the file now (a missing file is no error).
    void Remove();

private:
    std::string path_;
};

}  // namespace velmora
