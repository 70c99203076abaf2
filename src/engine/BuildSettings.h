// The snapshot of every setting one run needs, taken when the run starts and read by
// its worker only: nothing writes it after the gathering. Option texts for the PDF
// layer are prepared here once per run (UTF-8, numbers in the C locale). A value
// gathered from a settings page defaults to that page's own default.
#pragma once
#include <string>
#include <vector>

#include <wx/string.h>

#include "engine/DestinationNaming.h"
#include "engine/SettingsPagesValues.h"
#include "settings/PageRangeList.h"

namespace velmora {

// The build modes, read once from the General page's stored buildMode (0, 1).
enum class BuildMode { kOneToOne, kAllToOne };
constexpr BuildMode BuildModeOf(int stored) { return stored == 1 ? BuildMode::kAllToOne : BuildMode::kOneToOne; }

// Where a multi-page TIFF's pages go, read once from the TIFF page's stored convertMode
// (0, 1).
enum class TiffOutput { kOnePdfPerPage, kIntoCurrentPdf };
constexpr TiffOutput TiffOutputOf(int stored)
{
    return stored == 0 ? TiffOutput::kOnePdfPerPage : TiffOutput::kIntoCurrentPdf;
}

// A header or footer text cut at its macro places: pieces[i] comes before macros[i],
// the last piece after the last macro.
enum class DecorationMacro { PageNumber = 0, FileName = 1, BuildDate = 2, BuildTime = 3 };
struct DecorationPieces {
    std::vector<std::string> pieces{std::string()};
    std::vector<DecorationMacro> macros;
};

// What a header or footer draws with: its texts for the PDF layer and the option list
// templates, from which the run's decorator makes the lists it uses.
struct DecorationBlock {
    std::string fontName;
    std::string textTemplate;
    std::string imagePath;
    std::string linkAddress;
    int fontSize = 58;
    std::string textOptionTemplate;
    std::string imageOptionTemplate;
    DecorationPieces text;
};

// Where the watermark goes: its anchor cell and, for the text and the image, the
// anchor point and the origin of the turned box.
struct WatermarkGeometry {
    float anchorCellWidth = 0, anchorCellHeight = 0;
    float textOriginX = 0, textOriginY = 0;
    float textAnchorX = 0, textAnchorY = 0;
    float imageOriginX = 0, imageOriginY = 0;
    float imageAnchorX = 0, imageAnchorY = 0;
    int positionIndex = 0;  // 0 top left .. 8 bottom right
};

struct WatermarkBlock {
    std::string fontName, text, imagePath, textLink, imageLink;
    int fontSize = 58;
    std::string textOptionTemplate;
    std::string imageOptionTemplate;
};

struct BuildSettings {
    // ---- option texts
    std::string fitOptionList;
    std::string pageLayoutOption;
    std::string linearizeOption;
    std::string beginDocumentOptionList;

    // ---- general
    BuildMode buildMode = BuildModeOf(GeneralValues{}.buildMode);
    int skipUnsupportedFile = GeneralValues{}.skipUnsupportedFile;
    int openAfterBuild = GeneralValues{}.openPdfAutomatically;
    int turnOffAfterBuild = GeneralValues{}.turnPcOffAutomatically;
    DestinationSettings destination;

    // ---- page geometry, in points
    int pageSizeMode = PageOptionsValues{}.sizeOption;  // 0 standard, 1 custom
    int standardSizeIndex = PageOptionsValues{}.standardIndex;
    float pageWidth = 0, pageHeight = 0;
    float cellWidth = 0, cellHeight = 0;
    float marginTop = 0, marginLeft = 0, marginRight = 0, marginBottom = 0;
    float cropTop = 0, cropLeft = 0, cropRight = 0, cropBottom = 0;
    float cropLowerLeftX = 0, cropLowerLeftY = 0, cropUpperRightX = 0, cropUpperRightY = 0;
    int pagesPerSheet = 1;
    int pagesPerSheetOrder = 0;

    // ---- document information
    std::string author, subject, title, keywords, creator, baseLink;

