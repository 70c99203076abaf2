/*
 * Holds a page's profile place, and checks dialog values before committing them.
 */
#include "settings/SettingsPage.h"

namespace velmora {

void SettingsPage::LoadSettings(const Profile& profile, const wxString& section, const wxString& prefix)
{
    if (section.empty())
        return;
    // Set only after the empty test, so an unloaded page keeps section_ empty and SaveSettings
    // writes nothing.
    section_ = section;
    prefix_ = prefix;
    ReadValues(profile);
}

void SettingsPage::SaveSettings(Profile& profile) const
{
    if (section_.empty())
        return;
    WriteValues(profile);
}

CheckResult SettingsPage::ApplyDialogValues()
{
    if (CheckResult failure = CheckDialogValues())
        return failure;
    CommitDialogValues();
    return std::nullopt;
}

}  // namespace velmora
