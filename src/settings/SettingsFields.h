// Field tables: a page lists its stored values once (name, kind, default, allowed
// range) and reads and writes them through these helpers, so that every value is
// range-checked the same way and its name is built from the page's prefix.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <wx/string.h>

#include "platform/Profile.h"
#include "platform/SecretBox.h"
#include "settings/StoredKinds.h"

namespace velmora {

// A colour as one value with red in the low byte, green in the next, blue in the third.
using ColourValue = std::uint32_t;
inline int ColourRed(ColourValue c) { return static_cast<int>(c & 0xFF); }
inline int ColourGreen(ColourValue c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int ColourBlue(ColourValue c) { return static_cast<int>((c >> 16) & 0xFF); }
inline ColourValue MakeColour(int r, int g, int b)
{
    return static_cast<ColourValue>(r & 0xFF) | static_cast<ColourValue>(g & 0xFF) << 8 |
           static_cast<ColourValue>(b & 0xFF) << 16;
}

// What a missing, empty or unusable decimal value reads as.
enum class MissingFloat { KeepCurrent, Zero };

// Decimal values of the pages (sizes, margins, crop values) lie in this range in
// every unit; anything else read from a profile counts as missing.
constexpr float kMaxStoredLength = 5080.0f;

template <class V>
struct IntField {
    std::string name;  // the part after "<prefix>_"
    int V::*member;
    int defaultValue;
    int min;
    int max;
};

template <class V>
struct TextField {
    std::string name;
    wxString V::*member;
};

// A password: sealed before it is written, opened when it is read.
template <class V>
struct SecretField {
    std::string name;
    wxString V::*member;
};

template <class V>
struct FloatField {
    std::string name;
    float V::*member;
    MissingFloat missing;
};

// Stored as three integers "<name>_R", "<name>_G", "<name>_B", each 0..255.
template <class V>
struct ColourField {
    std::string name;
    ColourValue V::*member;
};

template <class V>
using Field = std::variant<IntField<V>, TextField<V>, SecretField<V>, FloatField<V>, ColourField<V>>;

// Stored passwords that could not be opened when a page was read (a key file that
// cannot be read, another key). The sealed text is kept as it stands and written back
// unchanged until the user gives a new password: an empty value never replaces it.
struct UnopenedSecrets {
    std::map<std::string, wxString> stored;  // field name -> the stored text
    wxString problem;                        // why they cannot be opened (names the key file)
};

// Where a page's values live: the section and the value prefix.
struct FieldPlace {
    const wxString& section;
    const wxString& prefix;
    wxString Name(const std::string& name) const { return prefix + "_" + wxString::FromUTF8(name); }
};

int ReadRangedInt(const Profile& profile, const wxString& section, const wxString& entry,
                  int defaultValue, int min, int max);
float ReadFloat(const Profile& profile, const wxString& section, const wxString& entry,
                float current, MissingFloat missing);
// Written with three decimals in the C locale.
void WriteFloat(Profile& profile, const wxString& section, const wxString& entry, float value);
ColourValue ReadColour(const Profile& profile, const wxString& section, const wxString& entry);
// A password as stored opened; one that cannot be opened reads as "" and is noted in
// *unopened (when given) under `name`.
wxString ReadSecret(const wxString& stored, const std::string& name, const SecretBox* secrets,
                    UnopenedSecrets* unopened);
// What to store for a password: sealed; but a stored value that could not be opened
// stays as it was while no new password was given, or when the new one cannot be sealed.
wxString SecretToStore(const wxString& plain, const std::string& name, const SecretBox* secrets,
                       const UnopenedSecrets* unopened);
void WriteColour(Profile& profile, const wxString& section, const wxString& entry, ColourValue colour);

template <class V>
void ReadFields(const Profile& profile, const FieldPlace& place, const std::vector<Field<V>>& fields,
                V& values, const SecretBox* secrets = nullptr, UnopenedSecrets* unopened = nullptr)
{
    if (unopened)
        *unopened = UnopenedSecrets{};
    for (const Field<V>& field : fields) {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                wxString entry = place.Name(f.name);
                if constexpr (std::is_same_v<F, IntField<V>>)
                    values.*f.member = ReadRangedInt(profile, place.section, entry, f.defaultValue, f.min, f.max);
                else if constexpr (std::is_same_v<F, TextField<V>>)
                    values.*f.member = profile.GetProfileString(place.section, entry);
                else if constexpr (std::is_same_v<F, SecretField<V>>)
                    values.*f.member = ReadSecret(profile.GetProfileString(place.section, entry), f.name, secrets,
                                                  unopened);
                else if constexpr (std::is_same_v<F, FloatField<V>>)
                    values.*f.member = ReadFloat(profile, place.section, entry, values.*f.member, f.missing);
                else
                    values.*f.member = ReadColour(profile, place.section, entry);
            },
            field);
    }
}

template <class V>
void WriteFields(Profile& profile, const FieldPlace& place, const std::vector<Field<V>>& fields,
                 const V& values, const SecretBox* secrets = nullptr, const UnopenedSecrets* unopened = nullptr)
{
    for (const Field<V>& field : fields) {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                wxString entry = place.Name(f.name);
                if constexpr (std::is_same_v<F, IntField<V>>)
                    profile.WriteProfileInt(place.section, entry, values.*f.member);
                else if constexpr (std::is_same_v<F, TextField<V>>)
                    profile.WriteProfileString(place.section, entry, values.*f.member);
                else if constexpr (std::is_same_v<F, SecretField<V>>)
                    profile.WriteProfileString(place.section, entry,
                                               SecretToStore(values.*f.member, f.name, secrets, unopened));
                else if constexpr (std::is_same_v<F, FloatField<V>>)
                    WriteFloat(profile, place.section, entry, values.*f.member);
                else
                    WriteColour(profile, place.section, entry, values.*f.member);
            },
            field);
    }
}

// Names each value of the table with its kind: integers and colour parts are numbers,
// passwords secrets, texts and decimal values texts.
template <class V>
void DescribeFields(const FieldPlace& place, const std::vector<Field<V>>& fields, StoredKinds* kinds)
{
    for (const Field<V>& field : fields) {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                wxString entry = place.Name(f.name);
                if constexpr (std::is_same_v<F, IntField<V>>)
                    kinds->Add(place.section, entry, StoredKind::Number);
                else if constexpr (std::is_same_v<F, SecretField<V>>)
                    kinds->Add(place.section, entry, StoredKind::Secret);
                else if constexpr (std::is_same_v<F, ColourField<V>>)
                    for (const char* part : {"_R", "_G", "_B"})
                        kinds->Add(place.section, entry + part, StoredKind::Number);
                else
                    kinds->Add(place.section, entry, StoredKind::Text);
            },
            field);
    }
}

}  // namespace velmora
