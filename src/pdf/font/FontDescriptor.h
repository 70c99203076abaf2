// The font descriptor dictionary both kinds of font face write.
#pragma once
#include <string>

#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/font/FontFace.h"

namespace velmora::pdf {

// Descriptor flags (PDF font flags) used here.
enum FontDescriptorFlag {
    kFlagFixedPitch = 1,
    kFlagSymbolic = 4,
    kFlagNonSymbolic = 32,
    kFlagItalic = 64,
};

// A direct /FontDescriptor dictionary for `face` under `fontName`, without a font file;
// `baseFlags` is kFlagSymbolic or kFlagNonSymbolic, the pitch and italic flags come
// from the face.
QPDFObjectHandle MakeFontDescriptor(const FontFace& face, const std::string& fontName, int baseFlags);

}  // namespace velmora::pdf
