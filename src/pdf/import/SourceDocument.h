// One source PDF file opened for page import or for queries.
//
// The file is read through a SourceFileInput: it is opened only while qpdf reads it and
// closed again afterwards, so thousands of open sources hold no file descriptor between
// calls. Opening reads the trailer and catalog only: the page count comes from the page
// tree's root when that is consistent, and a page is found through the counts of the
// nodes above it (the whole tree is walked only when those do not add up). Imported
// pages are written to the output as they are imported, so nothing of a source is
// needed once it is closed.
//
// qpdf keeps every object it has parsed (and parsing one object of an object stream
// parses all of them): importing the pages of a large file one by one would end up
// holding the file's whole object graph. So a source that qpdf read without repairs
// drops its parsed objects now and then between pages (see pageImported), and between
// the children of a page tree node as wide as a whole document's pages, and reads its
// cross-reference data again at the next use; the objects already copied keep their
// numbers in the outputs, which know them by object number.
#pragma once
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "pdf/document/ObjectWriter.h"
#include "pdf/import/PageTree.h"
#include "pdf/import/SourcePage.h"
#include "pdf/import/WidgetField.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace velmora::pdi {

class SourceFileInput;
class SourceCopies;
class NamedDestinations;

struct SourceOptions {
    // UTF-8, any text (blanks and braces included), tried as given and, for the older
    // encryption, in PDFDocEncoding; empty means none.
    std::string password;
    // Open for queries only: any readable file, encrypted or not, as long as the
    // password (or the empty one) opens it at all. Pages cannot be imported from it.
    bool infoMode = false;
    // Its pages go to many outputs in one pass (a split): see pagesPerRelease.
    bool manyOutputs = false;
    // The bytes of the sources opened before this one to import pages into the same
    // document: see releaseSpacing.
    unsigned long long bytesOpenedBefore = 0;
    // Asked while the file is read to open it; true stops the opening (kOpenCancelled).
    std::function<bool()> cancelled;
};

class SourceDocument {
public:
    // Opens and checks the file. Throws PdfLibError:
    //  pdf::kEncryptedNoOwnerRights  encrypted, and the password gives no owner rights
    //                     (outside information mode) or does not open it at all;
    //  kUnreadableSource  missing, unreadable, not a PDF, or damaged beyond recovery.
    // Unencrypted files and files whose owner password is empty open without one.
    SourceDocument(const std::string& path, const SourceOptions& options);
    ~SourceDocument();
    SourceDocument(const SourceDocument&) = delete;
    SourceDocument& operator=(const SourceDocument&) = delete;

    const std::string& path() const { return path_; }
    unsigned long long fileSize() const;
    bool infoMode() const { return infoMode_; }

    // The page count: the page tree root's /Count when it agrees with the root's
    // children and the file's size, else (and once a page had to be found by walking
    // the tree) the number of pages qpdf finds in the page tree, its loops cut. In
    // information mode, the pages the tools would write of it: the root's count only
    // when every page it claims is found through the counts.
    int pageCount() const;
    // Page n, counted from 1. Throws kNoSuchPage outside 1..pageCount().
    SourcePage page(int pageNumber) const;
    // The text of a document information entry ("/Title", ...) as UTF-8 (InfoTextUtf8);
    // "" when the entry is missing or not a text.
    std::string infoText(const std::string& key) const;
    // Whether the file is not encrypted, or the password opened it with owner rights:
    // what opening it for import needs (told in information mode too).
    bool ownerRights() const { return ownerRights_; }

    // The copies of this source's objects in the output `writer` writes; a new output
    // starts with none.
    SourceCopies& copiesFor(velmora::pdf::ObjectWriter& writer) const;

    // The file's named destinations, read at the first call and kept while it is open.
    // The parse may be let go while they are read: nothing of it may be held.
    const NamedDestinations& namedDestinations() const;

    // Runs `work` with the file held open, for operations that read many objects. The
    // parse may still be let go and read again inside (finding a page may read a wide
    // page tree node): what `work` reads it takes from page() and the like.
    template <typename Work>
    auto withFileOpen(Work&& work) const
    {
        KeepFileOpen hold(*input_);
        return work();
    }

    // Throws the first failure of a read of the file since it was opened (it changed, or
    // could not be read), which qpdf may have taken for damage and repaired.
    void throwIfReadFailed() const;

    // A page was imported (outside withFileOpen), listing the annotations of these
    // object numbers: after enough pages, once enough of the file was read to parse what
    // they need, or once their annotations made many objects, the objects parsed so far
    // are let go. Nothing that refers to them may be held across this call.
    void pageImported(const std::vector<int>& annotations = {}) const;
    // The form's defaults its fields inherit, read at the first call and kept while the
    // file is open: read again per page, a long form's list of fields would cost with
    // the square of its length.
    std::shared_ptr<const FormDefaults> formDefaults() const;
    // A page drew fields of the form: the parse is kept from then on. A form's pages
    // share its objects, which a parse read again after each release would read again
    // (measured: a filled form read 20 times its length for 8 times its pages).
    void keepParse() const { parseKept_ = true; }
    // The most pages imported between two releases of the parsed objects.
    int pagesPerRelease() const;
    // The most bytes read for parsing between two releases (besides the open's own).
    unsigned long long parsedBytesPerRelease() const;
    // The most annotations the pages imported between two releases list, each counted
    // once however many pages list it.
    unsigned long long annotationsPerRelease() const;
    // How often the file was read again after its parse was let go.
    int readingsAgain() const { return readingsAgain_; }

private:
    class TreeFile;
    class DestinationsFile;
    class KeepFileOpen {
    public:
        explicit KeepFileOpen(SourceFileInput& input);
        ~KeepFileOpen();

