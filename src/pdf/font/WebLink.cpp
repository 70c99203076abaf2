/*
 * Builds a URI link annotation with qpdf. The rectangle's corners are mapped through an optional
 * matrix and bounded. The border becomes a /BS style dictionary and the address is percent-encoded
 * into a /URI action. The annotation is made an indirect object for the caller to attach.
 */
#include "pdf/font/WebLink.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "pdf/font/FontError.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

QPDFObjectHandle Real(double value)
{
    // Values under 0.00005 would print as zero at four decimals, so mapping them to exactly 0.0
    // keeps a bare -0 out of the output; trailing zeros are trimmed.
    return QPDFObjectHandle::newReal(std::fabs(value) < 0.00005 ? 0.0 : value, 4, true);
}

QPDFObjectHandle RealArray(std::initializer_list<double> values)
{
    auto array = QPDFObjectHandle::newArray();
    for (double v : values)
        array.appendItem(Real(v));
    return array;
}

// A URI is 7-bit ASCII: bytes beyond it (UTF-8 of a non-ASCII address) and control
// characters are percent-encoded, which is how a browser sends them anyway.
std::string AsciiUri(std::string_view url)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : url) {
        // Space and DEL are encoded too, while '%' itself is copied, so an address that is already
        // percent-encoded keeps its escapes; é, as UTF-8 C3 A9, becomes %C3%A9.
        if (c <= 0x20 || c >= 0x7F) {
            out += '%';
            out += kDigits[c >> 4];
            out += kDigits[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

bool ParseBorderStyle(std::string_view style)
{
    const std::string text(style);
    if (strcasecmp(text.c_str(), "solid") == 0)
        return false;
    if (strcasecmp(text.c_str(), "dashed") == 0)
        return true;
    throw PdfLibError(kTextOptionInvalid, "Border style '" + text + "' is neither solid nor dashed.");
}

QPDFObjectHandle MakeWebLink(QPDF& pdf, double llx, double lly, double urx, double ury,
                             const TransformMatrix* transform, std::string_view url, const LinkBorder& border)
{
    if (border.width < 0 || border.dashOn < 0 || border.dashOff < 0)
        throw PdfLibError(kTextOptionInvalid, "Link border width and dash lengths must not be negative.");

    // All four corners are listed so that each one is mapped: after a rotation or skew, the
    // extremes may sit at any of them.
    double xs[4] = {llx, urx, urx, llx};
    double ys[4] = {lly, lly, ury, ury};
    if (transform) {
        const auto& [a, b, c, d, e, f] = *transform;
        for (int i = 0; i < 4; ++i) {
            const double x = xs[i], y = ys[i];
            xs[i] = a * x + c * y + e;
            ys[i] = b * x + d * y + f;
        }
    }
    // Taking the min and max over the four points also puts corners given in any order in order.
    const auto [minX, maxX] = std::minmax_element(xs, xs + 4);
    const auto [minY, maxY] = std::minmax_element(ys, ys + 4);

    // Dashes of length 0 and 0 would be an invalid dash array: draw those solid.
    const bool dashed = border.dashed && (border.dashOn > 0 || border.dashOff > 0);
    auto borderStyle = QPDFObjectHandle::newDictionary();
    borderStyle.replaceKey("/Type", QPDFObjectHandle::newName("/Border"));
    borderStyle.replaceKey("/W", Real(border.width));
    // /D marks a dashed border, whose on and off lengths go in the /D array; /S marks a solid one.
    borderStyle.replaceKey("/S", QPDFObjectHandle::newName(dashed ? "/D" : "/S"));
    if (dashed)
        borderStyle.replaceKey("/D", RealArray({border.dashOn, border.dashOff}));

    auto action = QPDFObjectHandle::newDictionary();
    action.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
    action.replaceKey("/URI", QPDFObjectHandle::newString(AsciiUri(url)));

    auto link = QPDFObjectHandle::newDictionary();
    link.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
    link.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
    link.replaceKey("/Rect", RealArray({*minX, *minY, *maxX, *maxY}));
    link.replaceKey("/BS", borderStyle);
    link.replaceKey("/C", RealArray({border.red, border.green, border.blue}));
    link.replaceKey("/A", action);
    return pdf.makeIndirectObject(link);
}

}  // namespace velmora::pdf
