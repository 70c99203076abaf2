// The installed font families the program's font lists show: enumerated once, one
// entry per face name with its font type and the picture of that type, sorted by name.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include <wx/string.h>

namespace velmora {

// Font type bits of an entry.
constexpr std::uint32_t kRasterFontType = 0x1;
constexpr std::uint32_t kDeviceFontType = 0x2;
constexpr std::uint32_t kTrueTypeFontType = 0x4;
constexpr std::uint32_t kOpenTypePostScript = 0x10000;
constexpr std::uint32_t kOpenTypeTrueType = 0x20000;
constexpr std::uint32_t kType1Font = 0x40000;
// No picture for this entry.
constexpr int kNoFontIcon = 255;

// The picture of a font type: none for bitmap and device fonts, 3 for OpenType and
// Type 1, 0 for TrueType.
int GetFontIconIndex(std::uint32_t typeFlags);

struct FontEntry {
    wxString faceName;
    std::uint32_t typeFlags = kTrueTypeFontType;
    std::uint32_t sourceFlags = 1;
    int iconIndex = 0;
};

// Whether the font manager keeps TrueType fonts only; read when it is built, so the
// application sets it before anything shows a font list.
void SetFontListTrueTypeOnly(int trueTypeOnly);
int GetFontListTrueTypeOnly();

class FontManager {
public:
    FontManager() = default;
    // A manager over the given families (all TrueType), as enumerated.
    explicit FontManager(const std::vector<wxString>& trueTypeFamilies);

    // Adds an enumerated face; a face already known only takes the new source flags.
    void AddFontEntry(FontEntry entry);
    // Sorts the entries by face name without regard to case.
    void Sort();

    const std::vector<FontEntry>& Entries() const { return entries_; }
    std::vector<wxString> Names() const;
    // The entry of exactly this face name, or none.
    const FontEntry* Find(const wxString& faceName) const;

private:
    std::vector<FontEntry> entries_;
    std::map<wxString, size_t> byName_;
    int defaultHeight_ = 16;
    bool trueTypeOnly_ = GetFontListTrueTypeOnly() != 0;
};

// The program's font manager, which enumerates the installed TrueType families the
// first time it is asked for.
const FontManager& TheFontManager();

}  // namespace velmora
