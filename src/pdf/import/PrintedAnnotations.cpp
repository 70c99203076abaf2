#include "pdf/import/PrintedAnnotations.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <set>

#include "pdf/PdfNumber.h"
#include "pdf/import/MarkupAppearance.h"

namespace velmora::pdi {

namespace {

constexpr int kShownWhenPrinted = an_print;
constexpr int kNeverShown = an_hidden | an_invisible;
// Beyond this a number in a placement is taken for a fault: no page is that large.
constexpr double kLargestPlacementNumber = 1e7;

bool Printed(QPDFAnnotationObjectHelper& annotation)
{
    const int flags = annotation.getFlags();
    return (flags & kShownWhenPrinted) == kShownWhenPrinted && (flags & kNeverShown) == 0;
}

using Box = MarkupBox;

bool HasArea(const Box& box)
{
    return box.urx - box.llx > 0 && box.ury - box.lly > 0;
}

// The annotation's /Rect, normalised; none when it is not four finite numbers of a
// usable size. A box of no area is kept: marks drawn through their points or as an
// icon show whatever their /Rect says.
std::optional<Box> RectOf(QPDFObjectHandle annotation)
{
    QPDFObjectHandle rect = annotation.getKey("/Rect");
    if (!rect.isArray() || rect.getArrayNItems() != 4) return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        QPDFObjectHandle item = rect.getArrayItem(i);
        if (!item.isNumber()) return std::nullopt;
        v[i] = item.getNumericValue();
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > kLargestPlacementNumber) return std::nullopt;
    }
    return Box{std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
}

// A widget a reader draws from its field rather than from its appearance.
bool DrawnFromField(const WidgetField& field, QPDFAnnotationObjectHelper& annotation, bool needAppearances)
{
    if (needAppearances && (field.type == "/Tx" || field.type == "/Ch")) return true;
    return !annotation.getAppearanceStream("/N").isStream();
}

// Kinds that print nothing of their own without an appearance: a link is an area to
// click (carried as a link where asked for), a pop-up is never printed, a widget is
// drawn from its field.
bool DrawsNothingWithoutAppearance(const std::string& subtype)
{
    return subtype == "/Link" || subtype == "/Popup" || subtype == "/Widget";
}

// A subtype as a word a message can show: printable ASCII, no blanks, not too long (a
// hostile file may name anything).
std::string KindWord(const std::string& subtype)
{
    constexpr std::size_t kLongest = 40;
    std::string word = subtype.substr(1, kLongest);
    for (char& c : word)
        if (c < '!' || c > '~') c = '?';
    return word;
}

}  // namespace

bool PlacementIsFinite(const std::string& operators)
{
    std::istringstream in(operators);
    std::string token;
    while (in >> token) {
        if (token == "q" || token == "Q" || token == "cm" || token == "Do" || token[0] == '/') continue;
        char* end = nullptr;
        const double value = std::strtod(token.c_str(), &end);
        if (end != token.c_str() + token.size() || !std::isfinite(value) || std::fabs(value) > kLargestPlacementNumber)
            return false;
    }
    return true;
}

PrintedAnnotations ReadPrintedAnnotations(SourcePage& page, int rotate, bool drawFields,
                                          const std::function<std::shared_ptr<const FormDefaults>()>& formDefaults)
{
    PrintedAnnotations printed;
    QPDFObjectHandle annots = page.page.getObjectHandle().getKey("/Annots");
    if (!annots.isArray()) return printed;
    std::shared_ptr<const FormDefaults> form;
    std::set<QPDFObjGen> seen;
    for (QPDFObjectHandle item : annots.aitems()) {
        if (!item.isDictionary() || item.getKey("/Subtype").isNameAndEquals("/Popup")) continue;
        // Listed again: drawn once, as every reader draws it.
        if (item.isIndirect()) {
            if (!seen.insert(item.getObjGen()).second) continue;
        }
        QPDFAnnotationObjectHelper annotation(item);
        if (!Printed(annotation)) continue;
        const std::string name = PrintedAnnotations::nameOf(printed.appearances.size());
        if (item.getKey("/Subtype").isNameAndEquals("/Widget")) {
            if (!form) form = formDefaults();
            WidgetField field = ReadWidgetField(item, form);
            if (DrawnFromField(field, annotation, form->needAppearances)) {
                const std::optional<Box> box = RectOf(item);
                if (!box || !HasArea(*box) || !drawFields) continue;
                printed.operators += "q 1 0 0 1 " + velmora::pdf::FormatNumber(box->llx) + " " +
                                     velmora::pdf::FormatNumber(box->lly) + " cm " + name + " Do Q\n";
                printed.appearances.push_back(PrintedAppearance{
                    QPDFObjectHandle(),
                    FieldToDraw{std::move(field), item, box->urx - box->llx, box->ury - box->lly}, std::nullopt});
                continue;
            }
        }
        QPDFObjectHandle appearance = annotation.getAppearanceStream("/N");
        if (!appearance.isStream()) {
            QPDFObjectHandle subtype = item.getKey("/Subtype");
            if (!subtype.isName()) continue;
            if (!MarkupDrawable(subtype.getName())) {
                if (!DrawsNothingWithoutAppearance(subtype.getName()))
                    printed.leftOutKinds.insert(KindWord(subtype.getName()));
                continue;
            }
            if (!drawFields) continue;
            const std::optional<Box> rect = RectOf(item);
            const std::optional<Box> drawn = rect ? DrawnMarkupBox(item, *rect) : std::nullopt;
            if (!drawn) continue;
            printed.operators += "q " + name + " Do Q\n";
            printed.appearances.push_back(PrintedAppearance{
                QPDFObjectHandle(), std::nullopt,
                MarkupToDraw{item, rect->llx, rect->lly, rect->urx, rect->ury, *drawn}});
            continue;
        }
        const std::string operators =
            annotation.getPageContentForAppearance(name, rotate, kShownWhenPrinted, kNeverShown);
        if (operators.empty() || !PlacementIsFinite(operators)) continue;
        printed.operators += operators;
        printed.appearances.push_back(PrintedAppearance{appearance, std::nullopt, std::nullopt});
    }
    return printed;
}

}  // namespace velmora::pdi
