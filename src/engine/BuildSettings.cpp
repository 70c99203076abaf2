#include "engine/BuildSettings.h"

#include "engine/DecorationSettings.h"
#include "engine/PageLayout.h"
#include "settings/PageSizes.h"

namespace velmora {

const char* const kCreatorText = "Velmora PDF Manager Standard 4.0";

namespace {

std::string Utf8(const wxString& text) { return text.utf8_string(); }

void GatherPageGeometry(const SettingsPagesValues& pages, BuildSettings& s)
{
    const PageOptionsPageValues& page = pages.pageOptions;
    const PageSizePoints size = GetPageSizeInPoints(page);
    s.pageWidth = size.width;
    s.pageHeight = size.height;

    const Margins margins = GetMarginsInPoints(page);
    s.marginTop = margins.top;
    s.marginLeft = margins.left;
    s.marginRight = margins.right;
    s.marginBottom = margins.bottom;
    s.cropTop = ToPoints(page.PageCropBoxTop, page.PageSizeUnitsIndex);
    s.cropLeft = ToPoints(page.PageCropBoxLeft, page.PageSizeUnitsIndex);
    s.cropRight = ToPoints(page.PageCropBoxRight, page.PageSizeUnitsIndex);
    s.cropBottom = ToPoints(page.PageCropBoxBottom, page.PageSizeUnitsIndex);
    if (IsFixedPageSize(s)) {
        s.cropLowerLeftX = s.cropLeft;
        s.cropLowerLeftY = s.cropBottom;
        s.cropUpperRightX = s.pageWidth - s.cropRight;
        s.cropUpperRightY = s.pageHeight - s.cropTop;
    }

    s.pagesPerSheetOrder = page.ImagesPerPageOrdersIndex;
    s.pagesPerSheet = PagesPerSheetFromIndex(page.ImagesPerPageImagesIndex);
    const PageGrid grid = s.buildMode == 1 ? GetPageGrid(s.pagesPerSheet) : PageGrid{1, 1};
    const PageSizePoints cell = GetCellSize(size, margins, grid);
    s.cellWidth = cell.width;
    s.cellHeight = cell.height;
}

}  // namespace

bool IsFixedPageSize(const BuildSettings& settings)
{
    return settings.pageSizeMode == 1 || settings.standardSizeIndex != 0;
}

void GatherBuildSettings(const SettingsPagesValues& pages, BuildSettings& s)
{
    s.pageSizeMode = pages.pageOptions.PageSizeOptions;
    s.standardSizeIndex = pages.pageOptions.PageSizeStandardIndex;

    const GeneralPageValues& general = pages.general;
    s.buildMode = general.BuildMode;
    s.skipUnsupportedFile = general.SkipUnsupportedFile;
    s.openAfterBuild = general.OpenPDFFileAutomatically;
    s.turnOffAfterBuild = general.TurnPCOffAutomatically;
    s.destination.folderOption = general.DestinationPDFFilePathOptions;
    s.destination.folder = general.DestinationPDFFilePathString;
    s.destination.nameOption = general.DestinationPDFFileNameOptions;
    s.destination.name = general.DestinationPDFFileNameString;
    s.destination.existingFileOption = general.WhenDestinationPDFFileExistedOptions;

    GatherPageGeometry(pages, s);

    const DocumentInfoPageValues& info = pages.documentInfo;
    s.author = Utf8(info.Author);
    s.subject = Utf8(info.Subject);
    s.title = Utf8(info.Title);
    s.keywords = Utf8(info.Keywords);
    s.creator = kCreatorText;
    s.baseLink = Utf8(info.BaseLink);

    const ImageLayoutPageValues& layout = pages.imageLayout;
    s.rotationMode = layout.ImageRotationOptions;
    s.rotationAngleIndex = layout.RotationDegreeForAllImageIndex;
    s.horizontalPosition = layout.ImagePositionHorizontalIndex;
    s.verticalPosition = layout.ImagePositionVerticalIndex;
    s.fitMode = layout.ImageFitIntoPDFPageOptions;
    s.automaticScalingIndex = layout.ImageFitIntoPDFPageScalingAutoIndex;
    s.withoutScalingIndex = layout.ImageFitIntoPDFPageWithoutScalingIndex;
    s.scalingFactor = layout.ImageFitIntoPDFPageScalingFactors;
    s.resolutionIndex = layout.ImageFitIntoPDFPageDPISettingsIndex;
    s.customResolution = layout.ImageFitIntoPDFPageDPISettingsCustom;

    const SecurityPageValues& security = pages.security;
    s.securityLevel = security.SecurityLevel;
    s.userPasswordEnabled = security.UserPasswordEnabled;
    s.userPassword = Utf8(security.UserPassword);
    s.ownerPasswordEnabled = security.OwnerPasswordEnabled;
    s.ownerPassword = Utf8(security.OwnerPassword);
    s.forbidPrint = security.DisablePrintPermission;
    s.forbidModify = security.DisableModifyPermission;
    s.forbidCopy = security.DisableCopyAndExtractPermission;
    s.forbidComment = security.DisableCommentPermission;
    s.forbidAssemble = security.DisableAssemblePermission;
    s.forbidAccessibility = security.DisableAccessPermission;
    s.forbidFormFilling = security.DisableFormFieldFillingPermission;
    s.forbidHighResolutionPrint = security.DisableHRPrintPermission;

    const ViewerOptionsPageValues& viewer = pages.viewer;
    s.hideToolBar = viewer.HideToolBarEnabled;
    s.hideMenuBar = viewer.HideMenuBarEnabled;
    s.hideWindowControls = viewer.HideWindowControlsEnabled;
    s.showDocumentTitle = viewer.DisplayPDFFileTitleEnabled;
    s.openActionFit = viewer.PDFPageFitOptions;
    s.pageMode = viewer.OpenPDFDocumentPageModeIndex;
    s.pageLayout = viewer.OpenPDFDocumentPageLayoutIndex;
    s.transitionIndex = viewer.PDFPageTransitionEffectIndex;
    s.durationIndex = viewer.PDFPageTransitionDurationIndex;
    s.customDurationSeconds = viewer.PDFPageTransitionCustomDurationSeconds;
    s.linearize = viewer.OptimizePDFForFastWebViewEnabled;

    s.fitOptionList = MakeFitOptionList(IsFixedPageSize(s), {s.cellWidth, s.cellHeight}, layout);
    s.pageLayoutOption = GetPageLayoutOption(s.pageLayout);
    s.linearizeOption = s.linearize ? " linearize=true " : "";
    s.beginDocumentOptionList = s.pageLayoutOption + s.linearizeOption;

    GatherDecorationSettings(pages, s);

    const FontEmbedPageValues& fonts = pages.fonts;
    s.embedFonts = fonts.EnableFontEmbedStatus;
    s.embeddingMode = fonts.FontEmbedIntoPDFDocMode;
    s.subsetFonts = fonts.EnableFontSubsettingStatus;
    s.selectedFonts = fonts.SelectedFontList;
    s.fontOptionList = s.embedFonts && s.embeddingMode == 1 ? "embedding true" : "embedding false";

    const TiffPageValues& tiff = pages.tiff;
    s.tiffOutputMode = tiff.TIFFConvertModeOptions;
    s.tiffRangeMode = tiff.TIFFConvertRangeOptions;
    s.tiffFromPage = tiff.TIFFImageConvertPageFromStartPage;
    s.tiffToPage = tiff.TIFFImageConvertPageFromEndPage;
    s.tiffPresetIndex = tiff.TIFFImageConvertPageRangeIndex;
    s.tiffPageNumberText = tiff.TIFFImageConvertPageNumber;
    ParsePageNumberList(s.tiffPageNumberText, &s.tiffPageTable);
}

void InitToolSettingsDefaults(BuildSettings& s)
{
    s = BuildSettings();
    s.standardSizeIndex = 0;
    s.rotationMode = 1;
    s.outputMode = 0;
    s.creator = kCreatorText;
    s.pageWidth = 595;
    s.pageHeight = 842;
    s.cellWidth = 595;
    s.cellHeight = 842;
    s.fitOptionList = " adjustpage ";
    s.pageLayoutOption = " pagelayout=default ";
    s.beginDocumentOptionList = " pagelayout=default ";
    s.headerBlock.fontName = s.footerBlock.fontName = s.watermarkBlock.fontName = s.fallbackFontName;
}

void InitMergerSettingsDefaults(BuildSettings& s)
{
    InitToolSettingsDefaults(s);
    s.buildMode = 1;
    s.outputMode = 1;
}

void InitRemoverSettingsDefaults(BuildSettings& s)
{
    InitToolSettingsDefaults(s);
    s.outputMode = 1;
}

}  // namespace velmora
