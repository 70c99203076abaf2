// Project files in the text format the program wrote before project files became
// registry hives: the profile's own format, with a header that marks the file as ours
// and counts its values. Such files must still load.
#pragma once
#include <string>
#include <vector>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "platform/Profile.h"

namespace velmora::test {

namespace detail {
inline void CollectTextValues(const Profile& profile, const wxString& section,
                              std::vector<std::pair<wxString, std::pair<wxString, wxString>>>* values)
{
    for (const wxString& entry : profile.Entries(section)) {
        wxString text;
        if (profile.ReadText(section, entry, &text))
            values->push_back({section, {entry, text}});
    }
    for (const wxString& child : profile.Subsections(section))
        CollectTextValues(profile, section + "\\" + child, values);
}
}  // namespace detail

// The text project file of every value below `group`.
inline std::string TextProject(const Profile& profile, const wxString& group = "Settings")
{
    std::vector<std::pair<wxString, std::pair<wxString, wxString>>> values;
    detail::CollectTextValues(profile, group, &values);
    wxFileConfig config(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
    config.SetExpandEnvVars(false);
    for (const auto& [section, value] : values) {
        wxString path = "/" + NormaliseSection(section);
        path.Replace("\\", "/");
        config.SetPath(path);
        config.Write(value.first, value.second);
    }
    config.SetPath("/VelmoraProject");
    config.Write("Format", 1L);
    config.Write("Values", static_cast<long>(values.size()));
    wxStringOutputStream text;
    config.Save(text, wxConvUTF8);
    return std::string(text.GetString().utf8_str());
}

}  // namespace velmora::test
