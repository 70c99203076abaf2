/*
 * Keeps the font-embedding flags through a field table and keeps the picked font names as a
 * numbered list with a count beside them. ReadValues and WriteValues handle that list by hand,
 * since it does not fit the table. AddSelectedFonts and RemoveSelectedFonts change only the dialog
 * copy, which reaches the stored values through a commit.
 */
#include "settings/FontEmbedSettings.h"

#include <algorithm>

namespace velmora {

const std::vector<Field<FontEmbedValues>>& FontEmbedSettings::Fields() const
{
    using V = FontEmbedValues;
    static const std::vector<Field<V>> fields = {
        IntField<V>{"EnableFontEmbedStatus", &V::embeddingOn, 0, 0, 1},
        IntField<V>{"FontEmbedIntoPDFDocMode", &V::embeddingMode, 0, 0, 1},
        IntField<V>{"EnableFontSubsettingStatus", &V::subsettingOn, 1, 0, 1},
    };
    return fields;
}

void FontEmbedSettings::ReadValues(const Profile& profile)
{
    FieldPlace place{GetSection(), GetPrefix()};
    // The flags come from the table; the font list is read by hand below.
    ReadFields(profile, place, Fields(), committed_);
    // Cleared first, so a second read replaces the list rather than adding to it.
    committed_.selectedFonts.clear();
    // The count is held to 0..kMaxSelectedFonts, so a damaged count cannot make the loop below
    // read thousands of names.
    int count = ReadRangedInt(profile, place.section, place.Name("SelectedFontMruCount"), 0, 0, kMaxSelectedFonts);
    for (int i = 0; i < count; ++i)
        committed_.selectedFonts.push_back(
            profile.GetProfileString(place.section, place.Name("SelectedFontMru" + std::to_string(i))));
    // The dialog copy starts equal to what was just read.
    edited_ = committed_;
}

void FontEmbedSettings::DescribeValues(const wxString& section, const wxString& prefix, StoredKinds* kinds) const
{
    FieldPlace place{section, prefix};
    DescribeFields(place, Fields(), kinds);
    // The selected font names are texts, as every value not named here.
    kinds->Add(section, place.Name("SelectedFontMruCount"), StoredKind::Number);
}

void FontEmbedSettings::WriteValues(Profile& profile) const
{
    FieldPlace place{GetSection(), GetPrefix()};
    // Each name is written under its index, and the count is written after the names. A longer
    // earlier list leaves higher-indexed names in the profile, but ReadValues stops at the count.
    WriteFields(profile, place, Fields(), committed_);
    const auto& names = committed_.selectedFonts;
    for (size_t i = 0; i < names.size(); ++i)
        profile.WriteProfileString(place.section, place.Name("SelectedFontMru" + std::to_string(i)), names[i]);
    profile.WriteProfileInt(place.section, place.Name("SelectedFontMruCount"), static_cast<int>(names.size()));
}

void FontEmbedSettings::AddSelectedFonts(const std::vector<wxString>& names)
{
    auto& list = edited_.selectedFonts;
    // Each added name is checked against the list as it grows. For example, list {A} plus {B, A,
    // B} becomes {A, B}.
    for (const wxString& name : names)
        if (std::find(list.begin(), list.end(), name) == list.end())
            list.push_back(name);
}

void FontEmbedSettings::RemoveSelectedFonts(const std::vector<wxString>& names)
{
    auto& list = edited_.selectedFonts;
    // Only the first match of each name goes, and names not in the list are ignored.
    for (const wxString& name : names) {
        auto it = std::find(list.begin(), list.end(), name);
        if (it != list.end())
            list.erase(it);
    }
}

}  // namespace velmora
