// One image source becomes one cell of the current output sheet.
#include "engine/CPDFBuildingDlg.h"
#include "platform/NativePath.h"

#include "engine/PageLayout.h"
#include "engine/SourceTypes.h"
#include "pdf/pdf.h"

#include <cstring>

using namespace velmora;

// True only for All to One on a fixed page size, the one case where several images share a sheet's
// cells.
bool CPDFBuildingDlg::IsAllToOneOnFixedSize() const
{
    return Settings().buildMode == BuildMode::kAllToOne && IsFixedPageSize(Settings());
}

int CPDFBuildingDlg::LoadImage(PDF* pdf, const char* type, const std::string& path, const char* options)
{
    // Each load attempt in AddImagePage goes through this one call; the caller treats -1 as a
    // failed load.
    return PDF_load_image(pdf, type, path.c_str(), 0, options);
}

int CPDFBuildingDlg::AddImagePage(OutputDocument& doc, const wxString& path, int sourceType, int position,
                                  int tiffPage)
{
    PDF* pdf = doc.pdf.get();
    try {
        const std::string file = ToNativePath(path);
        // A positive tiffPage loads that page of a multipage TIFF through "page=n"; otherwise the
        // type comes from the source type.
        const char* type = tiffPage > 0 ? "tiff" : GetImageTypeName(sourceType);
        const std::string page = tiffPage > 0 ? "page=" + std::to_string(tiffPage) : std::string();
        // For example, tiffPage 3 gives "page=3 honoriccprofile=false", and no page gives
        // "honoriccprofile=false" alone.
        const std::string ignoringProfile = (page.empty() ? page : page + " ") + "honoriccprofile=false";
        // The type the name promises first, then without its colour profile, then by
        // content whatever the name says.
        int image = LoadImage(pdf, type, file, page.c_str());
        if (image == -1)
            image = LoadImage(pdf, type, file, ignoringProfile.c_str());
        if (image == -1)
            image = LoadImage(pdf, "auto", file, page.c_str());
        if (image == -1)
            image = LoadImage(pdf, "auto", file, ignoringProfile.c_str());
        if (image == -1) {
            // A document setting (its PDF version) refused the image: that is for the
            // user to change, not a file to skip.
            const int number = PDF_get_errnum(pdf);
            if (number == pdf::kNeedsNewerPdf || number == pdf::kImageNeedsNewerPdf)
                throw PdfLibError(number, PDF_get_errmsg(pdf));
            // Any other load failure skips this source: 0 tells the caller that no cell was
            // placed.
            return 0;
        }

        PlaceInCell(doc, PDF_fit_image, PDF_close_image, image, position);
        return 1;
    } catch (const PdfLibError&) {
        throw;  // the driver reports it
    } catch (...) {
        // Any other failure inside a page step ends the run; the document is dropped.
        AbandonPageAfterFault(pdf, doc.sheet);
        return 0;
    }
}

void CPDFBuildingDlg::PlaceInCell(OutputDocument& doc, FitCall fit, CloseCall close, int handle, int position)
{
    PDF* pdf = doc.pdf.get();
    // Order matters: the sheet is begun before fitting, the image is closed once placed, the
    // decoration is drawn on the open page, and the cell is counted before EndSheet checks whether
    // the sheet is full.
    BeginSheet(pdf, doc.sheet);
    FitInCell(pdf, fit, handle, doc.sheet, position);
    close(pdf, handle);
    // The decorator runs before CountCell, so cellCounter is still this cell's index.
    if (session_->decorator)
        session_->decorator->Draw(pdf, doc.sheet.cellCounter, session_->sheetNumber,
                                  session_->sources.At(position).fileName);
    CountCell(doc.sheet);
    EndSheet(pdf, doc.sheet);
}

void CPDFBuildingDlg::AbandonPageAfterFault(PDF* pdf, SheetState& sheet)
{
    // libraryFault makes CloseOutputDocument release the document instead of closing it.
    session_->libraryFault = true;
    session_->Control().Cancel();
    if (!sheet.pageOpen)
        return;
    try {
        // Counting first lets EndSheet close the page if this cell filled it.
        CountCell(sheet);
        EndSheet(pdf, sheet);
    } catch (...) {
        sheet.pageOpen = 0;  // the document is abandoned anyway
    }
}

