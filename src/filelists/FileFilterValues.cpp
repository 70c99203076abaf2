/*
 * Holds the settings of a file filter, moves them to and from a profile section under an entry
 * prefix, and answers which list records pass and which extensions a build may take.
 * LoadFromProfile remembers the section and prefix that SaveToProfile later writes to, so a list
 * must load before it can save. Shows and AcceptedExtensions both treat "show all" and "no group
 * ticked" alike through FiltersNothing.
 */
#include "filelists/FileFilterValues.h"

#include <algorithm>

#include "platform/Profile.h"

namespace velmora {

namespace {

// Value names in the profile, in the order they are read and written; "%s" is the
// entry prefix. The first is the filter type, the last the auto-apply flag, the seven
// between them the type groups in group order.
constexpr const char* kFilterTypeName = "%s_FileFiltType";
constexpr std::array<const char*, kTypeGroupCount> kShowNames = {
    "%s_ShowJPGFile", "%s_ShowJPG2KFile", "%s_ShowTIFFile", "%s_ShowBMPFile",
    "%s_ShowPNGFile", "%s_ShowGIFFile",   "%s_ShowPDFFile",
};
constexpr const char* kAutoApplyName = "%s_FiltFileAutomatically";

// Fills the entry prefix into a value-name pattern: prefix "Build" with kFilterTypeName gives
// "Build_FileFiltType".
wxString EntryName(const char* pattern, const wxString& prefix)
{
    return wxString::Format(pattern, prefix);
}

}  // namespace

void FileFilterValues::LoadFromProfile(const Profile& profile, const wxString& section,
                                       const wxString& prefix)
{
    if (section.empty() || prefix.empty())
        return;
    section_ = section;
    prefix_ = prefix;
    // Missing values read as show all, no group ticked and auto-apply on, which match the member
    // defaults.
    filterType_ = profile.GetProfileInt(section_, EntryName(kFilterTypeName, prefix_), 0);
    for (size_t g = 0; g < kTypeGroupCount; ++g)
        show_[g] = profile.GetProfileInt(section_, EntryName(kShowNames[g], prefix_), 0) != 0;
    autoApply_ = profile.GetProfileInt(section_, EntryName(kAutoApplyName, prefix_), 1) != 0;
}

void FileFilterValues::SaveToProfile(Profile& profile) const
{
    if (section_.empty())
        return;
    profile.WriteProfileInt(section_, EntryName(kFilterTypeName, prefix_), filterType_);
    for (size_t g = 0; g < kTypeGroupCount; ++g)
        profile.WriteProfileInt(section_, EntryName(kShowNames[g], prefix_), show_[g] ? 1 : 0);
    profile.WriteProfileInt(section_, EntryName(kAutoApplyName, prefix_), autoApply_ ? 1 : 0);
}

bool FileFilterValues::FiltersNothing() const
{
    return IsShowAll() || std::none_of(show_.begin(), show_.end(), [](bool s) { return s; });
}

bool FileFilterValues::Shows(const wxString& name, bool isFolder) const
{
    if (isFolder || FiltersNothing())
        return true;
    const wxString key = GetExtensionKey(name);
    // A file with no extension key matches no group, so it is hidden once any group is ticked.
    if (key.empty())
        return false;
    for (size_t g = 0; g < kTypeGroupCount; ++g) {
        if (show_[g] && KeyOccursIn(key, kTypeGroupExtensions[g]))
            return true;
    }
    return false;
}

wxString FileFilterValues::AcceptedExtensions() const
{
    if (FiltersNothing())
        return kAllSupportedExtensions;
    // Group texts are joined in group order: with JPG and PDF ticked, the result is the JPG
    // group's text followed by the PDF group's text.
    wxString accepted;
    for (size_t g = 0; g < kTypeGroupCount; ++g) {
        if (show_[g])
            accepted += kTypeGroupExtensions[g];
    }
    return accepted;
}

}  // namespace velmora
