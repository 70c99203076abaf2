/*
 * Copies the settings pages into one BuildSettings snapshot, with page measures in points, texts
 * in UTF-8 and choices turned into option strings for the PDF layer, and resets a snapshot for the
 * page tools. GatherBuildSettings fills the fields in an order that later steps need: the size
 * mode, size index and build mode come before GatherPageGeometry, which reads them, and the cell
 * size that step derives comes before the fit option list. The merger's defaults are the tools'
 * defaults with the all-to-one mode.
 */
#include "engine/BuildSettings.h"

#include "engine/DecorationSettings.h"
#include "engine/PageLayout.h"
#include "settings/PageSizes.h"

namespace velmora {

const char* const kCreatorText = "Velmora PDF Manager Standard 4.0";

namespace {

// Converts a settings text to the UTF-8 form the snapshot keeps.
std::string Utf8(const wxString& text) { return text.utf8_string(); }

// Needs s.pageSizeMode, s.standardSizeIndex and s.buildMode already set, because the crop corners
// and the cell grid depend on them.
void GatherPageGeometry(const SettingsPagesValues& pages, BuildSettings& s)
{
    const PageOptionsValues& page = pages.pageOptions;
    const PageSizePoints size = GetPageSizeInPoints(page);
    s.pageWidth = size.width;
    s.pageHeight = size.height;

    const Margins margins = GetMarginsInPoints(page);
    s.marginTop = margins.top;
    s.marginLeft = margins.left;
    s.marginRight = margins.right;
    s.marginBottom = margins.bottom;
    s.cropTop = ToPoints(page.cropTop, page.unitIndex);
    s.cropLeft = ToPoints(page.cropLeft, page.unitIndex);
    s.cropRight = ToPoints(page.cropRight, page.unitIndex);
    s.cropBottom = ToPoints(page.cropBottom, page.unitIndex);
    // Crop corners are set only for a fixed page size, whose edges are known here: a 595 by 842
    // point page cropped 10 points per side gets corners (10, 10) and (585, 832). Otherwise they
    // keep their earlier values.
    if (IsFixedPageSize(s)) {
        s.cropLowerLeftX = s.cropLeft;
        s.cropLowerLeftY = s.cropBottom;
        s.cropUpperRightX = s.pageWidth - s.cropRight;
        s.cropUpperRightY = s.pageHeight - s.cropTop;
    }

    s.pagesPerSheetOrder = page.ordersIndex;
    s.pagesPerSheet = PagesPerSheetFromIndex(page.pagesPerSheetIndex);
    // Only an all-to-one build divides the page into a grid for pagesPerSheet; a one-to-one build
    // uses a 1 by 1 grid whatever that choice is.
    const PageGrid grid = s.buildMode == BuildMode::kAllToOne ? GetPageGrid(s.pagesPerSheet) : PageGrid{1, 1};
    const PageSizePoints cell = GetCellSize(size, margins, grid);
    s.cellWidth = cell.width;
    s.cellHeight = cell.height;
}

}  // namespace

// A custom size is always fixed; a standard size is fixed for every index except kAutoPageSize,
// whose page follows each source.
bool IsFixedPageSize(const BuildSettings& settings)
{
    return settings.pageSizeMode == PageOptionsSettings::kCustomSize || settings.standardSizeIndex != kAutoPageSize;
}

void GatherBuildSettings(const SettingsPagesValues& pages, BuildSettings& s)
{
    s.pageSizeMode = pages.pageOptions.sizeOption;
    s.standardSizeIndex = pages.pageOptions.standardIndex;

    const GeneralValues& general = pages.general;
    s.buildMode = BuildModeOf(general.buildMode);
    s.skipUnsupportedFile = general.skipUnsupportedFile;
    s.openAfterBuild = general.openPdfAutomatically;
    s.turnOffAfterBuild = general.turnPcOffAutomatically;
    s.destination.folderOption = FolderOptionOf(general.pathOption);
    s.destination.folder = general.path;
    s.destination.nameOption = general.nameOption;
    s.destination.name = general.name;
    s.destination.existingFileOption = general.existingFileOption;

    GatherPageGeometry(pages, s);

    const DocumentInfoValues& info = pages.documentInfo;
    s.author = Utf8(info.author);
    s.subject = Utf8(info.subject);
    s.title = Utf8(info.title);
    s.keywords = Utf8(info.keywords);
    s.creator = kCreatorText;
    s.baseLink = Utf8(info.baseLink);

    const ImageLayoutValues& layout = pages.imageLayout;
    s.rotationMode = layout.rotationOption;
    s.rotationAngleIndex = layout.angleIndex;
    s.horizontalPosition = layout.horizontalIndex;
    s.verticalPosition = layout.verticalIndex;
    s.fitMode = layout.fitOption;
    s.automaticScalingIndex = layout.scalingAutoIndex;
    s.withoutScalingIndex = layout.withoutScalingIndex;
    s.scalingFactor = layout.scalingFactor;
    s.resolutionIndex = layout.dpiIndex;
    s.customResolution = layout.customDpi;

    const SecurityValues& security = pages.security;
    s.securityLevel = security.level;
    s.userPasswordEnabled = security.userPasswordEnabled;
    s.userPassword = Utf8(security.userPassword);
    s.ownerPasswordEnabled = security.ownerPasswordEnabled;
    s.ownerPassword = Utf8(security.ownerPassword);
    s.forbidPrint = security.disablePrint;
    s.forbidModify = security.disableModify;
    s.forbidCopy = security.disableCopyAndExtract;
    s.forbidComment = security.disableComment;
    s.forbidAssemble = security.disableAssemble;
    s.forbidAccessibility = security.disableAccess;
    s.forbidFormFilling = security.disableFormFieldFilling;
    s.forbidHighResolutionPrint = security.disableHRPrint;

    const ViewerOptionsValues& viewer = pages.viewer;
    s.hideToolBar = viewer.hideToolBar;
    s.hideMenuBar = viewer.hideMenuBar;
    s.hideWindowControls = viewer.hideWindowControls;
    s.showDocumentTitle = viewer.displayTitle;
    s.openActionFit = viewer.pageFit;
    s.pageMode = viewer.pageMode;
    s.pageLayout = viewer.pageLayout;
    s.transitionIndex = viewer.transitionEffect;
    s.durationIndex = viewer.transitionDuration;
    s.customDurationSeconds = viewer.customDurationSeconds;
    s.linearize = pages.optimize.fastWebView;

    // Built after GatherPageGeometry, because it takes the cell size that step derived.
    s.fitOptionList = MakeFitOptionList(IsFixedPageSize(s), {s.cellWidth, s.cellHeight}, layout);
    s.pageLayoutOption = GetPageLayoutOption(s.pageLayout);
    // Option texts begin and end with a blank so that joined texts stay apart; when linearizing is
    // off this text is empty and adds nothing.
    s.linearizeOption = s.linearize ? " linearize=true " : "";
    s.beginDocumentOptionList = s.pageLayoutOption + s.linearizeOption;

    GatherDecorationSettings(pages, s);

    const FontEmbedValues& fonts = pages.fonts;
    s.embedFonts = fonts.embeddingOn;
    s.embeddingMode = fonts.embeddingMode;
    s.subsetFonts = fonts.subsettingOn;
    s.selectedFonts = fonts.selectedFonts;
    // The option list embeds fonts only when embedding is on and its mode is kEmbedEveryFont;
    // every other case gives "embedding false".
    s.fontOptionList =
        s.embedFonts && s.embeddingMode == FontEmbedSettings::kEmbedEveryFont ? "embedding true" : "embedding false";

    const TiffOptionsValues& tiff = pages.tiff;
    s.tiffOutput = TiffOutputOf(tiff.convertMode);
    s.tiffRangeMode = tiff.rangeOption;
    s.tiffFromPage = tiff.fromPage;
    s.tiffToPage = tiff.toPage;
    s.tiffPresetIndex = tiff.presetIndex;
    s.tiffPageNumberText = tiff.pageNumberList;
    // The typed text is kept, and it is also parsed here into tiffPageTable.
    ParsePageNumberList(s.tiffPageNumberText, &s.tiffPageTable);
}

// Resets the whole snapshot so nothing from an earlier run survives, then sets the tools' values:
// one angle for all items, a 595 by 842 point page whose one cell is the page itself, and default
// fit and layout options.
void InitToolSettingsDefaults(BuildSettings& s)
{
    s = BuildSettings();
    s.standardSizeIndex = 0;
    s.rotationMode = 1;
    s.creator = kCreatorText;
    s.pageWidth = 595;
    s.pageHeight = 842;
    s.cellWidth = 595;
    s.cellHeight = 842;
    s.fitOptionList = " adjustpage ";
    s.pageLayoutOption = " pagelayout=default ";
    s.beginDocumentOptionList = " pagelayout=default ";
    // All three blocks take fallbackFontName after the reset, so they get its struct default
    // rather than any earlier choice.
    s.headerBlock.fontName = s.footerBlock.fontName = s.watermarkBlock.fontName = s.fallbackFontName;
}

void InitMergerSettingsDefaults(BuildSettings& s)
{
    InitToolSettingsDefaults(s);
    s.buildMode = BuildMode::kAllToOne;
}

}  // namespace velmora