void CPDFBuildingDlg::BeginSheet(PDF* pdf, SheetState& sheet)
{
    // On a shared sheet only the cell at counter 0 begins a page; later cells draw onto the page
    // already open.
    if (IsAllToOneOnFixedSize() && sheet.cellCounter != 0)
        return;
    PDF_begin_page(pdf, Settings().pageWidth, Settings().pageHeight);
    // sheetNumber counts the document's pages, is reset when the document closes, and reaches the
    // decorator as the page number.
    ++session_->sheetNumber;
    ++sheet.pagesBegun;
    sheet.pageOpen = 1;
    ApplyPageTransition(pdf);
    ApplyCropBox(pdf);
}

void CPDFBuildingDlg::FitInCell(PDF* pdf, FitCall fit, int handle, const SheetState& sheet, int position)
{
    const SourceItem item = session_->sources.At(position);
    const std::string options =
        Settings().fitOptionList + GetOrientationOption(Settings().rotationMode, Settings().rotationAngleIndex, item.rotation);
    // Pages that take their image's size keep origin (0,0); fixed sizes place each image at its
    // cell's corner, worked out from page size, cell size and margins.
    Point origin{0, 0};
    if (IsFixedPageSize(Settings())) {
        const bool allToOne = Settings().buildMode == BuildMode::kAllToOne;
        // Only All to One fills several cells per sheet; other modes pass one cell and index 0, so
        // each image goes to the first cell.
        origin = GetCellOrigin({Settings().pageWidth, Settings().pageHeight}, {Settings().cellWidth, Settings().cellHeight},
                               Margins{Settings().marginTop, Settings().marginLeft, Settings().marginRight, Settings().marginBottom},
                               allToOne ? Settings().pagesPerSheet : 1, Settings().pagesPerSheetOrder,
                               allToOne ? sheet.cellCounter : 0);
    }
    fit(pdf, handle, origin.x, origin.y, options.c_str());
}

void CPDFBuildingDlg::CountCell(SheetState& sheet)
{
    if (IsAllToOneOnFixedSize())
        ++sheet.cellCounter;
}

void CPDFBuildingDlg::EndSheet(PDF* pdf, SheetState& sheet)
{
    if (!sheet.pageOpen)
        return;
    if (IsAllToOneOnFixedSize()) {
        // With 4 per sheet, counts 1 to 3 leave the page open; the 4th resets the counter and ends
        // the page.
        if (sheet.cellCounter < Settings().pagesPerSheet)
            return;
        sheet.cellCounter = 0;
    }
    PDF_end_page(pdf);
    sheet.pageOpen = 0;
}

void CPDFBuildingDlg::ApplyPageTransition(PDF* pdf)
{
    // Page transitions are set only in full screen mode.
    if (Settings().pageMode != ViewerOptionsSettings::kFullScreenMode)
        return;
    // The transition is chosen with convertedCount, and the last argument says whether the
    // output's compatibility string compares at or above "1.5".
    PDF_set_parameter(pdf, "transition", ChooseTransition(Settings().transitionIndex, session_->convertedCount,
                                                           std::strcmp(GetOutputCompatibility(), "1.5") >= 0));
    PDF_set_value(pdf, "duration", GetTransitionDurationSeconds(Settings().durationIndex, Settings().customDurationSeconds));
}

void CPDFBuildingDlg::ApplyCropBox(PDF* pdf)
{
    if (!IsFixedPageSize(Settings()))
        return;
    // A crop box is set only when some crop margin is non-zero; its corners come from the
    // settings' precomputed values.
    if (Settings().cropTop == 0 && Settings().cropLeft == 0 && Settings().cropRight == 0 && Settings().cropBottom == 0)
        return;
    PDF_set_value(pdf, "CropBox/llx", Settings().cropLowerLeftX);
    PDF_set_value(pdf, "CropBox/lly", Settings().cropLowerLeftY);
    PDF_set_value(pdf, "CropBox/urx", Settings().cropUpperRightX);
    PDF_set_value(pdf, "CropBox/ury", Settings().cropUpperRightY);
}
