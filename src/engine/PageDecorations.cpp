// The header, footer and watermark of every source page a build places: each is
// refreshed for the page (automatic page size), its font or image loaded once per
// document, and drawn.
#include <ctime>

#include "engine/CPDFBuildingDlg.h"
#include "engine/DecorationText.h"
#include "engine/RunTexts.h"
#include "pdf/pdf.h"

using namespace velmora;

namespace {

// The text colour fills and strokes: outline text (render modes 1 and 2) is drawn in
// the chosen colour too, not in the default black.
void SetTextColour(PDF* pdf, int colour)
{
    // The colour is packed with red in the low byte. For example, 0x336699 gives red 0x99/255 =
    // 0.6, green 0x66/255 = 0.4 and blue 0x33/255 = 0.2.
    PDF_setcolor(pdf, "fillstroke", "rgb", (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                 ((colour >> 16) & 0xFF) / 255.0, 0);
}

std::tm LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills this local struct rather than a shared static buffer, so the result cannot
    // be overwritten by another caller.
    localtime_r(&now, &local);
    return local;
}

}  // namespace

// Each part is refreshed, loaded and then drawn, in that order, because drawing uses the option
// lists that the refresh has just rebuilt for this page's size. The watermark goes last, so it
// lies over the header and footer.
void CPDFBuildingDlg::DrawPageDecorations(PDF* pdf, const SheetState& sheet, int position)
{
    if (session_->toolRun)
        return;  // the page tools copy pages as they are
    RefreshHeaderFooterOptionLists(pdf, settings_.headerBlock, settings_.header);
    LoadHeaderFooterResources(pdf, settings_.headerBlock, settings_.header);
    DrawHeaderFooter(pdf, DecorationArea::Header, sheet, position);
    RefreshHeaderFooterOptionLists(pdf, settings_.footerBlock, settings_.footer);
    LoadHeaderFooterResources(pdf, settings_.footerBlock, settings_.footer);
    DrawHeaderFooter(pdf, DecorationArea::Footer, sheet, position);
    RefreshWatermarkOptionLists(pdf);
    LoadWatermarkResources(pdf);
    DrawWatermark(pdf);
}

// The size is stored in the settings, where PageFrame and ComputeWatermarkAnchors read it. On
// automatic-size pages it is overwritten page by page.
void CPDFBuildingDlg::ReadDecorationPageSize(PDF* pdf)
{
    settings_.decorationPageWidth = static_cast<float>(PDF_get_value(pdf, "pagewidth", 0));
    settings_.decorationPageHeight = static_cast<float>(PDF_get_value(pdf, "pageheight", 0));
}

void CPDFBuildingDlg::RefreshHeaderFooterOptionLists(PDF* pdf, DecorationBlock& block, const HeaderFooterArea&)
{
    // Every automatic page has its own size; a fixed size was prepared when gathering.
    if (IsFixedPageSize(settings_))
        return;
    ReadDecorationPageSize(pdf);
    const DecorationFrame page = PageFrame(settings_);
    // The box part comes from the page size just read and goes in front of the template. Each page
    // therefore gets its own geometry, with the same user options after it.
    block.textOptionList = HeaderFooterBoxPart(kTextDecoration, page) + block.textOptionTemplate;
    block.imageOptionList = HeaderFooterBoxPart(kImageDecoration, page) + block.imageOptionTemplate;
}

void CPDFBuildingDlg::LoadDecorationFont(PDF* pdf, int& handle, const std::string& name)
{
    // Any value other than kNotLoaded means the font is already loaded or has already failed.
    // Neither case is tried again until ReleaseDecorationResources resets the handle.
    if (handle != kNotLoaded)
        return;
    const char* encoding = settings_.fontEncoding.c_str();
    const char* options = settings_.fontOptionList.c_str();
    handle = PDF_load_font(pdf, name.c_str(), 0, encoding, options);
    // Only a failure of the named font leads to one more try, using the fallback font. If that
    // also fails, the failure value stays, and drawing skips PDF_setfont.
    if (handle == kLoadFailed)
        handle = PDF_load_font(pdf, settings_.fallbackFontName.c_str(), 0, encoding, options);
}

void CPDFBuildingDlg::LoadDecorationImage(PDF* pdf, int& handle, const std::string& path)
{
    // Images have no fallback. A failed load is stored in the handle, and the image is skipped
    // while drawing.
    if (handle == kNotLoaded)
        handle = PDF_load_image(pdf, "auto", path.c_str(), 0, "");
}

