#include "pdf/import/PrintedAnnotations.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>

#include <optional>

namespace velmora::pdi {

namespace {

constexpr int kShownWhenPrinted = an_print;
constexpr int kNeverShown = an_hidden | an_invisible;

bool NeedsAppearances(QPDF& file)
{
    QPDFObjectHandle form = file.getRoot().getKey("/AcroForm");
    if (!form.isDictionary()) return false;
    QPDFObjectHandle need = form.getKey("/NeedAppearances");
    return need.isBool() && need.getBoolValue();
}

bool Printed(QPDFAnnotationObjectHelper& annotation)
{
    const int flags = annotation.getFlags();
    return (flags & kShownWhenPrinted) == kShownWhenPrinted && (flags & kNeverShown) == 0;
}

}  // namespace

PrintedAnnotations ReadPrintedAnnotations(SourcePage& page, int rotate)
{
    PrintedAnnotations printed;
    QPDFObjectHandle annots = page.page.getObjectHandle().getKey("/Annots");
    if (!annots.isArray()) return printed;
    QPDF& file = page.page.getObjectHandle().getQPDF();
    std::optional<bool> needsAppearances;
    for (QPDFObjectHandle item : annots.aitems()) {
        if (!item.isDictionary() || item.getKey("/Subtype").isNameAndEquals("/Popup")) continue;
        QPDFAnnotationObjectHelper annotation(item);
        if (!Printed(annotation)) continue;
        bool made = false;
        if (item.getKey("/Subtype").isNameAndEquals("/Widget")) {
            if (!needsAppearances) needsAppearances = NeedsAppearances(file);
            if (*needsAppearances) {
                // The field is the widget itself or a field above it, whose entries it inherits.
                QPDFFormFieldObjectHelper field(item);
                const std::string type = field.getFieldType();
                if (type == "/Tx" || type == "/Ch") {
                    field.generateAppearance(annotation);
                    made = true;
                }
            }
        }
        QPDFObjectHandle form = annotation.getAppearanceStream("/N");
        if (!form.isStream()) continue;
        const std::string name = PrintedAnnotations::nameOf(printed.appearances.size());
        const std::string operators =
            annotation.getPageContentForAppearance(name, rotate, kShownWhenPrinted, kNeverShown);
        if (operators.empty()) continue;
        printed.operators += operators;
        printed.appearances.push_back(PrintedAppearance{form, made});
    }
    return printed;
}

}  // namespace velmora::pdi
