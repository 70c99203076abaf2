// Project files loaded into the profile and from there into every settings page, the
// way the program opens one: a damaged file must be refused or range-checked.
#include <cstdint>

#include "FuzzFile.h"
#include "platform/Profile.h"
#include "settings/FakeSecretBox.h"
#include "settings/SettingsPages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = velmora::fuzz::WriteInput("project.upr", data, size);
    velmora::MemoryProfile profile;
    velmora::test::FakeSecretBox secrets;
    velmora::SettingsPages pages(profile, secrets);
    wxString error;
    if (pages.LoadSettingsFromProjectFile(wxString::FromUTF8(path), &error) == 1)
        pages.LoadAllSettings();
    return 0;
}
