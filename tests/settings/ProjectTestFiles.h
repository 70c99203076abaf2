// What the project-file tests share: whole files in and out, and a profile's Settings
// group as one comparable text.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <wx/string.h>

#include "platform/Profile.h"

namespace velmora::test {

inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteAll(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline wxString Path(const std::filesystem::path& path)
{
    return wxString::FromUTF8(path.string());
}

// Everything stored under `section` and below, one "section|entry=value" line each.
inline std::string Dump(const Profile& profile, const wxString& section = "Settings")
{
    std::string out;
    for (const wxString& entry : profile.Entries(section))
        out += (section + "|" + entry + "=" + profile.GetProfileString(section, entry) + "\n").utf8_string();
    for (const wxString& child : profile.Subsections(section))
        out += Dump(profile, section + "\\" + child);
    return out;
}

}  // namespace velmora::test
