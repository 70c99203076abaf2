/*
 * Collects one page's size, content, named resources, annotations and optional crop box while the
 * page is written, and builds the page dictionary only in finish. addResource hands out the
 * per-category names that the content refers to, and cropBox fills any unset crop value from the
 * media box. finish checks that the graphics state is balanced, stores the content stream
 * (compressed from 512 bytes on) and assembles the dictionary from whatever the other methods
 * left, so those calls must come before it.
 */
#include "pdf/document/PageBuilder.h"

#include <qpdf/Pl_String.hh>
#include <qpdf/Pl_Flate.hh>

#include "pdf/ErrorNumbers.h"
#include "pdf/PdfObjects.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

QPDFObjectHandle Rectangle(double llx, double lly, double urx, double ury)
{
    // The array keeps PDF rectangle order: lower-left x and y, then upper-right x and y.
    return NumberArray({llx, lly, urx, ury});
}

// Deflating costs a compressor set-up per stream; the content of a page that only
// places an imported page or an image is a few dozen bytes and gains nothing from it.
constexpr size_t kSmallestDeflatedContent = 512;

std::string Deflate(const std::string& text)
{
    std::string compressed;
    Pl_String out("page content", nullptr, compressed);
    Pl_Flate flate("page content flate", &out, Pl_Flate::a_deflate);
    flate.writeString(text);
    // finish flushes the compressor, so its last block reaches `compressed`; without it the
    // returned data would be cut short.
    flate.finish();
    return compressed;
}

}  // namespace

PageBuilder::PageBuilder(double width, double height)
    : width_(width), height_(height), resources_(QPDFObjectHandle::newDictionary())
{
}

void PageBuilder::setSize(double width, double height)
{
    width_ = width;
    height_ = height;
}

std::string PageBuilder::addResource(const std::string& category, QPDFObjectHandle object)
{
    if (!resources_.hasKey(category)) resources_.replaceKey(category, QPDFObjectHandle::newDictionary());
    QPDFObjectHandle group = resources_.getKey(category);
    // Scanning the existing entries gives the same object the same name again; keys carry a
    // leading slash, which substr(1) strips from the returned name.
    for (const std::string& key : group.getKeys())
        if (group.getKey(key).isSameObjectAs(object)) return key.substr(1);
    std::string prefix = category == "/Font" ? "F" : category == "/ExtGState" ? "GS" : "X";
    // The counters start at 0 per category, so the first font is F1 and the second F2, while an
    // image or imported page is X1; the dictionary key gets the slash and the returned name does
    // not.
    std::string name = prefix + std::to_string(++resourceCounters_[category]);
    group.replaceKey("/" + name, object);
    return name;
}

void PageBuilder::setCropBox(int index, double value)
{
    // index must lie in 0 to 3, since crop_ holds four values.
    crop_[index] = value;
}

double PageBuilder::cropBox(int index) const
{
    if (crop_[index]) return *crop_[index];
    // Unset values fall back to the media box. For example, on a 595 by 842 page with only llx set
    // to 50, the crop box is 50 0 595 842.
    return index == 2 ? width_ : index == 3 ? height_ : 0;
}

QPDFObjectHandle PageBuilder::finish(QPDFObjectHandle contents, QPDFObjectHandle transition,
                                     std::optional<double> duration)
{
    // A non-zero depth means a saved graphics state was never restored within the page.
    if (content_.saveDepth() != 0)
        throw PdfLibError(kWrongScope, "A page ended with a graphics state still saved");
    // Content under 512 bytes is stored raw, and the null filter leaves the stream with no
    // /Filter.
    if (content_.text().size() < kSmallestDeflatedContent)
        contents.replaceStreamData(content_.text(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    else
        contents.replaceStreamData(Deflate(content_.text()), QPDFObjectHandle::newName("/FlateDecode"),
                                   QPDFObjectHandle::newNull());
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", Rectangle(0, 0, width_, height_));
    // The area check runs on the filled-in values, so setting only llx to 600 on a 595-wide page
    // throws.
    if (crop_[0] || crop_[1] || crop_[2] || crop_[3]) {
        double llx = cropBox(0), lly = cropBox(1), urx = cropBox(2), ury = cropBox(3);
        if (!(urx > llx && ury > lly))
            throw PdfLibError(kBadParameter, "The crop box of a page has no area");
        page.replaceKey("/CropBox", Rectangle(llx, lly, urx, ury));
    }
    page.replaceKey("/Resources", resources_);
    page.replaceKey("/Contents", contents);
    if (!annotations_.empty()) {
        QPDFObjectHandle annots = QPDFObjectHandle::newArray();
        for (const QPDFObjectHandle& annotation : annotations_) annots.appendItem(annotation);
        page.replaceKey("/Annots", annots);
    }
    if (!transition.isNull()) page.replaceKey("/Trans", transition);
    // The duration is written with at most two decimals and trailing zeros trimmed, so 1.50
    // appears as 1.5.
    if (duration) page.replaceKey("/Dur", QPDFObjectHandle::newReal(*duration, 2, true));
    return page;
}

}  // namespace velmora::pdf
