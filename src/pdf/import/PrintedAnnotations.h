// What a printer draws of a source page's annotations: the normal appearance of every
// annotation that is printed and not hidden, at its place on the page (pop-ups never),
// each annotation once however often the page lists it. A widget of a form is drawn
// from its field (FieldAppearance) where the form asks for its appearances to be made
// (/NeedAppearances, text and choice fields) or where the widget has no appearance of
// its own. A markup annotation without an appearance is drawn as readers draw it
// (MarkupAppearance). An annotation whose placement gives no finite numbers is left out.
// Other kinds without an appearance are left out too, and named, so the person can be
// told what their pages lack.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/import/MarkupAppearance.h"
#include "pdf/import/SourcePage.h"
#include "pdf/import/WidgetField.h"

namespace velmora::pdi {

// A widget drawn from its field, in a box of width x height.
struct FieldToDraw {
    WidgetField field;
    QPDFObjectHandle widget;
    double width = 0;
    double height = 0;
};

// A markup annotation without an appearance, drawn in the page's coordinates.
struct MarkupToDraw {
    QPDFObjectHandle annotation;
    double llx, lly, urx, ury;  // its rectangle
    MarkupBox box;              // what its drawing covers
};

struct PrintedAppearance {
    // A form XObject of the source's parse, drawn as it is; null when `field` or
    // `markup` is drawn.
    QPDFObjectHandle form;
    std::optional<FieldToDraw> field;
    std::optional<MarkupToDraw> markup;
};

struct PrintedAnnotations {
    // Operators that draw the appearances, in the page's coordinates, the appearance
    // of index i named /Annot<i+1>.
    std::string operators;
    std::vector<PrintedAppearance> appearances;
    // The kinds (subtypes without the slash, "Caret", as printable ASCII without blanks)
    // of printed annotations left out because they have no appearance and are of no
    // kind drawn here.
    std::set<std::string> leftOutKinds;

    static std::string nameOf(std::size_t index) { return "/Annot" + std::to_string(index + 1); }
};

// `rotate` is the page's clockwise turn (annotations that do not turn with the page).
// Widgets and markup to be drawn here are left out unless `drawFields`.
// `form` gives the source's form defaults, asked for at the first widget.
PrintedAnnotations ReadPrintedAnnotations(SourcePage& page, int rotate, bool drawFields,
                                          const std::function<std::shared_ptr<const FormDefaults>()>& form);

// Whether placement operators ("q a b c d e f cm /Name Do Q") hold only finite numbers
// of a size a reader can use.
bool PlacementIsFinite(const std::string& operators);

}  // namespace velmora::pdi
