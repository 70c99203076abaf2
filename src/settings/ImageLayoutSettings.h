// How each source image or PDF page is rotated, positioned and fitted on its page.
#pragma once
#include "settings/TablePage.h"

namespace velmora {

struct ImageLayoutValues {
    int rotationOption = 0;     // 0 per file, 1 the same angle for all
    int angleIndex = 0;         // 0, 90, 180, 270 degrees counter-clockwise
    int horizontalIndex = 1;    // left, center, right
    int verticalIndex = 1;      // top, center, bottom
    int fitOption = 0;          // 0 automatic scaling, 1 without scaling, 2 scaling factor
    int scalingAutoIndex = 0;
    int withoutScalingIndex = 0;
    int scalingFactor = 100;    // percent
    int dpiIndex = 0;           // 14: custom
    int customDpi = 72;
    bool operator==(const ImageLayoutValues&) const = default;
};

class ImageLayoutSettings : public TablePage<ImageLayoutValues> {
public:
    // fitOption: how a source is fitted on its page.
    static constexpr int kFitAutomatically = 0;
    static constexpr int kFitWithoutScaling = 1;
    static constexpr int kFitByScalingFactor = 2;
    // withoutScalingIndex: a source larger than its page only positioned, or clipped.
    static constexpr int kPositionOnly = 0;
    static constexpr int kPositionAndClip = 1;
    static constexpr int kCustomDpiIndex = 14;
    static constexpr int kMinScaling = 1;
    static constexpr int kMaxScaling = 6400;
    static constexpr int kMinCustomDpi = 72;
    static constexpr int kMaxCustomDpi = 6400;

    int GetImageRotationOptions() const { return committed_.rotationOption; }
    int GetRotationDegreeForAllImageIndex() const { return committed_.angleIndex; }
    int GetImagePositionHorizontalIndex() const { return committed_.horizontalIndex; }
    int GetImagePositionVerticalIndex() const { return committed_.verticalIndex; }
    int GetImageFitIntoPDFPageOptions() const { return committed_.fitOption; }
    int GetImageFitIntoPDFPageScalingAutoIndex() const { return committed_.scalingAutoIndex; }
    int GetImageFitIntoPDFPageWithoutScalingIndex() const { return committed_.withoutScalingIndex; }
    int GetImageFitIntoPDFPageDPISettingsIndex() const { return committed_.dpiIndex; }
    int GetImageFitIntoPDFPageDPISettingsCustom() const { return committed_.customDpi; }
    int GetImageFitIntoPDFPageScalingFactors() const { return committed_.scalingFactor; }

protected:
    const std::vector<Field<ImageLayoutValues>>& Fields() const override;
};

}  // namespace velmora
