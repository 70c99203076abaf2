// Bytes in a file of their own for a library that opens files only by name: the name
// handed out ("/proc/self/fd/N" of an anonymous memory file, or else a private
// temporary file) reaches these bytes alone, never a file the user named, and the file
// is gone with the object. Readable and writable by this process only.
#pragma once
#include <string>

namespace velmora {

class AnonymousFile {
public:
    // Throws PrivateFileError when no such file can be made.
    explicit AnonymousFile(const std::string& bytes);
    ~AnonymousFile();
    AnonymousFile(const AnonymousFile&) = delete;
    AnonymousFile& operator=(const AnonymousFile&) = delete;

    // The name under which to open the file (for reading and for writing).
    const std::string& Path() const { return path_; }
    // The file's bytes now, after whatever wrote to it by name. Throws PrivateFileError.
    std::string ReadAll() const;

private:
    int fd_ = -1;
    std::string path_;
    bool unlinkPath_ = false;  // a temporary file with a name of its own
};

}  // namespace velmora
