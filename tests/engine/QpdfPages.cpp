/*
 * Reduces each page of a PDF to one text of rounded size, decoded contents and fully resolved
 * resources, so that a source page and its copy in an output compare equal even though the files
 * number their objects differently. QpdfSourcePages and QpdfToolPages both open the file through
 * PagesOf, then differ only in which box and which stream they take: the source page's crop box,
 * /Rotate and content streams, or the output page's media box and its single form XObject.
 * Describe assembles the parts, and Resolved writes every reference out in place.
 */
#include "QpdfPages.h"

#include <cmath>
#include <map>
#include <memory>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace velmora::test {

namespace {

// Rounds each side to whole points, so 612.4 by 791.6 becomes "612x792" and sub-point differences
// between the files do not make pages unequal.
std::string Size(double width, double height)
{
    return std::to_string(std::lround(width)) + "x" + std::to_string(std::lround(height));
}

std::string Decoded(QPDFObjectHandle stream);

// The object with every indirect object it refers to written out in its place, streams
// as their dictionary and decoded data: the same for a source's objects and for their
// copies in an output, whose numbers differ.
std::string Resolved(QPDFObjectHandle object, int depth = 0)
{
    // Stops after 32 levels and prints "..." there, so a reference cycle or a very deep chain of
    // objects ends the text instead of recursing without bound.
    if (depth > 32)
        return "...";
    if (object.isStream())
        return Resolved(object.getDict(), depth + 1) + " stream(" + Decoded(object) + ")";
    if (object.isArray()) {
        std::string text = "[";
        for (QPDFObjectHandle& item : object.getArrayAsVector())
            text += " " + Resolved(item, depth + 1);
        return text + " ]";
    }
    if (object.isDictionary()) {
        std::string text = "<<";
        // ditems yields the keys in sorted order, so the text does not depend on the order the
        // file stores them in.
        for (auto& [key, value] : object.ditems())
            text += " " + key + " " + Resolved(value, depth + 1);
        return text + " >>";
    }
    return object.unparseResolved();
}

std::string Describe(const std::string& size, const std::string& contents, QPDFObjectHandle resources)
{
    // A page or form without /Resources is shown as "none".
    return size + " | " + contents + " | " + (resources.isNull() ? "none" : Resolved(resources));
}

std::string Decoded(QPDFObjectHandle stream)
{
    // qpdf_dl_generalized removes general filters such as Flate but leaves lossy image encodings
    // like DCT as stored.
    std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// The QPDF object is the caller's because the returned page helpers refer to its objects; it must
// stay alive while they are used.
std::vector<QPDFPageObjectHelper> PagesOf(QPDF& pdf, const std::filesystem::path& path)
{
    pdf.setSuppressWarnings(true);
    pdf.processFile(path.string().c_str());
    return QPDFPageDocumentHelper(pdf).getAllPages();
}

}  // namespace

std::vector<std::string> QpdfSourcePages(const std::filesystem::path& path)
{
    QPDF pdf;
    std::vector<std::string> pages;
    for (QPDFPageObjectHelper& page : PagesOf(pdf, path)) {
        const QPDFObjectHandle::Rectangle box = page.getCropBox(false).getArrayAsRectangle();
        // /Rotate may be inherited from the page tree; anything but an integer counts as 0.
        const long long rotate = page.getAttribute("/Rotate", false).isInteger()
                                     ? page.getAttribute("/Rotate", false).getIntValue()
                                     : 0;
        const double width = box.urx - box.llx, height = box.ury - box.lly;
        // Brings any angle into 0 to 359 before testing for a quarter turn: -90 gives -90 % 360 =
        // -90, plus 360 is 270, and 270 % 180 = 90, so the sides are swapped; 180 leaves them as
        // they are.
        const bool turned = ((rotate % 360) + 360) % 360 % 180 != 0;
        std::string contents;
        // All content streams are joined, so a page split into several streams equals one stream
        // holding the same bytes.
        for (QPDFObjectHandle& stream : page.getPageContents())
            contents += Decoded(stream);
        pages.push_back(Describe(turned ? Size(height, width) : Size(width, height), contents,
                                 page.getAttribute("/Resources", false)));
    }
    return pages;
}

std::vector<std::string> QpdfToolPages(const std::filesystem::path& path)
{
    QPDF pdf;
    std::vector<std::string> pages;
    for (QPDFPageObjectHelper& page : PagesOf(pdf, path)) {
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        std::map<std::string, QPDFObjectHandle> forms = page.getFormXObjects();
        // Any count other than one form is described only by that count, e.g. "0 forms".
        if (forms.size() != 1) {
            pages.push_back(std::to_string(forms.size()) + " forms");
            continue;
        }
        QPDFObjectHandle form = forms.begin()->second;
        // Output pages take the media box, while source pages take the crop box.
        pages.push_back(Describe(Size(box.urx - box.llx, box.ury - box.lly),
                                 Decoded(form),
                                 form.getDict().getKey("/Resources")));
    }
    return pages;
}

}  // namespace velmora::test
