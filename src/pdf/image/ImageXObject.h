// Turns an image description into an image XObject of the document.
#pragma once
#include <qpdf/QPDF.hh>

#include "pdf/image/ImageDescription.h"

namespace velmora::pdf {

// Throws kImageNeedsNewerPdf when the image needs a newer PDF version than compatibility.
QPDFObjectHandle MakeImageXObject(QPDF& qpdf, const ImageDescription& image, int compatibility,
                                  const std::string& path);

}  // namespace velmora::pdf
