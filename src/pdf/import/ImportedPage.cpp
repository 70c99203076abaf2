#include "pdf/import/ImportedPage.h"

#include "pdf/import/ImportErrors.h"
#include "pdf/import/SourceDocument.h"
#include "pdf/pdf.h"

namespace velmora::pdi {

std::string ImportedPage::drawOperators(const std::string& resourceName) const
{
    return "q " + geometry.toNatural.unparse() + " cm /" + resourceName + " Do Q\n";
}

ImportedPage importPage(const SourceDocument& source, int pageNumber, QPDF& target)
{
    if (source.infoMode())
        throw PdfLibError(kPageOfInfoDocument, "The PDF file '" + source.path() +
                                                   "' was opened for its information only; its pages cannot be imported");
    QPDFPageObjectHelper page = source.page(pageNumber);
    return source.withFileOpen([&](QPDF&) {
        try {
            ImportedPage imported;
            imported.geometry = PageGeometry::of(page);
            // Rotation is left to the placement matrix, so that the form keeps the
            // page's own coordinates and its box is exactly the visible area.
            QPDFObjectHandle form = page.getFormXObjectForPage(false);
            QPDFObjectHandle dict = form.getDict();
            dict.replaceKey("/BBox", QPDFObjectHandle::newFromRectangle(imported.geometry.box));
            // A form without resources would borrow those of the page it is drawn on.
            if (!dict.getKey("/Resources").isDictionary())
                dict.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
            imported.form = target.copyForeignObject(form);
            return imported;
        } catch (const std::exception& e) {
            throw PdfLibError(kUnreadablePage, "Page " + std::to_string(pageNumber) + " of the PDF file '" +
                                                   source.path() + "' cannot be read: " + e.what());
        }
    });
}

}  // namespace velmora::pdi
