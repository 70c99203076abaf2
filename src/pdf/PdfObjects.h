// Small qpdf objects built with the layer's own number format, which is much quicker
// than qpdf's stream-based one and writes whole numbers without decimals.
#pragma once
#include <initializer_list>

#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/PdfNumber.h"

namespace velmora::pdf {

// An array of reals with at most four decimals ("[0 0 595.3 842]").
inline QPDFObjectHandle NumberArray(std::initializer_list<double> values)
{
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    for (double value : values) array.appendItem(QPDFObjectHandle::newReal(FormatNumber(value)));
    return array;
}

}  // namespace velmora::pdf
