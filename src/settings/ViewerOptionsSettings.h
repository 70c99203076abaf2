// What a built PDF asks of the viewer that opens it: hidden bars, the title in the
// caption, the first page's fit, page mode and layout, and full-screen transitions.
#pragma once
#include "settings/TablePage.h"

namespace velmora {

struct ViewerOptionsValues {
    int hideToolBar = 0;
    int hideMenuBar = 0;
    int hideWindowControls = 0;
    int displayTitle = 0;
    int pageFit = 1;             // 0 width, 1 height, 2 window, 3 visible, 4 visible width, 5 visible height
    int pageMode = 0;            // 0 default, 1 bookmarks, 2 thumbnails, 3 full screen
    int pageLayout = 0;          // index in kPageLayoutTexts
    int transitionEffect = 8;    // index in the transition names; 8 Replace
    int transitionDuration = 0;  // index in kDurationTexts; 8 custom
    int customDurationSeconds = 1;
    bool operator==(const ViewerOptionsValues&) const = default;
};

class ViewerOptionsSettings : public TablePage<ViewerOptionsValues> {
public:
    static constexpr int kFullScreenMode = 3;
    static constexpr int kCustomDuration = 8;
    static constexpr int kTransitionCount = 13;
    static constexpr int kMinCustomSeconds = 1;
    static constexpr int kMaxCustomSeconds = 500;

    int GetHideToolBarEnabled() const { return committed_.hideToolBar; }
    int GetHideMenuBarEnabled() const { return committed_.hideMenuBar; }
    int GetHideWindowControlsEnabled() const { return committed_.hideWindowControls; }
    int GetDisplayPDFFileTitleEnabled() const { return committed_.displayTitle; }
    int GetPDFPageFitOptions() const { return committed_.pageFit; }
    int GetOpenPDFDocumentPageModeIndex() const { return committed_.pageMode; }
    int GetOpenPDFDocumentPageLayoutIndex() const { return committed_.pageLayout; }
    int GetPDFPageTransitionEffectIndex() const { return committed_.transitionEffect; }
    int GetPDFPageTransitionDurationIndex() const { return committed_.transitionDuration; }
    int GetPDFPageTransitionCustomDurationSeconds() const { return committed_.customDurationSeconds; }

    // Thirteen names; the last, "Random", is never handed to the PDF layer as such.
    static const char* const* GetTransitionEffectNames();

protected:
    const std::vector<Field<ViewerOptionsValues>>& Fields() const override;
};

}  // namespace velmora