void CPDFBuildingDlg::LoadHeaderFooterResources(PDF* pdf, DecorationBlock& block, const HeaderFooterArea& choice)
{
    // Only the resource for the chosen type is loaded. Every type that is not an image loads a
    // font.
    if (choice.type == kImageDecoration)
        LoadDecorationImage(pdf, block.imageHandle, block.imagePath);
    else
        LoadDecorationFont(pdf, block.fontHandle, block.fontName);
}

DecorationFrame CPDFBuildingDlg::GetHeaderFooterFrame(const HeaderFooterArea& choice, const SheetState& sheet) const
{
    // Without a cell frame, the header or footer is placed against the whole page.
    if (!UsesCellFrame(settings_, choice))
        return PageFrame(settings_);
    // Outside build mode 1, the grid is asked for one page per sheet and cell 0, so the sheet's
    // cell counter has no effect.
    const bool allToOne = settings_.buildMode == 1;
    const Point origin = GetCellOrigin(
        {settings_.pageWidth, settings_.pageHeight}, {settings_.cellWidth, settings_.cellHeight},
        Margins{settings_.marginTop, settings_.marginLeft, settings_.marginRight, settings_.marginBottom},
        allToOne ? settings_.pagesPerSheet : 1, settings_.pagesPerSheetOrder, allToOne ? sheet.cellCounter : 0);
    return {true, origin.x, origin.y, settings_.cellWidth, settings_.cellHeight};
}

void CPDFBuildingDlg::DrawHeaderFooter(PDF* pdf, DecorationArea area, const SheetState& sheet, int position)
{
    const bool header = area == DecorationArea::Header;
    const HeaderFooterArea& choice = header ? settings_.header : settings_.footer;
    const DecorationBlock& block = header ? settings_.headerBlock : settings_.footerBlock;
    // Any type that is not an image is drawn as text, including values that are neither constant.
    const int type = choice.type == kImageDecoration ? kImageDecoration : kTextDecoration;
    const DecorationFrame frame = GetHeaderFooterFrame(choice, sheet);
    const Point place = GetHeaderFooterPlace(area, type, frame);

    if (type == kImageDecoration) {
        // A negative handle, from a failed load, skips the image without a message.
        if (block.imageHandle >= 0)
            PDF_fit_image(pdf, block.imageHandle, place.x, place.y, block.imageOptionList.c_str());
    } else if (!choice.textContent.empty()) {
        // When no font handle exists, PDF_setfont is skipped and the line is still fitted with the
        // option list as it stands.
        if (block.fontHandle >= 0)
            PDF_setfont(pdf, block.fontHandle, block.fontSize);
        SetTextColour(pdf, choice.colour);
        // These values are the sheet number, the name of the source at `position` and the current
        // local time. The macros in block.text are expanded from them.
        const DecorationMacroValues values{session_->sheetNumber,
                                           session_->sources.At(position).fileName.utf8_string(),
                                           LocalTimeNow()};
        std::string line;
        ExpandDecorationText(block.text, values, line);
        FitDecorationText(pdf, line, place.x, place.y, block.textOptionList);
    }
    // The link is added even when no text or image was drawn, for example after a failed image
    // load.
    if (!block.linkAddress.empty())
        AddDecorationLink(pdf, GetHeaderFooterLinkRect(area, type, frame), block.linkAddress);
}

void CPDFBuildingDlg::RefreshWatermarkOptionLists(PDF* pdf)
{
    // For a fixed page size, the lists prepared when gathering are kept.
    if (IsFixedPageSize(settings_))
        return;
    ReadDecorationPageSize(pdf);
    // The anchors are recomputed from the page size just stored, so the watermark follows each
    // automatic page.
    ComputeWatermarkAnchors(settings_);
    WatermarkBlock& block = settings_.watermarkBlock;
    block.textOptionList = WatermarkTextBoxPart(settings_.watermarkGeometry) + block.textOptionTemplate;
    block.imageOptionList = WatermarkImageBoxPart(settings_.watermarkGeometry) + block.imageOptionTemplate;
}