    // ---- image layout
    int rotationMode = ImageLayoutValues{}.rotationOption;  // 0 the item's own rotation, 1 one angle for all
    int rotationAngleIndex = ImageLayoutValues{}.angleIndex;
    int horizontalPosition = ImageLayoutValues{}.horizontalIndex;
    int verticalPosition = ImageLayoutValues{}.verticalIndex;
    int fitMode = ImageLayoutValues{}.fitOption;
    int automaticScalingIndex = ImageLayoutValues{}.scalingAutoIndex;
    int withoutScalingIndex = ImageLayoutValues{}.withoutScalingIndex;
    int scalingFactor = ImageLayoutValues{}.scalingFactor;
    int resolutionIndex = ImageLayoutValues{}.dpiIndex;
    int customResolution = ImageLayoutValues{}.customDpi;

    // ---- security
    int securityLevel = SecurityValues{}.level;
    int userPasswordEnabled = SecurityValues{}.userPasswordEnabled;
    std::string userPassword;
    int ownerPasswordEnabled = SecurityValues{}.ownerPasswordEnabled;
    std::string ownerPassword;
    int forbidPrint = SecurityValues{}.disablePrint, forbidModify = SecurityValues{}.disableModify,
        forbidCopy = SecurityValues{}.disableCopyAndExtract, forbidComment = SecurityValues{}.disableComment,
        forbidAssemble = SecurityValues{}.disableAssemble, forbidAccessibility = SecurityValues{}.disableAccess,
        forbidFormFilling = SecurityValues{}.disableFormFieldFilling,
        forbidHighResolutionPrint = SecurityValues{}.disableHRPrint;

    // ---- viewer preferences and optimisation
    int hideToolBar = ViewerOptionsValues{}.hideToolBar, hideMenuBar = ViewerOptionsValues{}.hideMenuBar,
        hideWindowControls = ViewerOptionsValues{}.hideWindowControls,
        showDocumentTitle = ViewerOptionsValues{}.displayTitle;
    int openActionFit = ViewerOptionsValues{}.pageFit;
    int pageMode = ViewerOptionsValues{}.pageMode;
    int pageLayout = ViewerOptionsValues{}.pageLayout;
    int transitionIndex = ViewerOptionsValues{}.transitionEffect;
    int durationIndex = ViewerOptionsValues{}.transitionDuration;
    int customDurationSeconds = ViewerOptionsValues{}.customDurationSeconds;
    int linearize = OptimizeValues{}.fastWebView;

    // ---- decorations as gathered: the run's PageDecorator starts from these and keeps
    // its own handles, option lists, page size and watermark place from then on
    float decorationPageWidth = 0, decorationPageHeight = 0;
    std::string fallbackFontName = "Helvetica-Bold";
    std::string fontEncoding = "host";
    DecorationBlock headerBlock;
    DecorationBlock footerBlock;
    HeaderFooterArea header;
    HeaderFooterArea footer;
    WatermarkGeometry watermarkGeometry;
    WatermarkBlock watermarkBlock;
    WatermarkValues watermark;

    // ---- fonts
    std::string fontOptionList = "embedding false";
    int embedFonts = FontEmbedValues{}.embeddingOn;
    int embeddingMode = FontEmbedValues{}.embeddingMode;
    int subsetFonts = FontEmbedValues{}.subsettingOn;
    std::vector<wxString> selectedFonts;

    // ---- TIFF page selection (a run keeps its page lists in its session)
    TiffOutput tiffOutput = TiffOutputOf(TiffOptionsValues{}.convertMode);
    int tiffRangeMode = TiffOptionsValues{}.rangeOption;
    int tiffFromPage = TiffOptionsValues{}.fromPage, tiffToPage = TiffOptionsValues{}.toPage;
    int tiffPresetIndex = TiffOptionsValues{}.presetIndex;
    wxString tiffPageNumberText;
    ParsedPageTable tiffPageTable;

    // ---- the tools' page selection
    int rangeMode = 0;
    int fromPage = 1, toPage = 1;
    int presetIndex = 1;
    wxString pageNumberText;
    ParsedPageTable pageTable;
};

extern const char* const kCreatorText;

// Fills the snapshot of a build from the settings pages.
void GatherBuildSettings(const SettingsPagesValues& pages, BuildSettings& settings);

// Tool runs: every page on an automatic page size with " adjustpage ", no security,
// no embedded fonts, all sources PDF.
void InitToolSettingsDefaults(BuildSettings& settings);
void InitMergerSettingsDefaults(BuildSettings& settings);

// True unless the page size follows each source (standard size, index 0).
bool IsFixedPageSize(const BuildSettings& settings);

}  // namespace velmora
