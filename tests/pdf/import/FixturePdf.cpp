/*
 * Builds small PDF files for the import tests with qpdf, with nothing taken from a file on disk.
 * FixturePdf::write starts from qpdf's empty document, adds one page tree node between the
 * catalog's page root and the pages, and gives each page a content stream from pageContent. Page
 * boxes and resources go either on each page or once on that node, depending on inheritAttributes.
 * The document information, object stream mode, forced version and encryption are then applied to
 * the writer in that order. WriteSimplePdf and WriteEncryptedPdf fill a FixturePdf with default
 * pages and call write.
 */
#include "FixturePdf.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <sstream>

namespace velmora::test {

namespace {

using Rectangle = QPDFObjectHandle::Rectangle;

// With the default 200 by 300 media box, index 0 gives a dark block 30 wide and 10 high with its
// corner at (10, 280), while index 1 gives a block 45 by 20 at (10, 270), so neighbouring pages
// differ.
std::string pageContent(const Rectangle& media, int index)
{
    const double w = media.urx - media.llx;
    const double h = media.ury - media.lly;
    std::ostringstream out;
    // The classic locale keeps a point as the decimal mark and drops digit grouping, which PDF
    // number syntax requires whatever the global locale is.
    out.imbue(std::locale::classic());
    // Light background over the whole media box, a dark block at the top left whose
    // size depends on the page, a grey block at the bottom right, a bar along the
    // left edge, and the page number as text (which needs the font resource).
    out << "0.85 g " << media.llx << ' ' << media.lly << ' ' << w << ' ' << h << " re f\n"
        << "0 g " << media.llx + 10 << ' ' << media.ury - 20 - 10 * index << ' ' << 30 + 15 * index << ' '
        << 10 + 10 * index << " re f\n"
        << "0.5 g " << media.urx - 40 << ' ' << media.lly + 8 << " 30 16 re f\n"
        << "0.2 g " << media.llx + 2 << ' ' << media.lly + h * 0.3 << " 5 " << h * 0.5 << " re f\n"
        << "BT /F1 28 Tf 0 g " << media.llx + 25 << ' ' << media.lly + h * 0.45 << " Td (P" << index + 1
        << "q) Tj ET\n";
    return out.str();
}

QPDFObjectHandle fontResources()
{
    return QPDFObjectHandle::parse("<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                   "/Encoding /WinAnsiEncoding >> >> >>");
}

// The crop box and rotation are written only when they are set, so a plain page carries just a
// media box.
void applyBoxes(QPDFObjectHandle node, const FixturePage& page)
{
    node.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle(page.mediaBox));
    if (page.cropBox)
        node.replaceKey("/CropBox", QPDFObjectHandle::newFromRectangle(*page.cropBox));
    if (page.rotate != 0)
        node.replaceKey("/Rotate", QPDFObjectHandle::newInteger(page.rotate));
}

void setEncryption(QPDFWriter& writer, const FixturePdf& f)
{
    // These pointers stay valid only while f lives, and f outlives the writer calls in this
    // function.
    const char* user = f.userPassword.c_str();
    const char* owner = f.ownerPassword.c_str();
    switch (f.encryption) {
    case FixtureEncryption::None:
        break;
    case FixtureEncryption::R2:
        writer.setR2EncryptionParametersInsecure(user, owner, true, false, true, true);
        break;
    case FixtureEncryption::R3:
        writer.setR3EncryptionParametersInsecure(user, owner, true, true, false, true, true, false, qpdf_r3p_full);
        break;
    case FixtureEncryption::R4:
    case FixtureEncryption::R4Aes:
        // R4 and R4Aes make the same call; only the last argument differs, and in qpdf's API it
        // chooses AES over RC4.
        writer.setR4EncryptionParametersInsecure(user, owner, true, true, false, true, true, false, qpdf_r3p_full,
                                                 true, f.encryption == FixtureEncryption::R4Aes);
        break;
    case FixtureEncryption::R6:
        writer.setR6EncryptionParameters(user, owner, true, true, false, true, true, false, qpdf_r3p_full, true);
        break;
    }
}

}  // namespace

void FixturePdf::write(const std::filesystem::path& path) const
{
    QPDF pdf;
    // The empty document already holds a catalog with an empty /Pages root, which top takes below.
    pdf.emptyPDF();
    QPDFObjectHandle root = pdf.getRoot();
    QPDFObjectHandle top = root.getKey("/Pages");
    // The pages hang below an intermediate node, so that attributes can be inherited
    // over more than one level.
    QPDFObjectHandle node = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    node.replaceKey("/Type", QPDFObjectHandle::newName("/Pages"));
    node.replaceKey("/Parent", top);
    QPDFObjectHandle kids = QPDFObjectHandle::newArray();
    if (inheritAttributes) {
        node.replaceKey("/Resources", fontResources());
        // pages.front() makes inheritAttributes require at least one page.
        applyBoxes(node, pages.front());
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        page.replaceKey("/Parent", node);
        // When attributes are inherited, every page draws against the first page's media box,
        // because that is the box each page inherits from the node.
        const FixturePage& geometry = inheritAttributes ? pages.front() : pages[i];
        if (!inheritAttributes) {
            page.replaceKey("/Resources", fontResources());
            applyBoxes(page, geometry);
        }
        page.replaceKey("/Contents",
                        QPDFObjectHandle::newStream(&pdf, pageContent(geometry.mediaBox, static_cast<int>(i))));
        kids.appendItem(page);
    }
    node.replaceKey("/Kids", kids);
    // Both the node and the root state the same count, because the node holds every page.
    node.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(pages.size())));
    top.replaceKey("/Kids", QPDFObjectHandle::newArray({node}));
    top.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(pages.size())));

    if (!info.empty()) {
        QPDFObjectHandle dict = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        for (const auto& [key, bytes] : info)
            dict.replaceKey(key, QPDFObjectHandle::newString(bytes));
        pdf.getTrailer().replaceKey("/Info", dict);
    }

    QPDFWriter writer(pdf, path.c_str());
    writer.setObjectStreamMode(objectStreams ? qpdf_o_generate : qpdf_o_disable);
    // An empty version leaves the header version to qpdf.
    if (!version.empty())
        writer.forcePDFVersion(version);
    setEncryption(writer, *this);
    writer.write();
}

void WriteSimplePdf(const std::filesystem::path& path, int pages, const std::string& title)
{
    FixturePdf f;
    // The pages are default FixturePages, each with a 200 by 300 media box, no crop box and no
    // rotation.
    f.pages.assign(static_cast<size_t>(pages), FixturePage{});
    if (!title.empty())
        f.info["/Title"] = title;
    f.write(path);
}

void WriteEncryptedPdf(const std::filesystem::path& path, int pages, FixtureEncryption encryption,
                       const std::string& userPassword, const std::string& ownerPassword)
{
    FixturePdf f;
    f.pages.assign(static_cast<size_t>(pages), FixturePage{});
    f.encryption = encryption;
    f.userPassword = userPassword;
    f.ownerPassword = ownerPassword;
    f.write(path);
}

std::string Utf16BeText(const std::u16string& text)
{
    // The string starts with the byte order mark FE FF; each UTF-16 unit follows, high byte first,
    // so u"A" becomes FE FF 00 41, and a surrogate pair passes as two units.
    std::string bytes = "\xFE\xFF";
    for (char16_t c : text) {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    return bytes;
}

}  // namespace velmora::test
