#include "engine/SettingsPagesValues.h"

#include "settings/SettingsPages.h"

namespace velmora {

SettingsPagesValues CopySettingsPages(const SettingsPages& pages)
{
    SettingsPagesValues v;
    const GeneralSettings& general = *pages.GetGeneralPage();
    v.general.BuildMode = general.GetBuildMode();
    v.general.SkipUnsupportedFile = general.GetSkipUnsupportedFile();
    v.general.OpenPDFFileAutomatically = general.GetOpenPDFFileAutomatically();
    v.general.TurnPCOffAutomatically = general.GetTurnPCOffAutomatically();
    v.general.DestinationPDFFilePathOptions = general.GetDestinationPDFFilePathOptions();
    v.general.DestinationPDFFilePathString = general.GetDestinationPDFFilePathString();
    v.general.DestinationPDFFileNameOptions = general.GetDestinationPDFFileNameOptions();
    v.general.DestinationPDFFileNameString = general.GetDestinationPDFFileNameString();
    v.general.WhenDestinationPDFFileExistedOptions = general.GetWhenDestinationPDFFileExistedOptions();

    const PageOptionsSettings& page = *pages.GetPageOptionsPage();
    v.pageOptions.PageSizeOptions = page.GetPageSizeOptions();
    v.pageOptions.PageSizeStandardIndex = page.GetPageSizeStandardIndex();
    v.pageOptions.PageSizeCustomWidth = page.GetPageSizeCustomWidth();
    v.pageOptions.PageSizeCustomHeight = page.GetPageSizeCustomHeight();
    v.pageOptions.PageSizeUnitsIndex = page.GetPageSizeUnitsIndex();
    v.pageOptions.PageSizeMarginTop = page.GetPageSizeMarginTop();
    v.pageOptions.PageSizeMarginLeft = page.GetPageSizeMarginLeft();
    v.pageOptions.PageSizeMarginBottom = page.GetPageSizeMarginBottom();
    v.pageOptions.PageSizeMarginRight = page.GetPageSizeMarginRight();
    v.pageOptions.PageCropBoxTop = page.GetPageCropBoxTop();
    v.pageOptions.PageCropBoxLeft = page.GetPageCropBoxLeft();
    v.pageOptions.PageCropBoxBottom = page.GetPageCropBoxBottom();
    v.pageOptions.PageCropBoxRight = page.GetPageCropBoxRight();
    v.pageOptions.ImagesPerPageImagesIndex = page.GetImagesPerPageImagesIndex();
    v.pageOptions.ImagesPerPageOrdersIndex = page.GetImagesPerPageOrdersIndex();

    const DocumentInfoSettings& info = *pages.GetDocumentInfoPage();
    v.documentInfo.Author = info.GetAuthor();
    v.documentInfo.Subject = info.GetSubject();
    v.documentInfo.Title = info.GetTitle();
    v.documentInfo.Keywords = info.GetKeywords();
    v.documentInfo.BaseLink = info.GetBaseLink();

    const SecuritySettings& security = *pages.GetSecurityPage();
    v.security.SecurityLevel = security.GetSecurityLevel();
    v.security.UserPasswordEnabled = security.GetUserPasswordEnabled();
    v.security.UserPassword = security.GetUserPassword();
    v.security.OwnerPasswordEnabled = security.GetOwnerPasswordEnabled();
    v.security.OwnerPassword = security.GetOwnerPassword();
    v.security.DisablePrintPermission = security.GetDisablePrintPermission();
    v.security.DisableModifyPermission = security.GetDisableModifyPermission();
    v.security.DisableCopyAndExtractPermission = security.GetDisableCopyAndExtractPermission();
    v.security.DisableCommentPermission = security.GetDisableCommentPermission();
    v.security.DisableAssemblePermission = security.GetDisableAssemblePermission();
    v.security.DisableAccessPermission = security.GetDisableAccessPermission();
    v.security.DisableFormFieldFillingPermission = security.GetDisableFormFieldFillingPermission();
    v.security.DisableHRPrintPermission = security.GetDisableHRPrintPermission();

    const ImageLayoutSettings& layout = *pages.GetImageLayoutPage();
    v.imageLayout.ImageRotationOptions = layout.GetImageRotationOptions();
    v.imageLayout.RotationDegreeForAllImageIndex = layout.GetRotationDegreeForAllImageIndex();
    v.imageLayout.ImagePositionHorizontalIndex = layout.GetImagePositionHorizontalIndex();
    v.imageLayout.ImagePositionVerticalIndex = layout.GetImagePositionVerticalIndex();
    v.imageLayout.ImageFitIntoPDFPageOptions = layout.GetImageFitIntoPDFPageOptions();
    v.imageLayout.ImageFitIntoPDFPageScalingAutoIndex = layout.GetImageFitIntoPDFPageScalingAutoIndex();
    v.imageLayout.ImageFitIntoPDFPageWithoutScalingIndex = layout.GetImageFitIntoPDFPageWithoutScalingIndex();
    v.imageLayout.ImageFitIntoPDFPageScalingFactors = layout.GetImageFitIntoPDFPageScalingFactors();
    v.imageLayout.ImageFitIntoPDFPageDPISettingsIndex = layout.GetImageFitIntoPDFPageDPISettingsIndex();
    v.imageLayout.ImageFitIntoPDFPageDPISettingsCustom = layout.GetImageFitIntoPDFPageDPISettingsCustom();

    const ViewerOptionsSettings& viewer = *pages.GetViewerOptionsPage();
    v.viewer.HideToolBarEnabled = viewer.GetHideToolBarEnabled();
    v.viewer.HideMenuBarEnabled = viewer.GetHideMenuBarEnabled();
    v.viewer.HideWindowControlsEnabled = viewer.GetHideWindowControlsEnabled();
    v.viewer.DisplayPDFFileTitleEnabled = viewer.GetDisplayPDFFileTitleEnabled();
    v.viewer.PDFPageFitOptions = viewer.GetPDFPageFitOptions();
    v.viewer.OpenPDFDocumentPageModeIndex = viewer.GetOpenPDFDocumentPageModeIndex();
    v.viewer.OpenPDFDocumentPageLayoutIndex = viewer.GetOpenPDFDocumentPageLayoutIndex();
    v.viewer.PDFPageTransitionEffectIndex = viewer.GetPDFPageTransitionEffectIndex();
    v.viewer.PDFPageTransitionDurationIndex = viewer.GetPDFPageTransitionDurationIndex();
    v.viewer.PDFPageTransitionCustomDurationSeconds = viewer.GetPDFPageTransitionCustomDurationSeconds();
    v.viewer.OptimizePDFForFastWebViewEnabled = pages.GetOptimizeOptionsPage()->GetOptimizePDFForFastWebViewEnabled();

    const FontEmbedSettings& fonts = *pages.GetFontOptionsPage();
    v.fonts.EnableFontEmbedStatus = fonts.GetEnableFontEmbedStatus();
    v.fonts.FontEmbedIntoPDFDocMode = fonts.GetFontEmbedIntoPDFDocMode();
    v.fonts.EnableFontSubsettingStatus = fonts.GetEnableFontSubsettingStatus();
    v.fonts.SelectedFontList = fonts.GetSelectedFontList();

    const TiffOptionsSettings& tiff = *pages.GetTIFFImagePage();
    v.tiff.TIFFConvertModeOptions = tiff.GetTIFFConvertModeOptions();
    v.tiff.TIFFConvertRangeOptions = tiff.GetTIFFConvertRangeOptions();
    v.tiff.TIFFImageConvertPageFromStartPage = tiff.GetTIFFImageConvertPageFromStartPage();
    v.tiff.TIFFImageConvertPageFromEndPage = tiff.GetTIFFImageConvertPageFromEndPage();
    v.tiff.TIFFImageConvertPageRangeIndex = tiff.GetTIFFImageConvertPageRangeIndex();
    v.tiff.TIFFImageConvertPageNumber = tiff.GetTIFFImageConvertPageNumber();

    const HeaderFooterValues& areas = pages.GetHeaderFooterPage()->Committed();
    v.header = areas.header;
    v.footer = areas.footer;

    v.watermark = pages.GetWatermarksPage()->Committed();
    return v;
}

}  // namespace velmora
