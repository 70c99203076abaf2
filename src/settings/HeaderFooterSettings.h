// The page header and the page footer: each a text (with macros) or an image, with
// position, fit mode, web link, image fit option, and the text's font, size, effect,
// render mode and colour.
#pragma once
#include "settings/TablePage.h"

namespace velmora {

struct HeaderFooterArea {
    int type = 0;          // 0 text, 1 image
    int position = 1;      // 0 left, 1 centre, 2 right
    int fitMode = 1;       // 0 page mode, 1 section mode
    wxString textContent;  // may hold #[PageNumber] #[FileName] #[BuildDate] #[BuildTime]
    wxString imageContent;
    wxString webLink;
    int imageFitOption = 0;
    int fontIndex = 0;     // -1: no font was selected at the commit
    wxString fontName;
    int textSize = 0;      // 0 auto, 1..19 fixed sizes
    int textEffect = 0;
    int renderMode = 0;
    ColourValue colour = 0;
    bool operator==(const HeaderFooterArea&) const = default;
};

struct HeaderFooterValues {
    HeaderFooterArea header;
    HeaderFooterArea footer;
    bool operator==(const HeaderFooterValues&) const = default;
};

class HeaderFooterSettings : public TablePage<HeaderFooterValues> {
public:
    // The macros the "..." menu appends to a text: page number, file name, date, time.
    static constexpr int kMacroCount = 4;
    // An area's fitMode: placed on the whole sheet, or in each page's cell of it.
    static constexpr int kPageFitMode = 0;
    static constexpr int kSectionFitMode = 1;
    static const char* const kMacros[kMacroCount];
    // Where the Content and Web Link boxes keep their histories.
    static constexpr const char* kHistorySection = "Settings\\PDFPageHeader&Footer";
    static wxString ContentHistoryName(bool footer);
    static wxString WebLinkHistoryName(bool footer);

    HeaderFooterArea& EditedArea(bool footer) { return footer ? edited_.footer : edited_.header; }
    // Appends a macro to the area's dialog text (what the Content box then shows).
    void AppendMacro(bool footer, int macro);
    void DescribeValues(const wxString& section, const wxString& prefix, StoredKinds* kinds) const override;

#define VELMORA_AREA_GETTERS(Area, area)                                                        \
    int GetPage##Area##Type() const { return committed_.area.type; }                            \
    wxString GetPageText##Area##Content() const { return committed_.area.textContent; }         \
    wxString GetPageImage##Area##Content() const { return committed_.area.imageContent; }       \
    wxString GetPage##Area##WebLink() const { return committed_.area.webLink; }                 \
    int GetPage##Area##Position() const { return committed_.area.position; }                    \
    int GetPage##Area##FitMode() const { return committed_.area.fitMode; }                      \
    int GetImagePage##Area##FitOptions() const { return committed_.area.imageFitOption; }       \
    int GetTextPage##Area##FontIndex() const { return committed_.area.fontIndex; }              \
    wxString GetTextPage##Area##FontName() const { return committed_.area.fontName; }           \
    int GetTextPage##Area##Size() const { return committed_.area.textSize; }                    \
    int GetTextPage##Area##Effect() const { return committed_.area.textEffect; }                \
    int GetTextPage##Area##RenderMode() const { return committed_.area.renderMode; }            \
    int GetTextPage##Area##ColorR() const { return ColourRed(committed_.area.colour); }         \
    int GetTextPage##Area##ColorG() const { return ColourGreen(committed_.area.colour); }       \
    int GetTextPage##Area##ColorB() const { return ColourBlue(committed_.area.colour); }
    VELMORA_AREA_GETTERS(Header, header)
    VELMORA_AREA_GETTERS(Footer, footer)
#undef VELMORA_AREA_GETTERS

protected:
    // Both areas share one layout of values; each is read and written through the
    // area's own table (names with "Header" or "Footer").
    const std::vector<Field<HeaderFooterValues>>& Fields() const override;
    void ReadValues(const Profile& profile) override;
    void WriteValues(Profile& profile) const override;
    CheckResult CheckDialogValues() override;
};

}  // namespace velmora
