#include "pdf/font/TextLine.h"

#include <algorithm>
#include <cmath>

#include "pdf/font/FontError.h"
#include "pdf/PdfNumber.h"
#include "pdf/font/Utf8.h"

namespace velmora::pdf {

namespace {

// A filled rectangle along the line: a stroke of `thickness` centred at `centreY`.
std::string LineRectangle(double x, double width, double centreY, double thickness)
{
    return FormatNumber(x) + " " + FormatNumber(centreY - thickness / 2) + " " + FormatNumber(width) + " " +
           FormatNumber(thickness) + " re f\n";
}

}  // namespace

std::string LayoutTextLine(PdfFont& font, std::string_view resourceName, double fontSize,
                           std::string_view text, double x, double y, const TextLineOptions& options)
{
    if (!(fontSize > 0) || !std::isfinite(fontSize))
        throw PdfLibError(kTextOptionInvalid, "Font size " + FormatNumber(fontSize) + " is not a positive size.");
    if (options.textRendering < 0 || options.textRendering > 3)
        throw PdfLibError(kTextOptionInvalid,
                          "Text rendering mode " + std::to_string(options.textRendering) + " is not 0 to 3.");

    const EncodedText encoded = font.encode(DecodeUtf8(text));
    const FontMetrics& metrics = font.metrics();
    const double naturalWidth = encoded.width / 1000 * fontSize;
    const double naturalHeight = metrics.capHeight / 1000 * fontSize;
    const bool hasBox = options.boxWidth > 0 && options.boxHeight > 0;

    double scale = 1;
    if (options.fit == TextFit::Meet && hasBox && naturalWidth > 0 && naturalHeight > 0)
        scale = std::min(options.boxWidth / naturalWidth, options.boxHeight / naturalHeight);
    const double size = fontSize * scale;
    const double width = naturalWidth * scale;
    const double height = naturalHeight * scale;
    const double boxWidth = hasBox ? options.boxWidth : 0;
    const double boxHeight = hasBox ? options.boxHeight : 0;
    const double left = x + (boxWidth - width) * options.positionX / 100;
    const double baseline = y + (boxHeight - height) * options.positionY / 100;

    std::string ops = "q\n";
    if (options.fit == TextFit::Clip && hasBox)
        ops += FormatNumber(x) + " " + FormatNumber(y) + " " + FormatNumber(boxWidth) + " " +
               FormatNumber(boxHeight) + " re W n\n";
    ops += "BT\n/" + std::string(resourceName) + " " + FormatNumber(size) + " Tf\n" +
           std::to_string(options.textRendering) + " Tr\n1 0 0 1 " + FormatNumber(left) + " " +
           FormatNumber(baseline) + " Tm\n" + HexString(encoded.codes) + " Tj\nET\n";

    const double perUnit = size / 1000;
    const double lineThickness = metrics.underlineThickness * perUnit;
    if (options.underline)
        ops += LineRectangle(left, width, baseline + metrics.underlinePosition * perUnit, lineThickness);
    if (options.overline)
        // As far above the cap height as the underline lies below the baseline.
        ops += LineRectangle(left, width, baseline + height - metrics.underlinePosition * perUnit, lineThickness);
    if (options.strikeout)
        ops += LineRectangle(left, width, baseline + metrics.strikeoutPosition * perUnit,
                             metrics.strikeoutThickness * perUnit);
    ops += "Q\n";
    return ops;
}

}  // namespace velmora::pdf
