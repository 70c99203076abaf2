// The committed values of the settings pages that a build reads, copied from the
// pages' getters on the UI thread when a build starts (the modal build window keeps
// the user away from the pages until it ends). Member names follow the getters.
#pragma once
#include <vector>

#include <wx/string.h>

#include "settings/GeneralSettings.h"
#include "settings/HeaderFooterSettings.h"
#include "settings/WatermarkSettings.h"

namespace velmora {

struct GeneralPageValues {
    int BuildMode = 0;  // 0 One to One, 1 All to One
    int SkipUnsupportedFile = GeneralValues{}.skipUnsupportedFile;
    int OpenPDFFileAutomatically = 0;
    int TurnPCOffAutomatically = 0;
    int DestinationPDFFilePathOptions = 0;  // 0 the shown folder, 1 the set folder
    wxString DestinationPDFFilePathString;
    int DestinationPDFFileNameOptions = 0;  // 0 the source's name, 1 the set name
    wxString DestinationPDFFileNameString;
    int WhenDestinationPDFFileExistedOptions = 0;  // 0 rename, 1 overwrite, 2 skip, 3 ask
};

struct PageOptionsPageValues {
    int PageSizeOptions = 0;  // 0 standard, 1 custom
    int PageSizeStandardIndex = 9;
    float PageSizeCustomWidth = 2.0f;
    float PageSizeCustomHeight = 2.0f;
    int PageSizeUnitsIndex = 2;  // 0 mm, 1 points, 2 inches
    float PageSizeMarginTop = 0, PageSizeMarginLeft = 0, PageSizeMarginBottom = 0,
          PageSizeMarginRight = 0;
    float PageCropBoxTop = 0, PageCropBoxLeft = 0, PageCropBoxBottom = 0, PageCropBoxRight = 0;
    int ImagesPerPageImagesIndex = 0;
    int ImagesPerPageOrdersIndex = 0;
};

struct DocumentInfoPageValues {
    wxString Author, Subject, Title, Keywords, BaseLink;
};

struct SecurityPageValues {
    int SecurityLevel = 0;
    int UserPasswordEnabled = 0;
    wxString UserPassword;
    int OwnerPasswordEnabled = 0;
    wxString OwnerPassword;
    int DisablePrintPermission = 0, DisableModifyPermission = 0,
        DisableCopyAndExtractPermission = 0, DisableCommentPermission = 0,
        DisableAssemblePermission = 0, DisableAccessPermission = 0,
        DisableFormFieldFillingPermission = 0, DisableHRPrintPermission = 0;
};

struct ImageLayoutPageValues {
    int ImageRotationOptions = 0;
    int RotationDegreeForAllImageIndex = 0;
    int ImagePositionHorizontalIndex = 1;
    int ImagePositionVerticalIndex = 1;
    int ImageFitIntoPDFPageOptions = 0;
    int ImageFitIntoPDFPageScalingAutoIndex = 0;
    int ImageFitIntoPDFPageWithoutScalingIndex = 0;
    int ImageFitIntoPDFPageScalingFactors = 100;
    int ImageFitIntoPDFPageDPISettingsIndex = 0;
    int ImageFitIntoPDFPageDPISettingsCustom = 72;
};

struct ViewerOptionsPageValues {
    int HideToolBarEnabled = 0, HideMenuBarEnabled = 0, HideWindowControlsEnabled = 0,
        DisplayPDFFileTitleEnabled = 0;
    int PDFPageFitOptions = 1;
    int OpenPDFDocumentPageModeIndex = 0;
    int OpenPDFDocumentPageLayoutIndex = 0;
    int PDFPageTransitionEffectIndex = 0;
    int PDFPageTransitionDurationIndex = 0;
    int PDFPageTransitionCustomDurationSeconds = 1;
    int OptimizePDFForFastWebViewEnabled = 0;  // the PDF Optimizing page
};

struct FontEmbedPageValues {
    int EnableFontEmbedStatus = 0;
    int FontEmbedIntoPDFDocMode = 0;
    int EnableFontSubsettingStatus = 1;
    std::vector<wxString> SelectedFontList;
};

struct TiffPageValues {
    int TIFFConvertModeOptions = 0;
    int TIFFConvertRangeOptions = 1;
    int TIFFImageConvertPageFromStartPage = 1;
    int TIFFImageConvertPageFromEndPage = 1;
    int TIFFImageConvertPageRangeIndex = 1;
    wxString TIFFImageConvertPageNumber;
};

// The Page Header & Footer and Watermarks pages keep their values in plain structs
// already; the snapshot takes them as they are (settings/HeaderFooterSettings.h,
// settings/WatermarkSettings.h).

struct SettingsPagesValues {
    GeneralPageValues general;
    PageOptionsPageValues pageOptions;
    DocumentInfoPageValues documentInfo;
    SecurityPageValues security;
    ImageLayoutPageValues imageLayout;
    ViewerOptionsPageValues viewer;
    FontEmbedPageValues fonts;
    TiffPageValues tiff;
    HeaderFooterArea header;
    HeaderFooterArea footer;
    WatermarkValues watermark;
};

class SettingsPages;
// Copies the committed values through the pages' getters (on the UI thread).
SettingsPagesValues CopySettingsPages(const SettingsPages& pages);

}  // namespace velmora
