/*
 * Builds the /FontDescriptor dictionary a PDF font object points to, from a face's metrics as
 * FontFace has already turned them into glyph space. The caller picks symbolic or non-symbolic;
 * the fixed-pitch and italic flags are added from the face.
 */
#include "pdf/font/FontDescriptor.h"

#include <cmath>

namespace velmora::pdf {

namespace {

// Rounds half away from zero to a whole PDF integer: 716.5 becomes 717 and -212.5 becomes -213.
QPDFObjectHandle Number(double value)
{
    return QPDFObjectHandle::newInteger(static_cast<long long>(std::lround(value)));
}

}  // namespace

QPDFObjectHandle MakeFontDescriptor(const FontFace& face, const std::string& fontName, int baseFlags)
{
    const FontMetrics& m = face.metrics();
    int flags = baseFlags;
    if (m.fixedPitch)
        flags |= kFlagFixedPitch;
    // A slanted face counts as italic even when its style bits do not say so, for instance a face
    // with an angle of -12 and no italic flag.
    if (m.italic || m.italicAngle != 0)
        flags |= kFlagItalic;
    auto bbox = QPDFObjectHandle::newArray();
    for (double v : m.bbox)
        bbox.appendItem(Number(v));
    auto descriptor = QPDFObjectHandle::newDictionary();
    descriptor.replaceKey("/Type", QPDFObjectHandle::newName("/FontDescriptor"));
    descriptor.replaceKey("/FontName", QPDFObjectHandle::newName("/" + fontName));
    descriptor.replaceKey("/Flags", QPDFObjectHandle::newInteger(flags));
    descriptor.replaceKey("/FontBBox", bbox);
    // The angle is the one number kept as a real, written with two decimals, so -11.999 comes out
    // as -12.00.
    descriptor.replaceKey("/ItalicAngle", QPDFObjectHandle::newReal(m.italicAngle, 2));
    descriptor.replaceKey("/Ascent", Number(m.ascent));
    descriptor.replaceKey("/Descent", Number(m.descent));
    descriptor.replaceKey("/CapHeight", Number(m.capHeight));
    descriptor.replaceKey("/StemV", Number(m.stemV));
    return descriptor;
}

}  // namespace velmora::pdf
