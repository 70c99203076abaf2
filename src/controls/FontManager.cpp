/*
 * Builds the sorted list of font faces. AddFontEntry collects faces and merges the source flags of
 * duplicate names. Sort then orders the entries and rebuilds the name index. Sort must run after
 * the last add for Find to answer by the new positions. A process-wide switch, read when a manager
 * is built, makes it drop fonts that are not TrueType.
 */
#include "controls/FontManager.h"

#include <algorithm>
#include <atomic>

#include "pdf/pdf.h"

namespace velmora {
namespace {
// It is atomic because the switch may be written and read from different threads. A manager copies
// it once, in its member initializer.
std::atomic<int> trueTypeOnlySwitch{0};
}  // namespace

int GetFontIconIndex(std::uint32_t typeFlags)
{
    // The mask keeps the three low type bits and the three OpenType/Type 1 bits. 0x1 gives 255,
    // 0x10004 gives 3, and plain 0x4 falls to the default, 0.
    switch (typeFlags & 0x70007u) {
    case 0:
    case kRasterFontType:
    case kDeviceFontType: return kNoFontIcon;
    case kOpenTypePostScript | kTrueTypeFontType:
    case kOpenTypeTrueType | kTrueTypeFontType:
    case kType1Font | kTrueTypeFontType: return 3;
    default: return 0;
    }
}

void SetFontListTrueTypeOnly(int trueTypeOnly)
{
    trueTypeOnlySwitch = trueTypeOnly;
}

int GetFontListTrueTypeOnly()
{
    return trueTypeOnlySwitch;
}

FontManager::FontManager(const std::vector<wxString>& trueTypeFamilies)
{
    for (const wxString& name : trueTypeFamilies) {
        FontEntry entry;
        entry.faceName = name;
        entry.iconIndex = GetFontIconIndex(entry.typeFlags);
        AddFontEntry(std::move(entry));
    }
    Sort();
}

void FontManager::AddFontEntry(FontEntry entry)
{
    if (trueTypeOnly_ && !(entry.typeFlags & kTrueTypeFontType))
        return;
    // byName_ maps a face name to its index in entries_. The comparison is case-sensitive, so
    // "Arial" and "arial" stay two entries.
    auto known = byName_.find(entry.faceName);
    if (known != byName_.end()) {
        entries_[known->second].sourceFlags |= entry.sourceFlags;
        return;
    }
    byName_[entry.faceName] = entries_.size();
    entries_.push_back(std::move(entry));
}

void FontManager::Sort()
{
    // The stable sort keeps names that are equal apart from case in the order they were added.
    std::stable_sort(entries_.begin(), entries_.end(), [](const FontEntry& a, const FontEntry& b) {
        return a.faceName.CmpNoCase(b.faceName) < 0;
    });
    // Sorting moves the entries, so every stored index is stale until the map is rebuilt.
    byName_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        byName_[entries_[i].faceName] = i;
    defaultHeight_ = 16;
}

std::vector<wxString> FontManager::Names() const
{
    std::vector<wxString> names;
    names.reserve(entries_.size());
    for (const FontEntry& entry : entries_)
        names.push_back(entry.faceName);
    return names;
}

const FontEntry* FontManager::Find(const wxString& faceName) const
{
    auto found = byName_.find(faceName);
    return found == byName_.end() ? nullptr : &entries_[found->second];
}

// The function-local static is built on the first call, and the language makes that first build
// happen once even when threads race.
const FontManager& TheFontManager()
{
    // The PDF layer can embed TrueType outlines only, so its catalogue is the list
    // whatever the switch says.
    static const FontManager manager([] {
        std::vector<wxString> names;
        for (const std::string& family : pdf::ListTrueTypeFamilies())
            names.push_back(wxString::FromUTF8(family));
        return names;
    }());
    return manager;
}

}  // namespace velmora
