// The document, page and graphics-state calls of the PDF layer.
#include <array>

#include "pdf/api/Parameters.h"
#include "pdf/api/PdfObject.h"
#include "pdf/options/OptionList.h"

using namespace velmora::pdf;

PDF* PDF_new()
{
    return new PDF;
}

void PDF_delete(PDF* p)
{
    delete p;
}

int PDF_get_errnum(PDF* p)
{
    // A null handle gives 0 here and "" below instead of being dereferenced.
    return p ? p->errorNumber : 0;
}

const char* PDF_get_errmsg(PDF* p)
{
    return p ? p->errorMessage.c_str() : "";
}

int PDF_begin_document(PDF* p, const char* filename, int, const char* optlist)
{
    return Guarded(p, [&] {
        // A second begin before PDF_close fails with kWrongScope, and the open document stays as
        // it was.
        if (p->document) throw PdfLibError(kWrongScope, "A document is already open");
        static constexpr OptionSpec kKeys[] = {{"pagelayout", OptionKind::Keyword}, {"linearize", OptionKind::Boolean}};
        OptionList options(optlist, kKeys);
        // The page layout changes only when the option is given, but linearize goes back to false
        // for each document that does not ask for it.
        if (options.has("pagelayout")) p->viewer.setPageLayout(options.keyword("pagelayout", "default"));
        p->linearize = options.boolean("linearize", false);
        // The security and viewer settings are checked before the output file is made, so bad
        // settings fail without creating a file.
        p->security.check();
        p->viewer.check(p->security.compatibility());

        std::string path = Text(filename);
        if (!path.empty()) {
            try {
                p->output = std::make_unique<AtomicOutputFile>(path);
            } catch (const PdfLibError& e) {
                p->errorNumber = e.number();
                p->errorMessage = e.what();
                return -1;
            }
        }
        // With an empty filename, p->output is empty and the document gets a null output pointer.
        p->document = std::make_unique<OutputDocument>(p->output.get(), p->security);
        return 1;
    });
}

void PDF_close(PDF* p)
{
    Guarded(p, [&] {
        // Stays empty when no close-cancel callback is set.
        OutputDocument::CancelCheck cancelled;
        if (p->closeCancelled)
            cancelled = [p] { return p->closeCancelled(p->closeCancelData) != 0; };
        // If finish throws, the resets below do not run, so the document, output and images stay
        // as they were.
        p->doc().finish(p->viewer, p->linearize, cancelled);
        // The images, fonts, font handle and imported pages are dropped before the document, and
        // the output goes last.
        p->images.clear();
        p->fonts.reset();
        p->font = -1;
        p->pdi.closeAllPages();
        p->document.reset();
        p->output.reset();
    });
}

void PDF_set_close_cancel(PDF* p, int (*cancelled)(void* data), void* data)
{
    Guarded(p, [&] {
        p->closeCancelled = cancelled;
        p->closeCancelData = data;
    });
}

void PDF_set_name_taken(PDF* p, NameTaken taken)
{
    Guarded(p, [&] {
        p->doc();  // a begun document
        // The name-taken handler reaches the output only when one was made, that is, when
        // PDF_begin_document got a non-empty filename.
        if (p->output) p->output->keepOtherFiles(std::move(taken));
    });
}

void PDF_set_parameter(PDF* p, const char* key, const char* value)
{
    Guarded(p, [&] { SetParameter(*p, Text(key), Text(value)); });
}

void PDF_set_value(PDF* p, const char* key, double value)
{
    Guarded(p, [&] { SetValue(*p, Text(key), value); });
}

double PDF_get_value(PDF* p, const char* key, double modifier)
{
    return Guarded(p, [&] { return GetValue(*p, Text(key), modifier); });
}

void PDF_set_info(PDF* p, const char* key, const char* value)
{
    Guarded(p, [&] { p->doc().setInfo(Text(key), Text(value)); });
}

void PDF_begin_page(PDF* p, double width, double height)
{
    Guarded(p, [&] { p->doc().beginPage(width, height); });
}

void PDF_end_page(PDF* p)
{
    Guarded(p, [&] { p->doc().endPage(); });
}

void PDF_save(PDF* p)
{
    Guarded(p, [&] { p->doc().page().content().save(); });
}

void PDF_restore(PDF* p)
{
    Guarded(p, [&] { p->doc().page().content().restore(); });
}

void PDF_translate(PDF* p, double tx, double ty)
{
    Guarded(p, [&] { p->doc().page().content().concat(Matrix::Translation(tx, ty)); });
}

void PDF_rotate(PDF* p, double degrees)
{
    Guarded(p, [&] { p->doc().page().content().concat(Matrix::Rotation(degrees)); });
}

namespace {

struct ColourSpaceOperators {
    const char* name;
    int components;
    const char* fill;
    const char* stroke;
};

constexpr std::array kColourSpaces{ColourSpaceOperators{"gray", 1, "g", "G"},
                                   ColourSpaceOperators{"rgb", 3, "rg", "RG"},
                                   ColourSpaceOperators{"cmyk", 4, "k", "K"}};

}  // namespace

void PDF_setcolor(PDF* p, const char* fstype, const char* colorspace, double c1, double c2, double c3, double c4)
{
    Guarded(p, [&] {
        ContentWriter& content = p->doc().page().content();
        // Both names are compared in lowercase, so "Fill" and "RGB" are accepted.
        std::string type = LowerAscii(Text(fstype));
        std::string space = LowerAscii(Text(colorspace));
        const ColourSpaceOperators* found = nullptr;
        for (const auto& entry : kColourSpaces)
            if (space == entry.name) found = &entry;
        if (!found) throw PdfLibError(kBadParameter, "Unknown colour space '" + Text(colorspace) + "'");
        bool fill = type == "fill" || type == "fillstroke" || type == "both";
        // "both" and "fillstroke" each set fill and stroke.
        bool stroke = type == "stroke" || type == "fillstroke" || type == "both";
        if (!fill && !stroke) throw PdfLibError(kBadParameter, "Unknown colour type '" + Text(fstype) + "'");
        const double values[4] = {c1, c2, c3, c4};
        std::string operands;
        for (int i = 0; i < found->components; ++i) {
            // Written as a negated range test so that NaN is refused too. Only the space's own
            // components are checked, so gray looks at c1 alone.
            if (!(values[i] >= 0 && values[i] <= 1))
                throw PdfLibError(kBadParameter, "Colour value " + FormatNumber(values[i]) + " is outside 0 to 1");
            operands += FormatNumber(values[i]) + " ";
        }
        // For example rgb 1, 0.5, 0 for fill appends "1 0.5 0 rg".
        if (fill) content.append(operands + found->fill + "\n");
        // A colour for both fill and stroke writes the same operands twice, once per operator.
        if (stroke) content.append(operands + found->stroke + "\n");
    });
}
