// The calls that import pages of other PDF files and query their documents.
#include <algorithm>
#include <atomic>
#include <optional>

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
        // Only a malformed-list error is reworded; any other error number passes through
        // unchanged.
        if (e.number() != kBadOptionList) throw;
        throw PdfLibError(kBadOptionList, "The option list for opening a PDF document is malformed (it takes "
                                          "'password {...}', 'infomode=true' and 'manyoutputs=true'; braces and "
                                          "backslashes inside braces are escaped with a backslash)");
    }
}

// Shared by every PDF object in the process, hence atomic.
std::atomic<long long> openingsCounted{0};

int OpenDocument(PDF* p, const char* filename, const char* optlist)
{
    // Counted before anything is checked, so failed opens and calls with a null object count too.
    ++openingsCounted;
    return LoadOrMinusOne(p, &PDF::pdiWarning, [&] {
        OptionList options = ReadOpenOptions(optlist);
        SourceOptions source;
        source.password = options.text("password", "");
        source.infoMode = options.boolean("infomode", false);
        source.manyOutputs = options.boolean("manyoutputs", false);
        // A cancel callback is wired in only when one is set. It reads the function and data from
        // the object each time it is asked.
        if (p->openCancelled) source.cancelled = [p] { return p->openCancelled(p->openCancelData) != 0; };
        return p->pdi.openDocument(Text(filename), source);
    });
}

Matrix ToMatrix(const QPDFMatrix& m)
{
    return {m.a, m.b, m.c, m.d, m.e, m.f};
}

// The bounding box of a rectangle under a matrix.
QPDFObjectHandle::Rectangle Bounds(const Matrix& m, const QPDFObjectHandle::Rectangle& r)
{
    // All four corners are transformed, because under a rotation or skew any corner can end up at
    // an extreme.
    double xs[4], ys[4];
    m.apply(r.llx, r.lly, xs[0], ys[0]);
    m.apply(r.urx, r.lly, xs[1], ys[1]);
    m.apply(r.urx, r.ury, xs[2], ys[2]);
    m.apply(r.llx, r.ury, xs[3], ys[3]);
    const auto [minX, maxX] = std::minmax_element(xs, xs + 4);
    const auto [minY, maxY] = std::minmax_element(ys, ys + 4);
    return {*minX, *minY, *maxX, *maxY};
}

// The page's links, placed with it: each over what it covered of the visible page,
// as far as the fit box shows it.
void CarryLinks(OutputDocument& document, const ImportedPage& imported, const FitResult& fit)
{
    const Matrix& user = document.page().content().transformation();
    // Combines the source page's toNatural matrix, the fit's object-to-page matrix and the current
    // user transformation into one matrix from source page space to output page space.
    const Matrix toPage = ToMatrix(imported.geometry.toNatural).then(fit.objectToPage).then(user);
    CarriedLinks& links = document.carriedLinks();
    // The links are recorded against the number pageCount() returns at this moment.
    const int outputPage = document.pageCount();
    // The placement of the source page is recorded whether or not any of its links survive the
    // clipping below.
    links.pageShown(imported.source, imported.pageObject, outputPage, toPage);
    std::optional<QPDFObjectHandle::Rectangle> shown;
    if (fit.clipRect) {
        // The clip rectangle holds x, y, width and height in user space. It is turned into corners
        // and then bounded in page space through the user matrix.
        const std::vector<double>& r = *fit.clipRect;
        shown = Bounds(user, {r[0], r[1], r[0] + r[2], r[1] + r[3]});
    }
    const QPDFObjectHandle::Rectangle& box = imported.geometry.box;
    for (const CarriedLink& link : imported.links) {
        // Each link is first cut to the page's box. For example, a link at (-10, 0, 50, 20) on a
        // box of (0, 0, 612, 792) becomes (0, 0, 50, 20).
        const QPDFObjectHandle::Rectangle visible(std::max(link.rect.llx, box.llx), std::max(link.rect.lly, box.lly),
                                                  std::min(link.rect.urx, box.urx), std::min(link.rect.ury, box.ury));
        // A link with no area left, including one of zero width or height, is dropped.
        if (!(visible.urx > visible.llx && visible.ury > visible.lly)) continue;
        QPDFObjectHandle::Rectangle placed = Bounds(toPage, visible);
        // When the fit clips, the placed link is cut again to the part that is shown.
        if (shown)
            placed = QPDFObjectHandle::Rectangle(std::max(placed.llx, shown->llx), std::max(placed.lly, shown->lly),
                                                 std::min(placed.urx, shown->urx), std::min(placed.ury, shown->ury));
        if (!(placed.urx > placed.llx && placed.ury > placed.lly)) continue;
        // The copy keeps every other property of the link; only its rectangle is replaced.
        CarriedLink carried = link;
        carried.rect = placed;
        links.add(imported.source, outputPage, std::move(carried));
    }
}

}  // namespace

