// The fuzzers' inputs as files, for readers that take a path: one private folder per
// process, removed when the process ends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace velmora::fuzz {

inline const std::filesystem::path& WorkFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] { std::error_code ignored; std::filesystem::remove_all(WorkFolder(), ignored); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Writes the input to `name` in the work folder and returns its path.
inline std::string WriteInput(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = (WorkFolder() / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out)
        std::abort();
    return path;
}

inline std::string WorkPath(const std::string& name)
{
    return (WorkFolder() / name).string();
}

}  // namespace velmora::fuzz
