#include "settings/SettingsFields.h"

#include <cmath>

namespace velmora {

int ReadRangedInt(const Profile& profile, const wxString& section, const wxString& entry,
                  int defaultValue, int min, int max)
{
    int value = profile.GetProfileInt(section, entry, defaultValue);
    return value < min || value > max ? defaultValue : value;
}

float ReadFloat(const Profile& profile, const wxString& section, const wxString& entry,
                float current, MissingFloat missing)
{
    const float fallback = missing == MissingFloat::Zero ? 0.0f : current;
    wxString text;
    if (!profile.ReadText(section, entry, &text) || text.empty())
        return fallback;
    double value = profile.GetProfileDouble(section, entry, -1.0);
    if (!std::isfinite(value) || value < 0.0 || value > kMaxStoredLength)
        return fallback;
    return static_cast<float>(value);
}

void WriteFloat(Profile& profile, const wxString& section, const wxString& entry, float value)
{
    profile.WriteText(section, entry, wxString::FromCDouble(value, 3));
}

ColourValue ReadColour(const Profile& profile, const wxString& section, const wxString& entry)
{
    return MakeColour(ReadRangedInt(profile, section, entry + "_R", 0, 0, 255),
                      ReadRangedInt(profile, section, entry + "_G", 0, 0, 255),
                      ReadRangedInt(profile, section, entry + "_B", 0, 0, 255));
}

void WriteColour(Profile& profile, const wxString& section, const wxString& entry, ColourValue colour)
{
    profile.WriteProfileInt(section, entry + "_R", ColourRed(colour));
    profile.WriteProfileInt(section, entry + "_G", ColourGreen(colour));
    profile.WriteProfileInt(section, entry + "_B", ColourBlue(colour));
}

}  // namespace velmora
