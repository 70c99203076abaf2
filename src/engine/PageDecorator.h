// The header, footer and watermark of every source page a build places. Reads the
// run's settings only; what changes while a run draws is its own: the fonts and images
// loaded into the current document, the option lists refreshed for each automatic page
// size, and the watermark's place on that page. A page tool's run has none.
#pragma once
#include <string>

#include <wx/string.h>

#include "engine/BuildSettings.h"
#include "engine/DecorationLayout.h"
#include "engine/RunView.h"

struct PDF;

namespace velmora {

// Library handles of decoration fonts and images: not loaded in the current document
// yet, or failed for the rest of the run.
constexpr int kNotLoaded = -2;
constexpr int kLoadFailed = -1;

class PageDecorator {
public:
    // `settings` and `view` outlive the decorator; the view hears of characters no
    // installed font has (once per run).
    PageDecorator(const BuildSettings& settings, RunView& view);
    PageDecorator(const PageDecorator&) = delete;
    PageDecorator& operator=(const PageDecorator&) = delete;

    // Decorates the source page just placed: `fileName`, in N-up cell `cell` of sheet
    // `sheetNumber`.
    void Draw(PDF* pdf, int cell, int sheetNumber, const wxString& fileName);
    // Closes the decoration images of the closing document (when `pdf` is given) and
    // marks its fonts and images to be loaded again by the next one.
    void ReleaseResources(PDF* pdf);

private:
    // What a header, footer or watermark has in the current document: its font and
    // image, and the option lists in use (made anew for each automatic page size).
    struct Resources {
        int fontHandle = kNotLoaded;
        int imageHandle = kNotLoaded;
        std::string textOptionList;
        std::string imageOptionList;
    };

    void RefreshHeaderFooterOptionLists(PDF* pdf, const DecorationBlock& block, Resources& resources);
    void LoadHeaderFooterResources(PDF* pdf, const DecorationBlock& block, Resources& resources,
                                   const HeaderFooterArea& choice);
    void DrawHeaderFooter(PDF* pdf, DecorationArea area, int cell, int sheetNumber, const wxString& fileName);
    void RefreshWatermarkOptionLists(PDF* pdf);
    void LoadWatermarkResources(PDF* pdf);
    void DrawWatermark(PDF* pdf);
    void ReadPageSize(PDF* pdf);
    void LoadFont(PDF* pdf, int& handle, const std::string& name);
    void LoadImage(PDF* pdf, int& handle, const std::string& path);
    void AddLink(PDF* pdf, const LinkRect& rect, const std::string& link);
    // Draws a header, footer or watermark line, and warns once per run when it held
    // characters no installed font has.
    void FitText(PDF* pdf, const std::string& line, double x, double y, const std::string& options);
    DecorationFrame GetHeaderFooterFrame(const HeaderFooterArea& choice, int cell) const;

    const BuildSettings& settings_;
    RunView& view_;
    // The size of the page being decorated: the fixed page size, or each automatic page's own.
    PageSizePoints page_;
    Resources header_;
    Resources footer_;
    Resources watermark_;
    WatermarkGeometry watermarkGeometry_;
    bool missingCharactersShown_ = false;
};

}  // namespace velmora
