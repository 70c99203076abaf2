#include "PlacedPage.h"

namespace velmora::test {

void AddPageOfNaturalSize(QPDF& target, const velmora::pdi::ImportedPage& imported)
{
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /Resources << /XObject << >> >> >>");
    page.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(
                                     0, 0, imported.geometry.width, imported.geometry.height)));
    page.getKey("/Resources").getKey("/XObject").replaceKey("/Src", imported.form);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&target, imported.drawOperators("Src")));
    target.addPage(target.makeIndirectObject(page), false);
}

}  // namespace velmora::test
