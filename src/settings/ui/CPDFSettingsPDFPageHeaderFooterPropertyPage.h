// The Page Header & Footer page: a text or image header and footer, each with its
// position, fit mode, link, image fit option and text font, colour, size, effect and
// render mode; the Content and Web Link boxes keep histories written at every OK.
#pragma once
#include <array>

#include "settings/HeaderFooterSettings.h"
#include "settings/ui/SettingsPropertyPage.h"
#include "resources/ids.h"

class CColorPicker;
class CFontNameCombo;
class CHistoryComboWithToolTip;

namespace velmora {
class TipChoice;
}

class CPDFSettingsPDFPageHeaderFooterPropertyPage : public velmora::SettingsPropertyPage {
public:
    // The controls of one area (header or footer).
    using AreaIds = ids::settings::HeaderFooterControls;

    CPDFSettingsPDFPageHeaderFooterPropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                                velmora::HeaderFooterSettings& model);

    void InitPage() override;
    bool ExchangeFromControls() override;
    void ExchangeToControls() override;
    bool ApplyDialogValues() override;

    // The "..." button of an area.
    void OnBrowse(bool footer);

private:
    struct Area {
        const AreaIds* ids;
        bool footer;
        CHistoryComboWithToolTip* content = nullptr;
        CHistoryComboWithToolTip* webLink = nullptr;
        CFontNameCombo* font = nullptr;
        CColorPicker* color = nullptr;
        velmora::TipChoice* fitOptions = nullptr;
    };

    const velmora::HeaderFooterArea& Committed(const Area& area) const
    {
        return area.footer ? model_.Committed().footer : model_.Committed().header;
    }
    wxSizer* BuildArea(Area& area, const wxString& label, const wxString& noun);
    void UpdateControls() override;
    void UpdateAreaControls(Area& area);
    void ShowContent(Area& area);
    int ReadType(Area& area);
    void OnMacro(bool footer, int macro);

    velmora::HeaderFooterSettings& model_;
    std::array<Area, 2> areas_;
};
