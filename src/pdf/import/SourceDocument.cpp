#include "pdf/import/SourceDocument.h"

#include "pdf/import/ImportErrors.h"
#include "pdf/import/SourceCopies.h"
#include "pdf/import/SourceFileInput.h"
#include "pdf/pdf.h"

#include <qpdf/QPDFExc.hh>
#include <qpdf/QUtil.hh>

namespace velmora::pdi {

namespace {

std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

[[noreturn]] void throwUnreadable(const std::string& path, const std::string& reason)
{
    throw PdfLibError(kUnreadableSource, "Cannot read the PDF file " + quoted(path) + ": " + reason);
}

}  // namespace

SourceDocument::KeepFileOpen::KeepFileOpen(SourceFileInput& input) : input_(input)
{
    input_.holdOpen();
}

SourceDocument::KeepFileOpen::~KeepFileOpen()
{
    input_.release();
}

SourceDocument::SourceDocument(const std::string& path, const SourceOptions& options)
    : path_(path), infoMode_(options.infoMode)
{
    open(options.password);
}

SourceDocument::~SourceDocument() = default;

void SourceDocument::open(const std::string& password)
{
    try {
        for (const std::string& candidate : passwordForms(password)) {
            if (openWith(candidate)) {
                KeepFileOpen hold(*input_);
                pageCount_ = countFromPageTreeRoot();
                return;
            }
        }
    } catch (const SourceFileError& e) {
        throwUnreadable(path_, e.reason());
    } catch (const QPDFExc& e) {
        throwUnreadable(path_, "not a PDF file, or damaged beyond repair (" +
                                   (e.getMessageDetail().empty() ? std::string(e.what()) : e.getMessageDetail()) + ")");
    } catch (const std::exception& e) {
        throwUnreadable(path_, e.what());
    }
    throw PdfLibError(kNoOwnerRights, "The PDF file " + quoted(path_) +
                                          " is encrypted and the password given does not open it" +
                                          (infoMode_ ? "" : " with owner rights"));
}

std::vector<std::string> SourceDocument::passwordForms(const std::string& password)
{
    // Passwords of the older encryption (RC4, AES-128) are bytes in PDFDocEncoding, as
    // the program that encrypted the file had them; ours arrive as UTF-8. Both forms are
    // tried, the newer encryption taking UTF-8 itself.
    std::vector<std::string> forms{password};
    std::string pdfDoc;
    if (QUtil::utf8_to_pdf_doc(password, pdfDoc) && pdfDoc != password)
        forms.push_back(pdfDoc);
    return forms;
}

bool SourceDocument::openWith(const std::string& password)
{
    input_ = std::make_shared<SourceFileInput>(path_);
    qpdf_ = std::make_unique<QPDF>();
    // Damaged files are repaired where qpdf can; its warnings are not ours to print.
    qpdf_->setSuppressWarnings(true);
    KeepFileOpen hold(*input_);
    try {
        qpdf_->processInputSource(input_, password.c_str());
    } catch (const QPDFExc& e) {
        if (e.getErrorCode() == qpdf_e_password)
            return false;
        throw;
    }
    // A file with only an owner password opens with the empty user password, which
    // gives user rights only: importing pages needs the owner password itself.
    return !qpdf_->isEncrypted() || infoMode_ || qpdf_->ownerPasswordMatched();
}

int SourceDocument::countFromPageTreeRoot() const
{
    // A count that its root's children confirm (their counts, one per leaf) and that
    // the file is large enough to hold is taken as it is; anything else is counted by
    // walking the tree, which qpdf guards against loops and repairs.
    constexpr long long kLeastBytesPerPage = 16;
    QPDFObjectHandle root = qpdf_->getRoot().getKey("/Pages");
    QPDFObjectHandle count = root.getKey("/Count");
    QPDFObjectHandle kids = root.getKey("/Kids");
    if (root.isDictionary() && count.isInteger() && kids.isArray()) {
        const long long claimed = count.getIntValue();
        long long sum = 0;
        bool consistent = claimed >= 0 && claimed * kLeastBytesPerPage <= input_->fileSize();
        for (int i = 0; consistent && i < kids.getArrayNItems(); ++i) {
            QPDFObjectHandle kid = kids.getArrayItem(i);
            if (kid.isDictionaryOfType("/Pages") && kid.getKey("/Count").isInteger())
                sum += kid.getKey("/Count").getIntValue();
            else if (kid.isDictionaryOfType("/Page"))
                sum += 1;
            else
                consistent = false;
            consistent = consistent && sum <= claimed;
        }
        if (consistent && sum == claimed) return static_cast<int>(claimed);
    }
    return static_cast<int>(pages().size());
}

const std::vector<QPDFObjectHandle>& SourceDocument::pages() const
{
    const std::vector<QPDFObjectHandle>& all = qpdf_->getAllPages();
    if (!walked_) {
        walked_ = true;
        pageCount_ = static_cast<int>(all.size());
    }
    return all;
}

int SourceDocument::pageCount() const
{
    return pageCount_;
}

QPDFPageObjectHelper SourceDocument::page(int pageNumber) const
{
    const int count = static_cast<int>(pages().size());
    if (pageNumber < 1 || pageNumber > count)
        throw PdfLibError(kNoSuchPage, "The PDF file " + quoted(path_) + " has no page " + std::to_string(pageNumber) +
                                           " (it has " + std::to_string(count) + ")");
    return QPDFPageObjectHelper(pages()[static_cast<size_t>(pageNumber - 1)]);
}

SourceCopies& SourceDocument::copiesFor(velmora::pdf::ObjectWriter& writer) const
{
    if (!copies_ || copiesSerial_ != writer.serial()) {
        copies_ = std::make_unique<SourceCopies>(writer);
        copiesSerial_ = writer.serial();
    }
    return *copies_;
}

std::string SourceDocument::infoText(const std::string& key) const
{
    try {
        QPDFObjectHandle info = qpdf_->getTrailer().getKey("/Info");
        if (!info.isDictionary())
            return "";
        QPDFObjectHandle value = info.getKey(key);
        return value.isString() ? value.getUTF8Value() : "";
    } catch (const std::exception& e) {
        throwUnreadable(path_, e.what());
    }
}

}  // namespace velmora::pdi