// Both entry points share OpenDocument, and their integer arguments are ignored.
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
        // A null p is caught by Guarded; the owner needs its own check.
        if (!owner) throw PdfLibError(kBadParameter, "No PDF object holds the document to share");
        return p->pdi.shareDocument(owner->pdi, doc);
    });
}

// A process-wide count of open attempts, not a count per object.
long long PDF_get_pdi_open_count()
{
    return openingsCounted.load();
}

void PDF_set_open_cancel(PDF* p, int (*cancelled)(void* data), void* data)
{
    // Only stored here. The next open reads it, and with a null function no callback is wired in
    // at that open.
    Guarded(p, [&] {
        p->openCancelled = cancelled;
        p->openCancelData = data;
    });
}

long long PDF_get_pdi_read_bytes()
{
    // Process-wide: the bytes read by every source file input, across all objects.
    return static_cast<long long>(velmora::pdi::SourceFileInput::allReadBytes());
}

int PDF_open_pdi_page(PDF* p, int doc, int pagenumber, const char* optlist)
{
    return LoadOrMinusOne(p, &PDF::pdiWarning, [&] {
        // Parsed against an empty key set.
        OptionList options(optlist, std::span<const OptionSpec>{});
        // p->doc() throws kWrongScope without a document, and that is a call fault, so it throws
        // even with pdiwarning false. The font table is created through the callback only if the
        // import asks for it.
        const int page = p->pdi.openPage(doc, pagenumber, p->doc(), p->importLinks,
                                         [p]() -> DocumentFonts& { return DocumentFontsOf(*p); });
        AddMissingCharacters(*p, p->pdi.page(page).missingCharacters);
        return page;
    });
}

void PDF_fit_pdi_page(PDF* p, int page, double x, double y, const char* optlist)
{
    Guarded(p, [&] {
        // The target page is fetched first, so a call outside a page fails before the page handle
        // is looked at.
        PageBuilder& target = p->doc().page();
        const ImportedPage& imported = p->pdi.page(page);
        std::vector<OptionSpec> keys = FitOptionSpecs();
        keys.push_back({"dpi", OptionKind::NumberList});  // accepted as for images; a page has no pixels
        OptionList options(optlist, keys);
        FitOptions fit = FitOptions::From(options);
        const auto& geometry = imported.geometry;
        // The fit is computed on the page's width and height, and the drawing applies toNatural
        // ahead of the placement.
        FitResult result = ComputeFit(geometry.width, geometry.height, x, y, fit);
        std::string name = target.addResource("/XObject", imported.form);
        DrawFitted(target, name, ToMatrix(geometry.toNatural), result, fit.adjustPage);
        // Links are carried only while importlinks is true. The same flag was also passed to
        // openPage when the page was opened.
        if (p->importLinks) CarryLinks(p->doc(), imported, result);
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
    // Only the document handle is used; the remaining integer arguments are ignored.
    return Guarded(p, [&] { return velmora::pdi::queryValue(p->pdi.document(doc), Text(key)); });
}

const char* PDF_get_pdi_parameter(PDF* p, const char* key, int doc, int page, int, int* len)
{
    return Guarded(p, [&] {
        // This key is per page: the page handle is used and doc is ignored. The kinds are joined
        // with single spaces, giving an empty string when there are none. Every other key is
        // queried on the document.
        if (Text(key) == "leftoutannotations") {
            p->pdiText.clear();
            for (const std::string& kind : p->pdi.page(page).leftOutAnnotations)
                p->pdiText += (p->pdiText.empty() ? "" : " ") + kind;
        } else {
            p->pdiText = velmora::pdi::queryText(p->pdi.document(doc), Text(key));
        }
        // len may be null. The pointer stays valid until the next call of this function on the
        // same object overwrites p->pdiText.
        if (len) *len = static_cast<int>(p->pdiText.size());
        return p->pdiText.c_str();
    });
}
