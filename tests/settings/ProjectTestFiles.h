// What the project-file tests share: whole files in and out, and a profile's Settings
// group as one comparable text.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <span>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <wx/string.h>

#include "platform/Profile.h"
#include "settings/SettingsPages.h"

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

// Loads each damaged file (what it is, its bytes) through `pages` and expects it
// refused with a message naming the file, and the Settings group of `live` unchanged.
inline void ExpectEachRefusedAndNothingChanged(SettingsPages& pages, const Profile& live,
                                               const std::filesystem::path& dir,
                                               std::span<const std::pair<const char*, std::string>> cases)
{
    const std::string before = Dump(live);
    for (const auto& [what, content] : cases) {
        const auto file = dir / "bad.upr";
        WriteAll(file, content);
        wxString error;
        EXPECT_EQ(pages.LoadSettingsFromProjectFile(Path(file), &error), 0) << what;
        EXPECT_TRUE(error.Contains("bad.upr")) << what << ": " << error;
        EXPECT_EQ(Dump(live), before) << what;
    }
}

}  // namespace velmora::test
