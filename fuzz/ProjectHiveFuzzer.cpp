// Project files as registry hives, read through hivex into a staging profile and from
// there into every settings page, the way the program loads one: a damaged hive must be
// refused or range-checked, never crash, hang or run out of memory.
#include <cstdint>
#include <string>

#include "platform/Profile.h"
#include "settings/FakeSecretBox.h"
#include "settings/HiveProject.h"
#include "settings/SettingsPages.h"

namespace {
// Most mutations would fail the base block's checksum and stop there; the checksum is
// made right again so that they reach the bins, keys and values behind it.
void RepairChecksum(std::string& bytes)
{
    if (bytes.size() < 0x200)
        return;
    auto u32 = [&](size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    std::uint32_t sum = 0;
    for (size_t at = 0; at < 0x1FC; at += 4)
        sum ^= u32(at);
    for (int i = 0; i < 4; ++i)
        bytes[0x1FC + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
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
        for (int tab = 0; tab < velmora::kSettingsTabCount; ++tab)
            pages.Page(static_cast<velmora::SettingsTab>(tab))
                .LoadSettings(staged, velmora::kSettingsPageInfos[tab].section, velmora::kSettingsPageInfos[tab].prefix);
    }
    return 0;
}
