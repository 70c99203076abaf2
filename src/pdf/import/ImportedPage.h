// A source page brought into an output document as a form XObject.
#pragma once
#include "pdf/import/PageGeometry.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <string>
#include <vector>

#include "pdf/document/CarriedLinks.h"

namespace velmora::pdf {
class OutputDocument;
class DocumentFonts;
}

namespace velmora::pdi {

class SourceDocument;

struct ImportedPage {
    // The form XObject as the output's pages refer to it: a stand-in of the output's
    // scratch document for the form already written to the file. It draws the page in
    // the page's own coordinates, clipped to its visible area.
    QPDFObjectHandle form;
    // Visible area, rotation, natural size and the matrix onto (0,0)-(width,height).
    PageGeometry geometry;
    // Which opening of a source the page came from (PdiRegistry), and its page object
    // there: what the links of that opening's pages point to.
    unsigned long long source = 0;
    QPDFObjGen pageObject;
    // The page's links, in its own coordinates: read only when asked for.
    std::vector<velmora::pdf::CarriedLink> links;
    // Characters of the form's values that no installed font has, drawn as .notdef.
    std::u32string missingCharacters;
    // Kinds of printed annotations left out as nothing here draws them ("Caret"), in
    // order, each once.
    std::vector<std::string> leftOutAnnotations;

    // Content operators that draw the page at the current origin with its natural size
    // ("q <matrix> cm /<name> Do Q"), for a page whose resources name the form
    // `resourceName`. A placer scales and moves it with its own `cm` first, exactly as
    // it would an image of the natural size.
    std::string drawOperators(const std::string& resourceName) const;
};

// Writes page n (from 1) of `source` into `target` as a form XObject, with the source
// objects it needs that this output does not have yet. The form shows the page as it is
// printed: with the appearances of its printed annotations (PrintedAnnotations). With
// `readLinks` the page's links are read too (PageLinks). Throws PdfLibError:
// kNoSuchPage, kPageOfInfoDocument, or kUnreadablePage when the page's objects cannot
// be read.
//
// Widgets drawn from their fields' values draw them in the output's fonts, which
// `fonts` gives (made at its first call); without it such widgets are left out.
using OutputFonts = std::function<velmora::pdf::DocumentFonts&()>;
ImportedPage importPage(const SourceDocument& source, int pageNumber, velmora::pdf::OutputDocument& target,
                        bool readLinks = false, const OutputFonts& fonts = {});

}  // namespace velmora::pdi
