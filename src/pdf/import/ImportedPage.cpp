#include "pdf/import/ImportedPage.h"

#include "pdf/import/ImportErrors.h"
#include "pdf/import/SourceDocument.h"
#include "pdf/PdfObjects.h"
#include "pdf/pdf.h"

namespace velmora::pdi {

namespace {

// A form XObject that draws the page in its own coordinates. Rotation is left to the
// placement matrix, and the caller sets the box to the visible area.
QPDFObjectHandle formForPage(QPDFPageObjectHelper& page)
{
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    if (!contents.isStream())
        return page.getFormXObjectForPage(false);
    // One content stream (the common case) becomes the form itself: its data goes to
    // the output as it is in the source, without being decoded and compressed again.
    QPDFObjectHandle form = contents.copyStream();
    QPDFObjectHandle dict = form.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dict.replaceKey("/Resources", page.getAttribute("/Resources", false).shallowCopy());
    QPDFObjectHandle group = page.getObjectHandle().getKey("/Group");
    if (!group.isNull())
        dict.replaceKey("/Group", group.shallowCopy());
    return form;
}

}  // namespace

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
            QPDFObjectHandle form = formForPage(page);
            QPDFObjectHandle dict = form.getDict();
            const auto& box = imported.geometry.box;
            dict.replaceKey("/BBox", velmora::pdf::NumberArray({box.llx, box.lly, box.urx, box.ury}));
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
