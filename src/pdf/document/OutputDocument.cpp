#include "pdf/document/OutputDocument.h"

#include <array>
#include <cmath>
#include <ctime>

#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include "pdf/ErrorNumbers.h"
#include "pdf/document/AtomicOutputFile.h"
#include "pdf/document/SecuritySettings.h"
#include "pdf/document/ViewerSettings.h"
#include "pdf/image/RowSource.h"
#include "pdf/options/OptionList.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

struct TransitionStyle {
    const char* option;
    const char* pdfName;
    int minVersion;
};

constexpr std::array kTransitions{
    TransitionStyle{"blinds", "/Blinds", 13},   TransitionStyle{"box", "/Box", 13},
    TransitionStyle{"cover", "/Cover", 15},     TransitionStyle{"dissolve", "/Dissolve", 13},
    TransitionStyle{"fade", "/Fade", 15},       TransitionStyle{"fly", "/Fly", 15},
    TransitionStyle{"glitter", "/Glitter", 13}, TransitionStyle{"push", "/Push", 15},
    TransitionStyle{"replace", "/R", 13},       TransitionStyle{"split", "/Split", 13},
    TransitionStyle{"uncover", "/Uncover", 15}, TransitionStyle{"wipe", "/Wipe", 13},
};

constexpr std::array kInfoKeys{"Creator", "Author", "Subject", "Title", "Keywords"};

constexpr double kMinPageSize = 1.0;
constexpr double kMaxPageSize = 14400.0;

std::string PdfDateNow()
{
    QUtil::QPDFTime now = QUtil::get_current_qpdf_time();
    return QUtil::qpdf_time_to_pdf_time(now);
}

}  // namespace

OutputDocument::OutputDocument()
{
    qpdf_.emptyPDF();
}

void OutputDocument::beginPage(double width, double height)
{
    if (page_) throw PdfLibError(kWrongScope, "A page was begun while another page is open");
    for (double side : {width, height})
        if (!std::isfinite(side) || side < kMinPageSize || side > kMaxPageSize)
            throw PdfLibError(kBadParameter, "Page size " + FormatNumber(width) + " x " + FormatNumber(height) +
                                                 " is outside 1 to 14400 points");
    page_ = std::make_unique<PageBuilder>(width, height);
}

PageBuilder& OutputDocument::page()
{
    if (!page_) throw PdfLibError(kWrongScope, "No page is open");
    return *page_;
}

void OutputDocument::endPage()
{
    QPDFObjectHandle page = this->page().finish(qpdf_, transition_, duration_);
    QPDFPageDocumentHelper(qpdf_).addPage(page, false);
    pages_.push_back(page);
    page_.reset();
}

void OutputDocument::setTransition(const std::string& name, int compatibility)
{
    std::string lower = LowerAscii(name);
    for (const TransitionStyle& style : kTransitions) {
        if (lower != style.option) continue;
        if (style.minVersion > compatibility)
            throw PdfLibError(kNeedsNewerPdf, "Page transition '" + name + "' needs PDF 1.5 or above");
        transition_ = QPDFObjectHandle::newDictionary();
        transition_.replaceKey("/Type", QPDFObjectHandle::newName("/Trans"));
        transition_.replaceKey("/S", QPDFObjectHandle::newName(style.pdfName));
        return;
    }
    throw PdfLibError(kBadParameter, "Unknown page transition '" + name + "'");
}

void OutputDocument::setInfo(const std::string& key, const std::string& value)
{
    for (const char* known : kInfoKeys) {
        if (key == known) {
            info_[key] = value;
            return;
        }
    }
    throw PdfLibError(kBadParameter, "Unknown document information key '" + key + "'");
}

void OutputDocument::finish(const SecuritySettings& security, const ViewerSettings& viewer, bool linearize,
                            AtomicOutputFile* file)
{
    if (page_) throw PdfLibError(kWrongScope, "The document was closed while a page is open");
    if (pages_.empty()) throw PdfLibError(kWrongScope, "The document has no pages");
    for (auto& finaliser : finalisers_) finaliser();
    finalisers_.clear();

    QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
    for (const auto& [key, value] : info_)
        info.replaceKey("/" + key, QPDFObjectHandle::newUnicodeString(value));
    info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString("Velmora PDF layer on qpdf " + QPDF::QPDFVersion()));
    std::string now = PdfDateNow();
    info.replaceKey("/CreationDate", QPDFObjectHandle::newString(now));
    info.replaceKey("/ModDate", QPDFObjectHandle::newString(now));
    qpdf_.getTrailer().replaceKey("/Info", qpdf_.makeIndirectObject(info));
    viewer.applyTo(qpdf_, pages_.front());

    if (!file) return;
    file->commit([&](Pipeline& out) {
        QPDFWriter writer(qpdf_);
        writer.setOutputPipeline(&out);
        // Image data goes in as the layer prepared it; nothing is decoded or recompressed.
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setObjectStreamMode(qpdf_o_disable);
        writer.forcePDFVersion(security.compatibilityText());
        security.applyTo(writer);
        writer.setLinearization(linearize);
        TakeSourceFailure();
        try {
            writer.write();
        } catch (const std::exception&) {
            if (auto failure = TakeSourceFailure()) throw *failure;
            throw;
        }
    });
}

}  // namespace velmora::pdf
