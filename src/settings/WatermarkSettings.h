// The watermark on every output page: a text (effect, link, rotation, font, colour,
// render mode) or an image (fit option, link, rotation), at a shared position.
#pragma once
#include "settings/TablePage.h"

namespace velmora {

struct WatermarkValues {
    int type = 0;  // 0 text, 1 image
    int horizontalPosition = 1;
    int verticalPosition = 1;
    wxString textContent;
    int textEffect = 0;
    wxString textWebLink;
    ColourValue textColour = 0;
    int textRotation = 0;  // degrees 0..360
    int fontIndex = 0;     // -1: no font was selected at the commit
    wxString fontName;
    int renderMode = 0;
    wxString imageContent;
    int imageFitOption = 0;
    wxString imageWebLink;
    int imageRotation = 0;
    bool operator==(const WatermarkValues&) const = default;
};

class WatermarkSettings : public TablePage<WatermarkValues> {
public:
    static constexpr int kMaxRotation = 360;
    // Where the Content and the two Web Link boxes keep their histories.
    static constexpr const char* kHistorySection = "Settings\\Watermarks";
    static constexpr const char* kContentHistory = "Watermarks_WatermarkContentMRU";
    static constexpr const char* kTextWebLinkHistory = "Watermarks_TextWatermarkWebLinkMRU";
    static constexpr const char* kImageWebLinkHistory = "Watermarks_ImageWatermarkWebLinkMRU";

    int GetWatermarkType() const { return committed_.type; }
    wxString GetTextWatermarkContent() const { return committed_.textContent; }
    wxString GetImageWatermarkContent() const { return committed_.imageContent; }
    int GetWatermarkVerticalPosition() const { return committed_.verticalPosition; }
    int GetTextWatermarkEffect() const { return committed_.textEffect; }
    wxString GetTextWatermarkWebLink() const { return committed_.textWebLink; }
    int GetTextWatermarkRotationDegree() const { return committed_.textRotation; }
    int GetTextWatermarkColorR() const { return ColourRed(committed_.textColour); }
    int GetTextWatermarkColorG() const { return ColourGreen(committed_.textColour); }
    int GetTextWatermarkColorB() const { return ColourBlue(committed_.textColour); }
    int GetTextWatermarkFontIndex() const { return committed_.fontIndex; }
    wxString GetTextWatermarkFontName() const { return committed_.fontName; }
    int GetImageWatermarkFitOptions() const { return committed_.imageFitOption; }
    wxString GetImageWatermarkWebLink() const { return committed_.imageWebLink; }

protected:
    const std::vector<Field<WatermarkValues>>& Fields() const override;
    CheckResult CheckDialogValues() override;
};

}  // namespace velmora
