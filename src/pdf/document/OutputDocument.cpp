/*
 * Builds the output PDF in a scratch qpdf document and streams each object to the file through the
 * object writer once it is final. The constructor reserves the page tree's number; beginPage, page
 * and endPage build and write one page at a time, while fonts and other deferred objects wait for
 * finish(). finish() runs the finalisers, writes deferred objects, carried links, the page tree,
 * information and catalog, then commits the file, optionally rewritten by qpdf in a linearised
 * second pass. Only one page may be open at a time, and finish() needs at least one ended page.
 */
#include "pdf/document/OutputDocument.h"

#include <array>
#include <cmath>
#include <ctime>

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDFWriter.hh>

#include "pdf/document/DeepStack.h"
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

// minVersion is compared with the compatibility given to setTransition; the 15 entries are those
// the error calls PDF 1.5.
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

// The only keys setInfo accepts, matched case-sensitively.
constexpr std::array kInfoKeys{"Creator", "Author", "Subject", "Title", "Keywords"};

// Bounds in points for each page side, checked by beginPage.
constexpr double kMinPageSize = 1.0;
constexpr double kMaxPageSize = 14400.0;

std::string PdfDateNow()
{
    // The system's time zone is read once per process: qpdf's own clock reads it again
    // (a stat of /etc/localtime) for every call, that is for every file a split writes.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // When the local time cannot be had, qpdf's own clock is used instead.
    if (!localtime_r(&now, &local)) return QUtil::qpdf_time_to_pdf_time(QUtil::get_current_qpdf_time());
    // tm_year counts from 1900 and tm_mon from 0; tm_gmtoff is seconds east of UTC, so UTC+2 gives
    // 7200 and a delta of -120 minutes.
    return QUtil::qpdf_time_to_pdf_time(QUtil::QPDFTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                        local.tm_hour, local.tm_min, local.tm_sec,
                                                        static_cast<int>(-local.tm_gmtoff / 60)));
}

}  // namespace

OutputDocument::OutputDocument(AtomicOutputFile* file, const SecuritySettings& security)
    : security_(security), file_(file)
{
    // Gives the scratch document a catalog with /Pages for later steps to use.
    qpdf_.emptyPDF();
    Pipeline* out = nullptr;
    if (file_) {
        out = &file_->stream();
    } else {
        // With no file, output is discarded so the same writing path still runs.
        nowhere_ = std::make_unique<Pl_Discard>();
        out = nowhere_.get();
    }
    writer_ = std::make_unique<ObjectWriter>(*out, security_);
    objects_ = std::make_unique<ScratchObjects>(qpdf_, *writer_);
    // Reserved first so every page's /Parent can refer to it; the tree itself is written in
    // finish() once all kids are known.
    pagesNumber_ = writer_->reserve();
    objects_->standIn(qpdf_.getRoot().getKey("/Pages"), pagesNumber_);
}

OutputDocument::~OutputDocument() = default;

QPDFObjectHandle OutputDocument::standIn(int number)
{
    // The marker is only a placeholder; standIn maps the scratch object to the caller's number.
    QPDFObjectHandle object = qpdf_.makeIndirectObject(WrittenMarker());
    objects_->standIn(object, number);
    return object;
}

int OutputDocument::numberWrittenAtEnd(QPDFObjectHandle object)
{
    objects_->defer(object);
    return objects_->numberOf(object);
}

void OutputDocument::beginPage(double width, double height)
{
    if (page_) throw PdfLibError(kWrongScope, "A page was begun while another page is open");
    // Checks both sides: NaN and infinity fail isfinite, 0.5 fails the minimum, 14400 passes.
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
    PageBuilder& builder = this->page();
    // The first page stays for the open action to point to. Every later page and its
    // content are written from the same two scratch objects, under new numbers each
    // time: nothing refers to a written page but the page tree, by number, and qpdf
    // keeps every object a document ever had, which would hold a record of every page
    // of a long merge.
    const bool first = pageNumbers_.empty();
    // The reused slots are made only when a second page ends.
    if (!first && !pageSlot_.isInitialized()) {
        pageSlot_ = qpdf_.makeIndirectObject(QPDFObjectHandle::newDictionary());
        contentsSlot_ = qpdf_.newStream();
        objects_->keep(pageSlot_);
        objects_->keep(contentsSlot_);
    }
    if (!first) {
        // Gives both slots fresh output numbers before this page reuses them.
        objects_->renew(pageSlot_);
        objects_->renew(contentsSlot_);
    }
    // Every page built takes the current transition and duration.
    QPDFObjectHandle dictionary = builder.finish(first ? qpdf_.newStream() : contentsSlot_, transition_, duration_);
    dictionary.replaceKey("/Parent", qpdf_.getRoot().getKey("/Pages"));
    std::vector<QPDFObjectHandle> ownAnnotations;
    // pageCount() is still the number of pages ended before this one, that is this page's
    // zero-based index.
    if (links_.onPage(pageCount())) ownAnnotations = referToCarriedLinks(dictionary);
    QPDFObjectHandle page = pageSlot_;
    if (first) {
        page = qpdf_.makeIndirectObject(dictionary);
        firstPage_ = page;
        objects_->keep(page);
    } else {
        // Refilling the slot keeps one scratch object for every later page.
        qpdf_.replaceObject(pageSlot_.getObjGen(), dictionary);
    }
    // Fonts are complete only when the last text was drawn.
    QPDFObjectHandle fonts = page.getKey("/Resources").getKey("/Font");
    // Indirect fonts are deferred, as later pages may still add to them.
    if (fonts.isDictionary())
        for (auto& [name, font] : fonts.ditems())
            if (font.isIndirect()) objects_->defer(font);
    // The number is recorded and the builder released before the page is written.
    pageNumbers_.push_back(objects_->numberOf(page));
    page_.reset();
    objects_->write(page);
    for (QPDFObjectHandle& annotation : ownAnnotations) objects_->write(annotation);
}

