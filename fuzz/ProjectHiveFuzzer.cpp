// Project files as registry hives, read through hivex into a staging profile and from
// there into the profile and every settings page, the way the program loads one: a
// damaged hive must be refused or range-checked, never crash, hang or run out of
// memory, and a loaded one changes nothing outside the settings pages' sections.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Profile.h"
#include "settings/FakeSecretBox.h"
#include "settings/HiveProject.h"
#include "settings/HiveStandardFormat.h"
#include "settings/ProjectFile.h"
#include "settings/SettingsPages.h"

namespace {
// Most mutations would fail the base block's checksum and stop there; the checksum is
// made right again so that they reach the bins, keys and values behind it.
void RepairChecksum(std::string& bytes)
{
    if (bytes.size() >= 0x200)
        velmora::SetHiveChecksum(bytes);
}

void Violation(const char* what, const wxString& name)
{
    std::fprintf(stderr, "a project load %s: \"%s\"\n", what, static_cast<const char*>(name.utf8_str()));
    std::abort();
}

// What loading left in `live`: the other group exactly as it was, and in the Settings
// group only the pages' sections, one level deep, with values of plain names.
void CheckNothingOutsideThePages(const velmora::Profile& live, const velmora::StoredKinds& kinds)
{
    for (const wxString& group : live.Subsections(""))
        if (group != velmora::kSettingsGroup && group != "Main Frame")
            Violation("added a group outside the settings", group);
    if (!live.Entries("").empty())
        Violation("added a value at the profile's root", live.Entries("").front());
    if (live.Entries("Main Frame").size() != 1 || live.GetProfileString("Main Frame", "ViewMode") != "2")
        Violation("changed another group", "Main Frame");
    if (!live.Entries(velmora::kSettingsGroup).empty())
        Violation("added a value to the Settings group itself", live.Entries(velmora::kSettingsGroup).front());
    for (const wxString& key : live.Subsections(velmora::kSettingsGroup)) {
        const wxString section = wxString(velmora::kSettingsGroup) + "\\" + key;
        if (!kinds.HasSection(section) || !live.Subsections(section).empty())
            Violation("applied a key no page has", section);
        for (const wxString& entry : live.Entries(section))
            if (!velmora::IsPlainProjectName(entry))
                Violation("applied a value name that is no plain name", entry);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    RepairChecksum(bytes);
    // The pages only read what they are given: one set serves every input.
    static velmora::MemoryProfile profile;
    static velmora::test::FakeSecretBox secrets;
    static velmora::SettingsPages pages(profile, secrets);
    static const velmora::StoredKinds kinds = pages.StoredValueKinds();
    wxString error;
    velmora::MemoryProfile staged;
    if (velmora::ReadHiveProject(bytes, "fuzz.upr", velmora::kSettingsGroup, kinds, &staged, &error)) {
        velmora::MemoryProfile live;
        live.WriteProfileString("Main Frame", "ViewMode", "2");
        if (!velmora::ReplaceGroup(live, staged, velmora::kSettingsGroup, &error))
            Violation("failed on a profile in memory", error);
        CheckNothingOutsideThePages(live, kinds);
        for (int tab = 0; tab < velmora::kSettingsTabCount; ++tab)
            pages.Page(static_cast<velmora::SettingsTab>(tab))
                .LoadSettings(staged, velmora::kSettingsPageInfos[tab].section, velmora::kSettingsPageInfos[tab].prefix);
    }
    return 0;
}
