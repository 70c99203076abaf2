// One source PDF file opened for page import or for queries.
//
// The file is read through a SourceFileInput: it is opened only while qpdf reads it and
// closed again afterwards, so thousands of open sources hold no file descriptor between
// calls. Opening reads the trailer and catalog only: the page count comes from the page
// tree's root when that is consistent, and the page tree is walked only when pages are
// imported. Imported pages are written to the output as they are imported, so nothing
// of a source is needed once it is closed.
#pragma once
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "pdf/document/ObjectWriter.h"

#include <memory>
#include <string>
#include <vector>

namespace velmora::pdi {

class SourceFileInput;
class SourceCopies;

struct SourceOptions {
    // UTF-8, any text (blanks and braces included), tried as given and, for the older
    // encryption, in PDFDocEncoding; empty means none.
    std::string password;
    // Open for queries only: any readable file, encrypted or not, as long as the
    // password (or the empty one) opens it at all. Pages cannot be imported from it.
    bool infoMode = false;
};

class SourceDocument {
public:
    // Opens and checks the file. Throws PdfLibError:
    //  kNoOwnerRights     encrypted, and the password gives no owner rights (outside
    //                     information mode) or does not open it at all;
    //  kUnreadableSource  missing, unreadable, not a PDF, or damaged beyond recovery.
    // Unencrypted files and files whose owner password is empty open without one.
    SourceDocument(const std::string& path, const SourceOptions& options);
    ~SourceDocument();
    SourceDocument(const SourceDocument&) = delete;
    SourceDocument& operator=(const SourceDocument&) = delete;

    const std::string& path() const { return path_; }
    bool infoMode() const { return infoMode_; }

    // The page count: the page tree root's /Count when it agrees with the root's
    // children and the file's size, else (and once pages were imported) the number of
    // pages qpdf finds in the page tree.
    int pageCount() const;
    // Page n, counted from 1. Throws kNoSuchPage outside 1..pageCount().
    QPDFPageObjectHelper page(int pageNumber) const;
    // The text of a document information entry ("/Title", ...) as UTF-8, decoded from
    // PDFDocEncoding or UTF-16BE; "" when the entry is missing or not a text.
    std::string infoText(const std::string& key) const;

    // The copies of this source's objects in the output `writer` writes; a new output
    // starts with none.
    SourceCopies& copiesFor(velmora::pdf::ObjectWriter& writer) const;

    // Runs `work` with the file held open, for operations that read many objects.
    template <typename Work>
    auto withFileOpen(Work&& work) const
    {
        KeepFileOpen hold(*input_);
        return work(*qpdf_);
    }

private:
    class KeepFileOpen {
    public:
        explicit KeepFileOpen(SourceFileInput& input);
        ~KeepFileOpen();

    private:
        SourceFileInput& input_;
    };

    void open(const std::string& password);
    static std::vector<std::string> passwordForms(const std::string& password);
    // Opens with one password; false when it does not give the rights needed.
    bool openWith(const std::string& password);

    std::string path_;
    bool infoMode_;
    std::shared_ptr<SourceFileInput> input_;
    // The pages, walked at the first import.
    const std::vector<QPDFObjectHandle>& pages() const;
    int countFromPageTreeRoot() const;

    std::unique_ptr<QPDF> qpdf_;
    mutable int pageCount_ = 0;
    mutable bool walked_ = false;
    mutable std::unique_ptr<SourceCopies> copies_;
    mutable unsigned long long copiesSerial_ = 0;
};

}  // namespace velmora::pdi
