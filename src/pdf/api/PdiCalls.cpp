// The calls that import pages of other PDF files and query their documents.
#include <atomic>

#include "pdf/api/PdfObject.h"
#include "pdf/fit/Placement.h"
#include "pdf/import/DocumentQuery.h"
#include "pdf/import/SourceFileInput.h"

using namespace velmora::pdf;
using velmora::pdi::ImportedPage;
using velmora::pdi::SourceOptions;

namespace {

// The parser's messages quote the list, which here may hold a password: a malformed
// list is reported without it.
OptionList ReadOpenOptions(const char* optlist)
{
    static constexpr OptionSpec kKeys[] = {{"password", OptionKind::Text}, {"infomode", OptionKind::Boolean},
                                              {"manyoutputs", OptionKind::Boolean}};
    try {
        return OptionList(optlist, kKeys);
    } catch (const PdfLibError& e) {
        if (e.number() != kBadOptionList) throw;
        throw PdfLibError(kBadOptionList, "The option list for opening a PDF document is malformed (it takes "
                                          "'password {...}', 'infomode=true' and 'manyoutputs=true'; braces and "
                                          "backslashes inside braces are escaped with a backslash)");
    }
}

std::atomic<long long> openings{0};

int OpenDocument(PDF* p, const char* filename, const char* optlist)
{
    ++openings;
    return LoadOrMinusOne(p, &PDF::pdiWarning, [&] {
        OptionList options = ReadOpenOptions(optlist);
        SourceOptions source;
        source.password = options.text("password", "");
        source.infoMode = options.boolean("infomode", false);
        source.manyOutputs = options.boolean("manyoutputs", false);
        if (p->openCancelled) source.cancelled = [p] { return p->openCancelled(p->openCancelData) != 0; };
        return p->pdi.openDocument(Text(filename), source);
    });
}

Matrix ToMatrix(const QPDFMatrix& m)
{
    return {m.a, m.b, m.c, m.d, m.e, m.f};
}

}  // namespace

int PDF_open_pdi(PDF* p, const char* filename, const char* optlist, int)
{
    return OpenDocument(p, filename, optlist);
}

int PDF_open_pdi_document(PDF* p, const char* filename, int, const char* optlist)
{
    return OpenDocument(p, filename, optlist);
}

int PDF_share_pdi_document(PDF* p, PDF* owner, int doc)
{
    return Guarded(p, [&] {
        if (!owner) throw PdfLibError(kBadParameter, "No PDF object holds the document to share");
        return p->pdi.shareDocument(owner->pdi, doc);
    });
}

long long PDF_get_pdi_open_count()
{
    return openings.load();
}

void PDF_set_open_cancel(PDF* p, int (*cancelled)(void* data), void* data)
{
    Guarded(p, [&] {
        p->openCancelled = cancelled;
        p->openCancelData = data;
    });
}

long long PDF_get_pdi_read_bytes()
{
    return static_cast<long long>(velmora::pdi::SourceFileInput::allReadBytes());
}

int PDF_open_pdi_page(PDF* p, int doc, int pagenumber, const char* optlist)
{
    return LoadOrMinusOne(p, &PDF::pdiWarning, [&] {
        OptionList options(optlist, std::span<const OptionSpec>{});
        return p->pdi.openPage(doc, pagenumber, p->doc());
    });
}

void PDF_fit_pdi_page(PDF* p, int page, double x, double y, const char* optlist)
{
    Guarded(p, [&] {
        PageBuilder& target = p->doc().page();
        const ImportedPage& imported = p->pdi.page(page);
        std::vector<OptionSpec> keys = FitOptionSpecs();
        keys.push_back({"dpi", OptionKind::NumberList});  // accepted as for images; a page has no pixels
        OptionList options(optlist, keys);
        FitOptions fit = FitOptions::From(options);
        const auto& geometry = imported.geometry;
        FitResult result = ComputeFit(geometry.width, geometry.height, x, y, fit);
        std::string name = target.addResource("/XObject", imported.form);
        DrawFitted(target, name, ToMatrix(geometry.toNatural), result, fit.adjustPage);
    });
}

void PDF_close_pdi_page(PDF* p, int page)
{
    Guarded(p, [&] { p->pdi.closePage(page); });
}

void PDF_close_pdi(PDF* p, int doc)
{
    Guarded(p, [&] { p->pdi.closeDocument(doc); });
}

double PDF_get_pdi_value(PDF* p, const char* key, int doc, int, int)
{
    return Guarded(p, [&] { return velmora::pdi::queryValue(p->pdi.document(doc), Text(key)); });
}

const char* PDF_get_pdi_parameter(PDF* p, const char* key, int doc, int, int, int* len)
{
    return Guarded(p, [&] {
        p->pdiText = velmora::pdi::queryText(p->pdi.document(doc), Text(key));
        if (len) *len = static_cast<int>(p->pdiText.size());
        return p->pdiText.c_str();
    });
}
