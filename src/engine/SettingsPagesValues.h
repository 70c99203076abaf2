// The committed values of the settings pages that a build reads, copied from the
// pages' getters on the UI thread when a build starts (the modal build window keeps
// the user away from the pages until it ends). Member names follow the getters.
#pragma once
#include <vector>

#include <wx/string.h>

#include "settings/FontEmbedSettings.h"
#include "settings/GeneralSettings.h"
#include "settings/HeaderFooterSettings.h"
#include "settings/ImageLayoutSettings.h"
#include "settings/OptimizeSettings.h"
#include "settings/PageOptionsSettings.h"
#include "settings/SecuritySettings.h"
#include "settings/TiffOptionsSettings.h"
#include "settings/ViewerOptionsSettings.h"
#include "settings/WatermarkSettings.h"

namespace velmora {

// Each default is the settings table's own (its values struct), so that a snapshot
// made without the pages holds what an empty profile gives.

struct GeneralPageValues {
    int BuildMode = GeneralValues{}.buildMode;  // 0 One to One, 1 All to One
    int SkipUnsupportedFile = GeneralValues{}.skipUnsupportedFile;
    int OpenPDFFileAutomatically = GeneralValues{}.openPdfAutomatically;
    int TurnPCOffAutomatically = GeneralValues{}.turnPcOffAutomatically;
    // 0 the shown folder, 1 the set folder: the right-hand file list's default.
    int DestinationPDFFilePathOptions = GeneralValues{}.pathOption;
    wxString DestinationPDFFilePathString;
    int DestinationPDFFileNameOptions = GeneralValues{}.nameOption;  // 0 the source's name, 1 the set name
    wxString DestinationPDFFileNameString;
    // 0 rename, 1 overwrite, 2 skip, 3 ask
    int WhenDestinationPDFFileExistedOptions = GeneralValues{}.existingFileOption;
    bool operator==(const GeneralPageValues&) const = default;
};

struct PageOptionsPageValues {
    int PageSizeOptions = PageOptionsValues{}.sizeOption;  // 0 standard, 1 custom
    int PageSizeStandardIndex = PageOptionsValues{}.standardIndex;
    float PageSizeCustomWidth = PageOptionsValues{}.customWidth;
    float PageSizeCustomHeight = PageOptionsValues{}.customHeight;
    int PageSizeUnitsIndex = PageOptionsValues{}.unitIndex;  // 0 mm, 1 points, 2 inches
    float PageSizeMarginTop = PageOptionsValues{}.marginTop, PageSizeMarginLeft = PageOptionsValues{}.marginLeft,
          PageSizeMarginBottom = PageOptionsValues{}.marginBottom,
          PageSizeMarginRight = PageOptionsValues{}.marginRight;
    float PageCropBoxTop = PageOptionsValues{}.cropTop, PageCropBoxLeft = PageOptionsValues{}.cropLeft,
          PageCropBoxBottom = PageOptionsValues{}.cropBottom, PageCropBoxRight = PageOptionsValues{}.cropRight;
    int ImagesPerPageImagesIndex = PageOptionsValues{}.pagesPerSheetIndex;
    int ImagesPerPageOrdersIndex = PageOptionsValues{}.ordersIndex;
    bool operator==(const PageOptionsPageValues&) const = default;
};

struct DocumentInfoPageValues {
    wxString Author, Subject, Title, Keywords, BaseLink;
    bool operator==(const DocumentInfoPageValues&) const = default;
};

struct SecurityPageValues {
    int SecurityLevel = SecurityValues{}.level;
    int UserPasswordEnabled = SecurityValues{}.userPasswordEnabled;
    wxString UserPassword;
    int OwnerPasswordEnabled = SecurityValues{}.ownerPasswordEnabled;
    wxString OwnerPassword;
    int DisablePrintPermission = SecurityValues{}.disablePrint,
        DisableModifyPermission = SecurityValues{}.disableModify,
        DisableCopyAndExtractPermission = SecurityValues{}.disableCopyAndExtract,
        DisableCommentPermission = SecurityValues{}.disableComment,
        DisableAssemblePermission = SecurityValues{}.disableAssemble,
        DisableAccessPermission = SecurityValues{}.disableAccess,
        DisableFormFieldFillingPermission = SecurityValues{}.disableFormFieldFilling,
        DisableHRPrintPermission = SecurityValues{}.disableHRPrint;
    bool operator==(const SecurityPageValues&) const = default;
};

struct ImageLayoutPageValues {
    int ImageRotationOptions = ImageLayoutValues{}.rotationOption;
    int RotationDegreeForAllImageIndex = ImageLayoutValues{}.angleIndex;
    int ImagePositionHorizontalIndex = ImageLayoutValues{}.horizontalIndex;
    int ImagePositionVerticalIndex = ImageLayoutValues{}.verticalIndex;
    int ImageFitIntoPDFPageOptions = ImageLayoutValues{}.fitOption;
    int ImageFitIntoPDFPageScalingAutoIndex = ImageLayoutValues{}.scalingAutoIndex;
    int ImageFitIntoPDFPageWithoutScalingIndex = ImageLayoutValues{}.withoutScalingIndex;
    int ImageFitIntoPDFPageScalingFactors = ImageLayoutValues{}.scalingFactor;
    int ImageFitIntoPDFPageDPISettingsIndex = ImageLayoutValues{}.dpiIndex;
    int ImageFitIntoPDFPageDPISettingsCustom = ImageLayoutValues{}.customDpi;
    bool operator==(const ImageLayoutPageValues&) const = default;
};

struct ViewerOptionsPageValues {
    int HideToolBarEnabled = ViewerOptionsValues{}.hideToolBar,
        HideMenuBarEnabled = ViewerOptionsValues{}.hideMenuBar,
        HideWindowControlsEnabled = ViewerOptionsValues{}.hideWindowControls,
        DisplayPDFFileTitleEnabled = ViewerOptionsValues{}.displayTitle;
    int PDFPageFitOptions = ViewerOptionsValues{}.pageFit;
    int OpenPDFDocumentPageModeIndex = ViewerOptionsValues{}.pageMode;
    int OpenPDFDocumentPageLayoutIndex = ViewerOptionsValues{}.pageLayout;
    int PDFPageTransitionEffectIndex = ViewerOptionsValues{}.transitionEffect;
    int PDFPageTransitionDurationIndex = ViewerOptionsValues{}.transitionDuration;
    int PDFPageTransitionCustomDurationSeconds = ViewerOptionsValues{}.customDurationSeconds;
    int OptimizePDFForFastWebViewEnabled = OptimizeValues{}.fastWebView;  // the PDF Optimizing page
    bool operator==(const ViewerOptionsPageValues&) const = default;
};

struct FontEmbedPageValues {
    int EnableFontEmbedStatus = FontEmbedValues{}.embeddingOn;
    int FontEmbedIntoPDFDocMode = FontEmbedValues{}.embeddingMode;
    int EnableFontSubsettingStatus = FontEmbedValues{}.subsettingOn;
    std::vector<wxString> SelectedFontList;
    bool operator==(const FontEmbedPageValues&) const = default;
};

struct TiffPageValues {
    int TIFFConvertModeOptions = TiffOptionsValues{}.convertMode;
    int TIFFConvertRangeOptions = TiffOptionsValues{}.rangeOption;
    int TIFFImageConvertPageFromStartPage = TiffOptionsValues{}.fromPage;
    int TIFFImageConvertPageFromEndPage = TiffOptionsValues{}.toPage;
    int TIFFImageConvertPageRangeIndex = TiffOptionsValues{}.presetIndex;
    wxString TIFFImageConvertPageNumber;
    bool operator==(const TiffPageValues&) const = default;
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
    bool operator==(const SettingsPagesValues&) const = default;
};

class SettingsPages;
// Copies the committed values through the pages' getters (on the UI thread).
SettingsPagesValues CopySettingsPages(const SettingsPages& pages);

}  // namespace velmora
