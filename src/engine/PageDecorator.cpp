/*
 * Draws the header, footer and watermark onto each placed source page of one build run. It reads
 * the run's settings and keeps its own state: the font and image handles for the current document,
 * the option lists and page size, and the watermark geometry. Draw handles each part by refreshing
 * its option lists for automatic page sizes, loading its font or image once, and then drawing it.
 * ReleaseResources resets the handles when a document closes, so the next document loads them
 * again. A missing-character warning goes to the view at most once per decorator.
 */
#include "engine/PageDecorator.h"

#include <ctime>

#include "engine/DecorationText.h"
#include "engine/RunTexts.h"
#include "pdf/pdf.h"
#include "settings/SettingsFields.h"

namespace velmora {

namespace {

// The text colour fills and strokes: outline text (render modes 1 and 2) is drawn in
// the chosen colour too, not in the default black.
void SetTextColour(PDF* pdf, ColourValue colour)
{
    PDF_setcolor(pdf, "fillstroke", "rgb", ColourRed(colour) / 255.0, ColourGreen(colour) / 255.0,
                 ColourBlue(colour) / 255.0, 0);
}

std::tm LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

// For a fixed page size the refresh methods return early, so these copies of the templates, and
// the copied page size and geometry, are used for the whole run.
PageDecorator::PageDecorator(const BuildSettings& settings, RunView& view)
    : settings_(settings),
      view_(view),
      page_{settings.decorationPageWidth, settings.decorationPageHeight},
      header_{.textOptionList = settings.headerBlock.textOptionTemplate,
              .imageOptionList = settings.headerBlock.imageOptionTemplate},
      footer_{.textOptionList = settings.footerBlock.textOptionTemplate,
              .imageOptionList = settings.footerBlock.imageOptionTemplate},
      watermark_{.textOptionList = settings.watermarkBlock.textOptionTemplate,
                 .imageOptionList = settings.watermarkBlock.imageOptionTemplate},
      watermarkGeometry_(settings.watermarkGeometry)
{
}

void PageDecorator::Draw(PDF* pdf, int cell, int sheetNumber, const wxString& fileName)
{
    // Each part is refreshed, loaded and then drawn, in that order, because drawing uses the lists
    // the refresh has just rebuilt. The watermark comes last and lies over the header and footer.
    RefreshHeaderFooterOptionLists(pdf, settings_.headerBlock, header_);
    LoadHeaderFooterResources(pdf, settings_.headerBlock, header_, settings_.header);
    DrawHeaderFooter(pdf, DecorationArea::Header, cell, sheetNumber, fileName);
    RefreshHeaderFooterOptionLists(pdf, settings_.footerBlock, footer_);
    LoadHeaderFooterResources(pdf, settings_.footerBlock, footer_, settings_.footer);
    DrawHeaderFooter(pdf, DecorationArea::Footer, cell, sheetNumber, fileName);
    RefreshWatermarkOptionLists(pdf);
    LoadWatermarkResources(pdf);
    DrawWatermark(pdf);
}

void PageDecorator::ReadPageSize(PDF* pdf)
{
    // page_ is overwritten on every automatic-size page. PageFrame and ComputeWatermarkAnchors
    // read the new size from it.
    page_.width = static_cast<float>(PDF_get_value(pdf, "pagewidth", 0));
    page_.height = static_cast<float>(PDF_get_value(pdf, "pageheight", 0));
}

void PageDecorator::RefreshHeaderFooterOptionLists(PDF* pdf, const DecorationBlock& block, Resources& resources)
{
    // Every automatic page has its own size; a fixed size was prepared when gathering.
    if (IsFixedPageSize(settings_))
        return;
    ReadPageSize(pdf);
    const DecorationFrame page = PageFrame(page_);
    // The page's box part goes in front of the settings' template. The settings themselves are
    // never written, only this part's own lists.
    resources.textOptionList = HeaderFooterBoxPart(kTextDecoration, page) + block.textOptionTemplate;
    resources.imageOptionList = HeaderFooterBoxPart(kImageDecoration, page) + block.imageOptionTemplate;
}

void PageDecorator::LoadFont(PDF* pdf, int& handle, const std::string& name)
{
    // Any value other than kNotLoaded means the font is already loaded or has already failed.
    // Neither case is tried again until ReleaseResources resets the handle.
    if (handle != kNotLoaded)
        return;
    const char* encoding = settings_.fontEncoding.c_str();
    const char* options = settings_.fontOptionList.c_str();
    handle = PDF_load_font(pdf, name.c_str(), 0, encoding, options);
    // Only a failure of the named font leads to one more try, with the fallback font. If that also
    // fails, the failure value stays and drawing skips PDF_setfont.
    if (handle == kLoadFailed)
        handle = PDF_load_font(pdf, settings_.fallbackFontName.c_str(), 0, encoding, options);
}

void PageDecorator::LoadImage(PDF* pdf, int& handle, const std::string& path)
{
    // Images have no fallback. A failure is kept in the handle, and the image is left out while
    // drawing.
    if (handle == kNotLoaded)
        handle = PDF_load_image(pdf, "auto", path.c_str(), 0, "");
}

void PageDecorator::LoadHeaderFooterResources(PDF* pdf, const DecorationBlock& block, Resources& resources,
                                              const HeaderFooterArea& choice)
{
    // Only the resource for the chosen type is loaded. Every type that is not an image loads a
    // font.
    if (choice.type == kImageDecoration)
        LoadImage(pdf, resources.imageHandle, block.imagePath);
    else
        LoadFont(pdf, resources.fontHandle, block.fontName);
}

DecorationFrame PageDecorator::GetHeaderFooterFrame(const HeaderFooterArea& choice, int cell) const
{
    // Without a cell frame, the header or footer is placed against the whole current page.
    if (!UsesCellFrame(settings_, choice))
        return PageFrame(page_);
    const BuildSettings& s = settings_;
    // Outside all-to-one mode, the grid is asked for one page per sheet and cell 0, so `cell` is
    // ignored.
    const bool allToOne = s.buildMode == BuildMode::kAllToOne;
    const Point origin = GetCellOrigin({s.pageWidth, s.pageHeight}, {s.cellWidth, s.cellHeight},
                                       Margins{s.marginTop, s.marginLeft, s.marginRight, s.marginBottom},
                                       allToOne ? s.pagesPerSheet : 1, s.pagesPerSheetOrder, allToOne ? cell : 0);
    return {true, origin.x, origin.y, s.cellWidth, s.cellHeight};
}

void PageDecorator::DrawHeaderFooter(PDF* pdf, DecorationArea area, int cell, int sheetNumber,
                                     const wxString& fileName)
{
    const bool header = area == DecorationArea::Header;
    const HeaderFooterArea& choice = header ? settings_.header : settings_.footer;
    const DecorationBlock& block = header ? settings_.headerBlock : settings_.footerBlock;
    const Resources& resources = header ? header_ : footer_;
    // Any type that is not an image is drawn as text, including values that are neither constant.
    const int type = choice.type == kImageDecoration ? kImageDecoration : kTextDecoration;
    const DecorationFrame frame = GetHeaderFooterFrame(choice, cell);
    const Point place = GetHeaderFooterPlace(area, type, frame);

    if (type == kImageDecoration) {
        // A negative handle, from a failed load, skips the image without a message.
        if (resources.imageHandle >= 0)
            PDF_fit_image(pdf, resources.imageHandle, place.x, place.y, resources.imageOptionList.c_str());
    } else if (!choice.textContent.empty()) {
        // When no font handle exists, PDF_setfont is skipped and the line is still fitted with the
        // option list as it stands.
        if (resources.fontHandle >= 0)
            PDF_setfont(pdf, resources.fontHandle, block.fontSize);
        SetTextColour(pdf, choice.colour);
        // The macros in block.text are expanded from the sheet number, the source file name and
        // the current local time.
        const DecorationMacroValues values{sheetNumber, fileName.utf8_string(), LocalTimeNow()};
        std::string line;
        ExpandDecorationText(block.text, values, line);
        FitText(pdf, line, place.x, place.y, resources.textOptionList);
    }
    // The link is added even when nothing was drawn, for example after a failed image load or with
    // empty text.
    if (!block.linkAddress.empty())
        AddLink(pdf, GetHeaderFooterLinkRect(area, type, frame), block.linkAddress);
}

void PageDecorator::RefreshWatermarkOptionLists(PDF* pdf)
{
    if (IsFixedPageSize(settings_))
        return;
    ReadPageSize(pdf);
    // This writes the decorator's own geometry from the page size just read, so the watermark
    // follows each automatic page.
    ComputeWatermarkAnchors(settings_, page_, watermarkGeometry_);
    const WatermarkBlock& block = settings_.watermarkBlock;
    watermark_.textOptionList = WatermarkTextBoxPart(watermarkGeometry_) + block.textOptionTemplate;
    watermark_.imageOptionList = WatermarkImageBoxPart(watermarkGeometry_) + block.imageOptionTemplate;
}

void PageDecorator::LoadWatermarkResources(PDF* pdf)
{
    if (settings_.watermark.type == kImageDecoration)
        LoadImage(pdf, watermark_.imageHandle, settings_.watermarkBlock.imagePath);
    else
        LoadFont(pdf, watermark_.fontHandle, settings_.watermarkBlock.fontName);
}

void PageDecorator::DrawWatermark(PDF* pdf)
{
    const WatermarkValues& choice = settings_.watermark;
    const WatermarkBlock& block = settings_.watermarkBlock;
    const Resources& resources = watermark_;
    const WatermarkGeometry& g = watermarkGeometry_;
    const bool image = choice.type == kImageDecoration;

    // With user coordinates, the link rectangles below are taken in the translated and rotated
    // system, so they turn with the watermark.
    PDF_set_parameter(pdf, "usercoordinates", "true");
    // Save and restore bracket the translate and rotate, so the coordinate change does not reach
    // later drawing on the page.
    PDF_save(pdf);
    if (image) {
        // The origin is moved before rotating, so the watermark turns about its anchor and is
        // fitted at 0,0.
        PDF_translate(pdf, g.imageOriginX, g.imageOriginY);
        PDF_rotate(pdf, choice.imageRotation);
        if (resources.imageHandle >= 0)
            PDF_fit_image(pdf, resources.imageHandle, 0, 0, resources.imageOptionList.c_str());
        if (!block.imageLink.empty())
            AddLink(pdf, {0, 0, g.anchorCellWidth, g.anchorCellHeight}, block.imageLink);
    } else {
        PDF_translate(pdf, g.textOriginX, g.textOriginY);
        PDF_rotate(pdf, choice.textRotation);
        if (!block.text.empty()) {
            if (resources.fontHandle >= 0)
                PDF_setfont(pdf, resources.fontHandle, block.fontSize);
            SetTextColour(pdf, choice.textColour);
            FitText(pdf, block.text, 0, 0, resources.textOptionList);
            if (!block.textLink.empty())
                AddLink(pdf, {0, 0, g.anchorCellWidth, g.anchorCellHeight / 3}, block.textLink);
        }
    }
    PDF_restore(pdf);
}

void PageDecorator::FitText(PDF* pdf, const std::string& line, double x, double y, const std::string& options)
{
    PDF_fit_textline(pdf, line.c_str(), 0, x, y, options.c_str());
    // Once the warning has been shown, the library is no longer asked for missing characters.
    if (missingCharactersShown_)
        return;
    const wxString missing = wxString::FromUTF8(PDF_get_parameter(pdf, "missingcharacters", 0));
    if (missing.empty())
        return;
    missingCharactersShown_ = true;
    wxString list;
    for (wxUniChar c : missing)
        list += wxString::Format("%s (U+%04X) ", wxString(c), static_cast<unsigned>(c.GetValue()));
    list.Trim();
    view_.ShowMessage(wxString::Format(texts::kMissingCharacters, list), texts::kBuildingCaption,
                      MessageIcon::Warning);
}

void PageDecorator::AddLink(PDF* pdf, const LinkRect& rect, const std::string& link)
{
    // Links get a red, dashed border with a dash pattern of 1 on and 1 off.
    PDF_set_border_color(pdf, 1, 0, 0);
    PDF_set_border_style(pdf, "dashed", 0);
    PDF_set_border_dash(pdf, 1, 1);
    PDF_add_weblink(pdf, rect.llx, rect.lly, rect.urx, rect.ury, link.c_str());
}

void PageDecorator::ReleaseResources(PDF* pdf)
{
    // Only images that loaded (handle 0 or above) are closed. With a null `pdf`, the handles are
    // only reset.
    for (int* image : {&header_.imageHandle, &footer_.imageHandle, &watermark_.imageHandle}) {
        if (*image < 0)
            continue;  // a failed load is not tried again in this run
        if (pdf)
            PDF_close_image(pdf, *image);
        *image = kNotLoaded;
    }
    // No font is closed here. Only the handle is reset, so the next document loads the font again.
    for (int* font : {&header_.fontHandle, &footer_.fontHandle, &watermark_.fontHandle})
        if (*font >= 0)
            *font = kNotLoaded;
}

}  // namespace velmora
