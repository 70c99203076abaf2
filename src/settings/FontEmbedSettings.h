// Whether the fonts of headers, footers and watermarks are embedded and subset, and
// which fonts the user picked for embedding.
#pragma once
#include "settings/TablePage.h"

namespace velmora {

struct FontEmbedValues {
    int embeddingOn = 0;
    int embeddingMode = 0;  // 0 the selected fonts when used, 1 every font used
    int subsettingOn = 1;
    std::vector<wxString> selectedFonts;  // in the order they were added
    bool operator==(const FontEmbedValues&) const = default;
};

class FontEmbedSettings : public TablePage<FontEmbedValues> {
public:
    // More stored names than any font list holds: the count is damaged.
    static constexpr int kMaxSelectedFonts = 4096;
    // embeddingMode: the selected fonts when used, or every font used.
    static constexpr int kEmbedSelectedFonts = 0;
    static constexpr int kEmbedEveryFont = 1;

    int GetEnableFontEmbedStatus() const { return committed_.embeddingOn; }
    int GetFontEmbedIntoPDFDocMode() const { return committed_.embeddingMode; }
    int GetEnableFontSubsettingStatus() const { return committed_.subsettingOn; }
    const std::vector<wxString>& GetSelectedFontList() const { return committed_.selectedFonts; }

    // "Add >>": appends each name not yet in the dialog list, in the given order.
    void AddSelectedFonts(const std::vector<wxString>& names);
    // "<< Remove": removes the first dialog-list entry of each name.
    void RemoveSelectedFonts(const std::vector<wxString>& names);
    void DescribeValues(const wxString& section, const wxString& prefix, StoredKinds* kinds) const override;

protected:
    const std::vector<Field<FontEmbedValues>>& Fields() const override;
    void ReadValues(const Profile& profile) override;
    void WriteValues(Profile& profile) const override;
};

}  // namespace velmora