std::vector<QPDFObjectHandle> OutputDocument::referToCarriedLinks(QPDFObjectHandle& dictionary)
{
    // The page's /Annots is written with its carried links at the end, when the pages
    // they point to are known; the page's own annotations go into it by number.
    std::vector<QPDFObjectHandle> own;
    std::vector<int> ownNumbers;
    QPDFObjectHandle annots = dictionary.getKey("/Annots");
    if (annots.isArray())
        for (QPDFObjectHandle annotation : annots.aitems()) {
            ownNumbers.push_back(objects_->numberOf(annotation));
            own.push_back(annotation);
        }
    if (!annotsSlot_.isInitialized()) {
        annotsSlot_ = qpdf_.makeIndirectObject(WrittenMarker());
        objects_->keep(annotsSlot_);
    }
    // Each page gets its own number for its /Annots array, which links_ writes at finish().
    const int array = writer_->reserve();
    objects_->standIn(annotsSlot_, array);
    dictionary.replaceKey("/Annots", annotsSlot_);
    links_.pageEnded(pageCount(), array, std::move(ownNumbers));
    return own;
}

void OutputDocument::setTransition(const std::string& name, int compatibility)
{
    std::string lower = LowerAscii(name);
    for (const TransitionStyle& style : kTransitions) {
        if (lower != style.option) continue;
        // A compatibility of 14 with "fade" (15) throws.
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

void OutputDocument::finish(const ViewerSettings& viewer, bool linearize, const CancelCheck& cancelled)
{
    if (page_) throw PdfLibError(kWrongScope, "The document was closed while a page is open");
    if (pageNumbers_.empty()) throw PdfLibError(kWrongScope, "The document has no pages");
    // A cancellation discards the unfinished file before throwing.
    auto step = [&] {
        if (cancelled && cancelled()) {
            if (file_) file_->discard();
            throw PdfLibError(kCloseCancelled, "Writing the PDF file was cancelled");
        }
    };
    step();
    // Finalisers run before deferred objects are written, so fonts are complete; clearing makes
    // them run once.
    for (auto& finaliser : finalisers_) finaliser();
    finalisers_.clear();
    step();
    objects_->writeDeferred();
    // Links are written with the page numbers so their targets resolve.
    links_.write(*writer_, pageNumbers_);
    step();

    std::string kids;
    // Pages 5 and 9 give "[ 5 0 R 9 0 R ]" with /Count 2.
    for (int number : pageNumbers_) kids += std::to_string(number) + " 0 R ";
    writer_->writeSyntax(pagesNumber_, "<< /Type /Pages /Kids [ " + kids + "] /Count " +
                                           std::to_string(pageNumbers_.size()) + " >>");

    QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
    for (const auto& [key, value] : info_)
        info.replaceKey("/" + key, QPDFObjectHandle::newUnicodeString(value));
    // /Producer is not among the settable keys and is always set here.
    info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString("Velmora PDF layer on qpdf " + QPDF::QPDFVersion()));
    std::string now = PdfDateNow();
    // Both dates share one timestamp.
    info.replaceKey("/CreationDate", QPDFObjectHandle::newString(now));
    info.replaceKey("/ModDate", QPDFObjectHandle::newString(now));
    info = qpdf_.makeIndirectObject(info);
    objects_->write(info);
    QPDFObjectHandle root = qpdf_.getRoot();
    // The first page is passed along for the open action.
    viewer.applyTo(qpdf_, firstPage_);
    if (!layers_.empty()) root.replaceKey("/OCProperties", layers_.properties());
    const int rootNumber = objects_->numberOf(root), infoNumber = objects_->numberOf(info);
    objects_->write(root);
    // Completes the cross-reference table naming root and information.
    writer_->finish(rootNumber, infoNumber);
    step();

    // A document built in memory has nothing to commit.
    if (!file_) return;
    AtomicOutputFile::Rewrite rewrite;
    if (linearize) {
        // The depth of references, used to size the stack for qpdf's walk.
        const unsigned long long levels = writer_->walkLevels();
        rewrite = [this, &step, levels](const std::string& finished, Pipeline& out) {
            // qpdf's walk of the objects recurses as deep as they refer to one another.
            RunWithStackForWalk(levels, "'" + file_->destination() + "'", [&] { linearizeInto(finished, out); });
            step();
        };
    }
    file_->commit(rewrite);
}

void OutputDocument::linearizeInto(const std::string& finished, Pipeline& out)
{
    QPDF written;
    // The master password lets qpdf reopen an encrypted first pass.
    written.processFile(finished.c_str(), security_.masterPasswordBytes().c_str());
    QPDFWriter writer(written);
    writer.setOutputPipeline(&out);
    // No recompression, decoding or object streams: streams are carried over as written.
    writer.setCompressStreams(false);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setObjectStreamMode(qpdf_o_disable);
    writer.forcePDFVersion(security_.compatibilityText());
    // The file keeps the encryption it was written with, so its permission bits stay
    // exactly those of the first pass.
    writer.setPreserveEncryption(true);
    writer.setLinearization(true);
    writer.write();
}

}  // namespace velmora::pdf
