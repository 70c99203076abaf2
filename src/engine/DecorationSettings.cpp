/*
 * Copies the header, footer and watermark choices from the settings pages into the BuildSettings
 * snapshot and fills the ready-to-draw blocks for each. The order matters: the decoration page
 * size and the area choices must be in the snapshot before the option lists are made, and the
 * watermark's position index must be set before its anchors are computed, since the box parts read
 * the resulting cell size.
 */
#include "engine/DecorationSettings.h"

#include "engine/DecorationLayout.h"
#include "engine/DecorationText.h"

namespace velmora {

namespace {

std::string FontNameOrFallback(const wxString& name, const BuildSettings& s)
{
    // An empty font name falls back to the snapshot's fallback font; otherwise the name is
    // converted to UTF-8.
    return name.empty() ? s.fallbackFontName : name.utf8_string();
}

void GatherAreaBlock(const HeaderFooterArea& choice, const BuildSettings& s, DecorationBlock& block)
{
    block.fontName = FontNameOrFallback(choice.fontName, s);
    block.textTemplate = choice.textContent.utf8_string();
    block.imagePath = choice.imageContent.utf8_string();
    block.linkAddress = choice.webLink.utf8_string();
    block.fontSize = GetDecorationFontSize(choice.textSize);
    // The template is parsed and split once here, so each page only needs to fill in the macro
    // values.
    block.text = SplitDecorationTemplate(ParseDecorationTemplate(block.textTemplate));
}

}  // namespace

void GatherDecorationSettings(const SettingsPagesValues& pages, BuildSettings& s)
{
    // The option-list builders read these fields through PageFrame, so they must be copied before
    // any list is made.
    s.decorationPageWidth = s.pageWidth;
    s.decorationPageHeight = s.pageHeight;

    s.header = pages.header;
    s.footer = pages.footer;
    // The lists read s.header and s.footer, which is why the area choices are assigned first.
    s.headerBlock.textOptionTemplate = MakeHeaderTextOptionList(s);
    s.headerBlock.imageOptionTemplate = MakeHeaderImageOptionList(s);
    GatherAreaBlock(s.header, s, s.headerBlock);
    s.footerBlock.textOptionTemplate = MakeFooterTextOptionList(s);
    s.footerBlock.imageOptionTemplate = MakeFooterImageOptionList(s);
    GatherAreaBlock(s.footer, s, s.footerBlock);

    s.watermark = pages.watermark;
    WatermarkBlock& block = s.watermarkBlock;
    block.fontName = FontNameOrFallback(s.watermark.fontName, s);
    block.text = s.watermark.textContent.utf8_string();
    block.imagePath = s.watermark.imageContent.utf8_string();
    block.textLink = s.watermark.textWebLink.utf8_string();
    block.imageLink = s.watermark.imageWebLink.utf8_string();
    // Every watermark uses one fixed size, whatever the text size chosen for the headers and
    // footers.
    block.fontSize = kWatermarkFontSize;
    s.watermarkGeometry.positionIndex = GetWatermarkPositionIndex(s.watermark);
    ComputeWatermarkAnchors(s);
    block.textOptionTemplate = MakeWatermarkTextOptionList(s);
    block.imageOptionTemplate = MakeWatermarkImageOptionList(s);
}

}  // namespace velmora