void CPDFBuildingDlg::LoadWatermarkResources(PDF* pdf)
{
    WatermarkBlock& block = settings_.watermarkBlock;
    if (settings_.watermark.type == kImageDecoration)
        LoadDecorationImage(pdf, block.imageHandle, block.imagePath);
    else
        LoadDecorationFont(pdf, block.fontHandle, block.fontName);
}

void CPDFBuildingDlg::DrawWatermark(PDF* pdf)
{
    const WatermarkValues& choice = settings_.watermark;
    const WatermarkBlock& block = settings_.watermarkBlock;
    const WatermarkGeometry& g = settings_.watermarkGeometry;
    const bool image = choice.type == kImageDecoration;

    // With user coordinates, the link rectangles below are taken in the translated and rotated
    // system, so they turn with the watermark.
    PDF_set_parameter(pdf, "usercoordinates", "true");
    // Save and restore bracket the translate and rotate, so the watermark's coordinate change does
    // not carry over into later drawing on this page.
    PDF_save(pdf);
    if (image) {
        // The origin is moved first and then rotated, so the watermark turns about its own anchor
        // and is fitted at 0,0.
        PDF_translate(pdf, g.imageOriginX, g.imageOriginY);
        PDF_rotate(pdf, choice.imageRotation);
        if (block.imageHandle >= 0)
            PDF_fit_image(pdf, block.imageHandle, 0, 0, block.imageOptionList.c_str());
        if (!block.imageLink.empty())
            AddDecorationLink(pdf, {0, 0, g.anchorCellWidth, g.anchorCellHeight}, block.imageLink);
    } else {
        PDF_translate(pdf, g.textOriginX, g.textOriginY);
        PDF_rotate(pdf, choice.textRotation);
        if (!block.text.empty()) {
            if (block.fontHandle >= 0)
                PDF_setfont(pdf, block.fontHandle, block.fontSize);
            SetTextColour(pdf, choice.textColour);
            FitDecorationText(pdf, block.text, 0, 0, block.textOptionList);
            if (!block.textLink.empty())
                AddDecorationLink(pdf, {0, 0, g.anchorCellWidth, g.anchorCellHeight / 3}, block.textLink);
        }
    }
    PDF_restore(pdf);
}

void CPDFBuildingDlg::FitDecorationText(PDF* pdf, const std::string& line, double x, double y,
                                         const std::string& options)
{
    PDF_fit_textline(pdf, line.c_str(), 0, x, y, options.c_str());
    // The library is asked for missing characters only until the first warning. The session flag
    // keeps it to once per run.
    if (session_->missingCharactersShown)
        return;
    const wxString missing = wxString::FromUTF8(PDF_get_parameter(pdf, "missingcharacters", 0));
    if (missing.empty())
        return;
    session_->missingCharactersShown = true;
    wxString list;
    for (wxUniChar c : missing)
        list += wxString::Format("%s (U+%04X) ", wxString(c), static_cast<unsigned>(c.GetValue()));
    list.Trim();
    View().ShowMessage(wxString::Format(texts::kMissingCharacters, list), texts::kBuildingCaption,
                       MessageIcon::Warning);
}

void CPDFBuildingDlg::AddDecorationLink(PDF* pdf, const LinkRect& rect, const std::string& link)
{
    // Links get a red, dashed border with a dash pattern of 1 on and 1 off.
    PDF_set_border_color(pdf, 1, 0, 0);
    PDF_set_border_style(pdf, "dashed", 0);
    PDF_set_border_dash(pdf, 1, 1);
    PDF_add_weblink(pdf, rect.llx, rect.lly, rect.urx, rect.ury, link.c_str());
}

void CPDFBuildingDlg::ReleaseDecorationResources(PDF* pdf)
{
    // Only images that loaded (handle 0 or above) are closed. With a null `pdf`, the handles are
    // only reset.
    for (int* image : {&settings_.headerBlock.imageHandle, &settings_.footerBlock.imageHandle,
                       &settings_.watermarkBlock.imageHandle}) {
        if (*image < 0)
            continue;  // a failed load is not tried again in this run
        if (pdf)
            PDF_close_image(pdf, *image);
        *image = kNotLoaded;
    }
    // No font is closed here. Only the handle is reset, so the next document loads the font again.
    for (int* font : {&settings_.headerBlock.fontHandle, &settings_.footerBlock.fontHandle,
                      &settings_.watermarkBlock.fontHandle})
        if (*font >= 0)
            *font = kNotLoaded;
}
