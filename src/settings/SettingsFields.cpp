/*
 * Reads and writes single profile values for the field tables, checking each against its range so
 * that a bad stored value reads as a default. Passwords pass through the SecretBox, and those that
 * cannot be opened are remembered so that a later write puts their stored text back.
 */
#include "settings/SettingsFields.h"

#include <cmath>

namespace velmora {

int ReadRangedInt(const Profile& profile, const wxString& section, const wxString& entry,
                  int defaultValue, int min, int max)
{
    int value = profile.GetProfileInt(section, entry, defaultValue);
    // A value out of range gives the default, e.g. a colour part stored as 300 reads as 0.
    return value < min || value > max ? defaultValue : value;
}

float ReadFloat(const Profile& profile, const wxString& section, const wxString& entry,
                float current, MissingFloat missing)
{
    const float fallback = missing == MissingFloat::Zero ? 0.0f : current;
    wxString text;
    // A missing value is noted with the text its fallback would be written as, e.g. 12.5 as
    // "12.500". An empty one is not noted.
    if (!profile.ReadText(section, entry, &text)) {
        // Written back unchanged, it only fills the gap (WriteFloat's form).
        profile.NoteAssumedText(section, entry, wxString::FromCDouble(fallback, 3));
        return fallback;
    }
    if (text.empty())
        return fallback;
    // The -1.0 default lies outside the range, so the test below gives the fallback for it, as it
    // does for NaN, infinities, negatives and values above 5080.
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

wxString ReadSecret(const wxString& stored, const std::string& name, const SecretBox* secrets,
                    UnopenedSecrets* unopened)
{
    if (!secrets)
        return wxString();
    wxString plain = secrets->Open(stored);
    // A stored text is kept only when it is not empty, opens to nothing and has a problem to
    // report. The first problem found is the one kept.
    if (plain.empty() && !stored.empty() && unopened) {
        wxString problem = secrets->OpenProblem(stored);
        if (!problem.empty()) {
            unopened->stored[name] = stored;
            if (unopened->problem.empty())
                unopened->problem = problem;
        }
    }
    return plain;
}

wxString SecretToStore(const wxString& plain, const std::string& name, const SecretBox* secrets,
                       const UnopenedSecrets* unopened)
{
    const wxString sealed = secrets ? secrets->Seal(plain) : wxString();
    // When sealing yields nothing, the stored text kept for this field at the last read is written
    // back instead of an empty value.
    if (unopened && sealed.empty()) {
        auto kept = unopened->stored.find(name);
        if (kept != unopened->stored.end())
            return kept->second;
    }
    return sealed;
}

}  // namespace velmora