    private:
        SourceFileInput& input_;
    };

    void open(const std::string& password);
    // Throws kUnreadableSource when qpdf could not walk the page tree.
    void refuseUnwalkableTree() const;
    static int releaseSpacing(unsigned long long bytesOpenedBefore, unsigned long long fileSize);
    static std::vector<std::string> passwordForms(const std::string& password);
    // Opens with one password; false when it does not give the rights needed.
    bool openWith(const std::string& password);
    // The file read by qpdf with a password, as every opening reads it.
    std::unique_ptr<QPDF> parse(const std::string& password) const;

    // The parsed document, read again after its objects were let go.
    QPDF& parsed() const;
    // Whether the parse may be let go now, and whether it read enough since it was
    // read (or since the first page after that) to be let go.
    bool mayLetGo() const;
    bool parsedEnough() const;
    // Whether the pages imported since it was read list enough annotations to let it go.
    bool manyAnnotations() const;
    void letGo() const;
    // The bytes parsed between two releases of a source read by itself, before its
    // reading cost and its place in a merge are weighed.
    unsigned long long usualBytesPerRelease() const;
    // What reading the file again after a release costs, in parsed bytes.
    unsigned long long readingCost() const;
    // The pages parse at least this share of readingCost between two releases.
    unsigned long long readingCostsPerRelease() const;
    // ... and at least this many bytes, for what the last reading again cost, up to a
    // bound on the parse held.
    unsigned long long bytesForReading() const;
    unsigned long long objectEntries() const;
    // Every page, found by qpdf's walk of the whole tree. Throws when the tree may not
    // be walked (whyUnwalkable).
    const std::vector<QPDFObjectHandle>& pages() const;
    // Why qpdf's walk may not be given the tree: too deep for its recursion, or listing
    // more pages than the file can hold; "" when it may.
    std::string whyUnwalkable(QPDF& file) const;
    // Whether qpdf's walk may be given the tree (whyUnwalkable).
    bool walkable() const;
    int countFromPageTreeRoot() const;
    // In information mode, for a tree whose root's count `claimed` the children confirm
    // but whose page `unfound` (from 0) the counts do not find: the pages the tools write
    // of it. They find the pages before it through the counts, then walk the tree.
    int pagesTheToolsWrite(long long claimed, long long unfound) const;
    // In information mode: the page count and the information entries read from the
    // objects that hold them without qpdf's objects (TokenFacts); nothing when that
    // reading leaves them to qpdf.
    std::optional<int> readFactsByTokens() const;

    std::string path_;
    bool infoMode_;
    bool manyOutputs_;
    // How many times the usual pages and bytes the parse takes between two releases.
    int releaseSpacing_ = 1;
    // The password (as given or in PDFDocEncoding) that opened the file.
    std::string password_;
    std::shared_ptr<SourceFileInput> input_;
    // Asked while the file is read to open it (SourceOptions::cancelled), then no more.
    std::function<bool()> askWhileOpening_;

    mutable std::unique_ptr<QPDF> qpdf_;
    mutable int pageCount_ = 0;
    mutable bool walked_ = false;
    // Why qpdf may not walk the whole tree ("" when it may): known once a page needed
    // the walk.
    mutable std::optional<std::string> unwalkable_;
    bool objectStreams_ = false;  // some of its objects may lie in object streams
    // The objects its cross-reference data lists: counted when first needed, as counting
    // them copies qpdf's whole table (a tenth of reading the facts of a long file).
    mutable std::optional<unsigned long long> objectEntries_;
    // Whether the password opened an encrypted file with owner rights (or it is not
    // encrypted): known at the open.
    bool ownerRights_ = true;
    mutable CountedPageTree tree_;
    // The information entries read with the page count in information mode: each
    // string entry's text, nothing for an entry read through qpdf.
    mutable std::optional<std::map<std::string, std::optional<std::string>>> infoTexts_;
    mutable std::shared_ptr<const FormDefaults> formDefaults_;
    mutable bool parseKept_ = false;
    mutable int importsSinceOpen_ = 0;
    // The annotations the pages imported since the parse was read list, by object number.
    mutable std::unordered_set<int> annotationsSinceOpen_;
    mutable int readingsAgain_ = 0;
    // The source's bytes read for parsing when the parse was last read, or when the
    // first page after that was imported; and the bytes reading the parse took.
    mutable unsigned long long countedFrom_ = 0;
    mutable unsigned long long openCost_ = 0;
    // The source's bytes read for parsing when the parse was last read again, and what
    // that reading cost with the first page imported after it (0 before any).
    mutable unsigned long long parsedAt_ = 0;
    mutable unsigned long long readingAgainCost_ = 0;
    mutable std::unique_ptr<SourceCopies> copies_;
    mutable std::unique_ptr<NamedDestinations> namedDestinations_;
    mutable unsigned long long copiesSerial_ = 0;
};

}  // namespace velmora::pdi
