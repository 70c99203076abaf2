// What a printer draws of a source page's annotations: the normal appearance of every
// annotation that is printed and not hidden, at its place on the page (pop-ups never).
// A text or choice field of a form that asks for its appearances to be made
// (/NeedAppearances) is drawn with an appearance made from its value.
#pragma once
#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/import/SourcePage.h"

namespace velmora::pdi {

struct PrintedAppearance {
    // A form XObject of the source's parse.
    QPDFObjectHandle form;
    // Made here from a field's value: the stream is no object of the file (or its data
    // is not what the file stores), so it is written from its decoded data, never
    // copied as stored.
    bool made = false;
};

struct PrintedAnnotations {
    // Operators that draw the appearances, in the page's coordinates, the appearance
    // of index i named /Annot<i+1>.
    std::string operators;
    std::vector<PrintedAppearance> appearances;

    static std::string nameOf(std::size_t index) { return "/Annot" + std::to_string(index + 1); }
};

// `rotate` is the page's clockwise turn (annotations that do not turn with the page).
PrintedAnnotations ReadPrintedAnnotations(SourcePage& page, int rotate);

}  // namespace velmora::pdi
