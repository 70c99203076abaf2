#include "pdf/import/SourceDocument.h"

#include "pdf/import/ImportErrors.h"
#include "pdf/import/InfoText.h"
#include "pdf/import/NamedDestinations.h"
#include "pdf/import/PageTree.h"
#include "pdf/import/ReleaseHook.h"
#include "pdf/import/SourceCopies.h"
#include "pdf/import/SourceFileInput.h"
#include "pdf/import/TokenFacts.h"
#include "pdf/pdf.h"

#include <qpdf/QPDFExc.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>

namespace velmora::pdi {

namespace {

// Letting go of the parsed objects costs reading the cross-reference data again and the
// objects the next page shares with the previous ones (the object streams they lie in): read
// again about this many times over a pass through a large source (the pass's last release
// is followed by no reading), and never more often than every kLeastPagesPerRelease pages...
constexpr int kReleasesPerPass = 16;
constexpr int kLeastPagesPerRelease = 32;
// A source whose pages go to many outputs: see pagesPerRelease.
constexpr int kManyOutputsReleasesPerPass = 4;
// ... unless the pages need many more objects than most: an index whose pages hold
// hundreds of links, each an object, parses whole object streams of them, and a file
// without object streams may give every page fonts of its own. Objects parsed take
// memory in proportion to the bytes read for them, so the parse is also let go once
// the bytes read since the open pass a share of what the open itself read (the
// cross-reference data, read again at the next use), and at least this many: a sixth
// with object streams, whose data is inflated again at each reading, a forty-eighth
// for a plain cross-reference table, whose lines are only read again.
constexpr unsigned long long kOpenCostsPerRelease = 6;
constexpr unsigned long long kPlainTableCostsPerRelease = 48;
constexpr unsigned long long kLeastParsedBytesPerRelease = 24 * 1024;
// Less with object streams: compressed, they are small for what they hold (in the big
// manuals 8 KB of them parse into about a megabyte of objects).
constexpr unsigned long long kLeastObjectStreamBytesPerRelease = 8 * 1024;

// Reading the file again builds qpdf's table of its objects: at least as costly per
// object as parsing this many bytes (a compressed cross-reference stream takes fewer).
constexpr unsigned long long kReadingBytesPerObject = 20;
// The parse is let go once the pages parsed at least this share of what reading it
// again costs: then reading again costs at most this many times the pages' own parse,
// however long the file...
constexpr unsigned long long kReadingCostsPerRelease = 8;
// ... a smaller share with object streams, whose compressed bytes parse into several
// times the objects of a plain file's: at an eighth, the index of a 1,600-page manual
// (hundreds of links a page, each an object) held 80 MB of parsed objects between two
// releases, four times what a merge of it took otherwise, for a tenth less time. A
// sixteenth keeps that manual's merge at 85 MB (a thirty-second: 69 MB) at no cost in
// time, where a thirty-second doubled the time of a 30,000-page file's merge.
constexpr unsigned long long kObjectStreamReadingCostsPerRelease = 16;
// Those shares bound the parse held where pages need many objects, but where they need
// few they let a long file be read again after every few pages: a 3,750-page file with
// a few links a page was read 750 times over its merge, 80 times its bytes, in three
// times pdfunite's time. So the pages also parse at least twice what the last reading
// again cost, counted with the first page after it (which reads again the object
// streams and tree nodes it shares with the pages before), as long as that keeps the
// parse held between two releases within these many bytes: a megabyte of a plain
// file's objects (the 3,750 pages' merge took 1.8 s, was 5.6 s, for 2 MB more; a
// 30,000-page file's 14 s, was 17 s, for 9 MB more), a sixteenth of that compressed
// (with object streams the 3,750 pages took 2.1 s, was 16 s).
constexpr unsigned long long kParsesPerReading = 2;
constexpr unsigned long long kMostParsedBytesForReading = 1024 * 1024;
constexpr unsigned long long kMostObjectStreamBytesForReading = 64 * 1024;

// An annotation parses into many of qpdf's objects (its dictionary, its rectangle, its
// border, its action), far more memory than its few compressed bytes in an object stream
// suggest: the index of a 1,600-page manual, hundreds of links a page, held 60 MB of them
// between two releases made by pages or bytes read, twice what the rest of its merge
// held. So the parse is also let go once the pages imported since it was read list one
// annotation for every kObjectsPerReleasedAnnotation objects that reading it again lists,
// and at least kLeastAnnotationsPerRelease. Measured on that manual (126,000 objects,
// 58,000 links): a release every 4,000 annotations took its merge from 84 to 72 MB, every
// 2,000 to 62 MB for a tenth more time; every 1,000 took 3 MB less for a fifth more.
// Each is counted once however many pages list it: annotations every page lists again
// parse only once, and counted per page they let a 30,000-page file listing the same 38
// on every page go every 27 pages, reading it again 2,000 times (220 s, for 18).
constexpr unsigned long long kObjectsPerReleasedAnnotation = 64;
constexpr unsigned long long kLeastAnnotationsPerRelease = 1000;

// A source late in a merge of many files is let go up to this many times less often (see
// releaseSpacing): eight keeps a merge of the largest files within its memory's goal.
constexpr unsigned long long kMostReleaseSpacing = 8;

// The deepest page tree handed to qpdf's walk of the whole tree, which recurses once per
// level on the caller's stack (a few hundred bytes each): far beyond any sound tree (a
// tree of 2^31 pages with two children per node is 31 deep), far within a thread's stack.
constexpr int kDeepestWalkedTree = 1000;

// Whether the file's cross-reference data is a stream, the form that can place objects
// in object streams (the trailer qpdf gives is that stream's dictionary), or a table
// that points to such a stream as well.
bool HasCrossReferenceStream(QPDF& file)
{
    QPDFObjectHandle trailer = file.getTrailer();
    return trailer.getKey("/Type").isNameAndEquals("/XRef") || trailer.hasKey("/XRefStm");
}

// The number of objects the cross-reference data lists, as qpdf read it.
unsigned long long ObjectEntries(QPDF& file)
{
    return file.getXRefTable().size();
}

std::string QuotedPath(const std::string& path)
{
    return "'" + path + "'";
}

[[noreturn]] void throwUnreadable(const std::string& path, const std::string& reason)
{
    throw PdfLibError(kUnreadableSource, "Cannot read the PDF file " + QuotedPath(path) + ": " + reason);
}

// A read of the file failed, or was stopped by the opening's cancel question.
[[noreturn]] void throwReadFailure(const std::string& path, const SourceFileError& e)
{
    if (dynamic_cast<const SourceReadingCancelled*>(&e))
        throw PdfLibError(pdf::kOpenCancelled, "Opening the PDF file " + QuotedPath(path) + " was cancelled");
    throwUnreadable(path, e.reason());
}

// The file's own failure, when a read failed (qpdf may report it as damage).
void RethrowFileFailure(const std::string& path, const SourceFileInput* input)
{
    try {
        if (input) input->throwIfFailed();
    } catch (const SourceFileError& e) {
        throwReadFailure(path, e);
    }
}

}  // namespace

// The source's parse as the page tree reads it: let go between two children of a wide
// node once they took as much as a release allows.
class SourceDocument::TreeFile : public PageTreeFile {
public:
    explicit TreeFile(const SourceDocument& source) : source_(source) {}
    QPDF& file() override { return source_.parsed(); }
    bool childRead() override
    {
        if (!source_.mayLetGo() || !source_.parsedEnough()) return false;
        source_.letGo();
        return true;
    }
    // A wide node's own list of children, read again after each release, would count
    // as the next child's bytes and let go after every child.
    void nodeReadAgain() override
    {
        source_.openCost_ += source_.input_->parsedBytes() - source_.countedFrom_;
        source_.countedFrom_ = source_.input_->parsedBytes();
    }

private:
    const SourceDocument& source_;
};

// The source's parse as its named destinations are read: let go between two of their
// objects once they took as much as a release allows, as between pages.
class SourceDocument::DestinationsFile : public NamedDestinations::File {
public:
    explicit DestinationsFile(const SourceDocument& source) : source_(source) {}
    QPDF& file() override { return source_.parsed(); }
    std::shared_ptr<InputSource> input() override { return source_.input_; }
    void objectRead() override
    {
        if (!source_.mayLetGo() || !source_.parsedEnough()) return;
        source_.letGo();
        RunReleaseHook();
    }

private:
    const SourceDocument& source_;
};

SourceDocument::KeepFileOpen::KeepFileOpen(SourceFileInput& input) : input_(input)
{
    input_.holdOpen();
}

SourceDocument::KeepFileOpen::~KeepFileOpen()
{
    input_.release();
}

SourceDocument::SourceDocument(const std::string& path, const SourceOptions& options)
    : path_(path), infoMode_(options.infoMode), manyOutputs_(options.manyOutputs), askWhileOpening_(options.cancelled)
{
    open(options.password);
    if (!manyOutputs_) releaseSpacing_ = releaseSpacing(options.bytesOpenedBefore, fileSize());
    refuseUnwalkableTree();
    // Pages are imported whole or not at all: their reads are not stopped halfway.
    askWhileOpening_ = nullptr;
    input_->askWhileReading(nullptr);
}

void SourceDocument::refuseUnwalkableTree() const
{
    // A tree too deep to walk is found now, while the file is opened, so that it is
    // refused as a whole and not page after page: the way down to the first page tells
    // (a tree deep only further on fails those pages).
    if (infoMode_ || walked_ || pageCount_ <= 0) return;
    try {
        TreeFile file(*this);
        if (!tree_.page(file, 0)) pages();
        input_->throwIfFailed();
    } catch (const SourceFileError& e) {
        throwReadFailure(path_, e);
    } catch (const PdfLibError&) {
        throw;
    } catch (const std::exception& e) {
        RethrowFileFailure(path_, input_.get());
        throwUnreadable(path_, e.what());
    }
}

int SourceDocument::releaseSpacing(unsigned long long bytesOpenedBefore, unsigned long long fileSize)
{
    // A merge of many files holds what it copied of each and may take memory in
    // proportion to all of them, while reading a parse again after each release was
    // most of the time of a merge of hundreds of files. So a source that comes after
    // others lets go of its parse as many times less often as they are larger than it:
    // the first file of a merge, and a file merged alone, keep the usual cadence.
    return static_cast<int>(std::min<unsigned long long>(kMostReleaseSpacing,
                                                         1 + bytesOpenedBefore / std::max(fileSize, 1ULL)));
}

unsigned long long SourceDocument::fileSize() const
{
    return static_cast<unsigned long long>(input_->fileSize());
}

SourceDocument::~SourceDocument() = default;

void SourceDocument::open(const std::string& password)
{
    try {
        for (const std::string& candidate : passwordForms(password)) {
            if (openWith(candidate)) {
                input_->throwIfFailed();
                KeepFileOpen hold(*input_);
                openCost_ = input_->parsedBytes();
                countedFrom_ = openCost_;
                objectStreams_ = HasCrossReferenceStream(*qpdf_);
                ownerRights_ = !qpdf_->isEncrypted() || qpdf_->ownerPasswordMatched();
                password_ = candidate;
                pageCount_ = countFromPageTreeRoot();
                input_->throwIfFailed();
                return;
            }
        }
    } catch (const SourceFileError& e) {
        throwReadFailure(path_, e);
    } catch (const QPDFExc& e) {
        RethrowFileFailure(path_, input_.get());
        throwUnreadable(path_, "not a PDF file, or damaged beyond repair (" +
                                   (e.getMessageDetail().empty() ? std::string(e.what()) : e.getMessageDetail()) + ")");
    } catch (const std::exception& e) {
        RethrowFileFailure(path_, input_.get());
        throwUnreadable(path_, e.what());
    }
    throw PdfLibError(pdf::kEncryptedNoOwnerRights, "The PDF file " + QuotedPath(path_) +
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

std::unique_ptr<QPDF> SourceDocument::parse(const std::string& password) const
{
    auto file = std::make_unique<QPDF>();
    // Damaged files are repaired where qpdf can; its warnings are not ours to print.
    file->setSuppressWarnings(true);
    file->processInputSource(input_, password.c_str());
    return file;
}

bool SourceDocument::openWith(const std::string& password)
{
    input_ = std::make_shared<SourceFileInput>(path_);
    input_->askWhileReading(askWhileOpening_);
    KeepFileOpen hold(*input_);
    try {
        qpdf_ = parse(password);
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
    // A count the root's children confirm is taken as it is; anything else is counted
    // by walking the tree, its loops cut, which qpdf repairs.
    if (infoMode_)
        if (std::optional<int> count = readFactsByTokens()) return *count;
    TreeFile file(*this);
    const std::optional<long long> count =
        tree_.count(file, input_->fileSize(), [this] { return static_cast<long long>(objectEntries()); });
    if (!count) return static_cast<int>(pages().size());
    // The file lists show what the tools would write of the file: a node further down
    // that lies, or a loop, is found out by the tools on the way to its pages.
    if (infoMode_)
        if (const std::optional<long long> unfound = tree_.firstUnfound(file, *count))
            return pagesTheToolsWrite(*count, *unfound);
    return static_cast<int>(*count);
}

int SourceDocument::pagesTheToolsWrite(long long claimed, long long unfound) const
{
    // A tree qpdf may not walk fails every page from the first the counts do not find;
    // when that is the first page, the tools refuse the file, and so does this.
    if (unfound > 0 && !walkable()) return static_cast<int>(unfound);
    const long long walked = static_cast<long long>(pages().size());
    // They ask for as many pages as the root claims, whichever way each is found.
    return static_cast<int>(std::max(unfound, std::min(claimed, walked)));
}

std::optional<int> SourceDocument::readFactsByTokens() const
{
    // Anything the token reading leaves to qpdf is read as before, through qpdf's
    // objects, with the same rules: so are the facts of a count it cannot confirm.
    try {
        TokenFacts facts(*qpdf_, input_);
        objectEntries_ = facts.objectEntries();
        CountedPageTree tree;
        const std::optional<long long> count =
            tree.count(facts, input_->fileSize(), [&] { return static_cast<long long>(facts.objectEntries()); });
        // A tree the counts do not find every page of is counted as the tools write it,
        // through qpdf's objects.
        if (!count || tree.firstUnfound(facts, *count)) return std::nullopt;
        try {
            infoTexts_ = facts.infoTexts();
        } catch (const UnusualObject&) {
            // Each text is then read through qpdf when it is asked for.
        }
        return static_cast<int>(*count);
    } catch (const UnusualObject&) {
        return std::nullopt;
    }
}

QPDF& SourceDocument::parsed() const
{
    if (qpdf_) return *qpdf_;
    // Read again as it was read at the first open: the same file, the same password.
    KeepFileOpen hold(*input_);
    const unsigned long long before = input_->parsedBytes();
    auto again = parse(password_);
    ++readingsAgain_;
    // The objects already copied are known by their numbers in this file.
    if (input_->changedSinceFirstOpen()) throw SourceChangedError(path_);
    input_->throwIfFailed();
    qpdf_ = std::move(again);
    openCost_ = input_->parsedBytes() - before;
    countedFrom_ = input_->parsedBytes();
    parsedAt_ = countedFrom_;
    return *qpdf_;
}

bool SourceDocument::mayLetGo() const
{
    // A walked tree is held by qpdf's list of pages, and a file qpdf repaired might be
    // repaired differently when read again: those keep their objects, as does a form
    // whose fields were drawn (keepParse).
    return qpdf_ && !walked_ && !parseKept_ && !qpdf_->anyWarnings();
}

std::shared_ptr<const FormDefaults> SourceDocument::formDefaults() const
{
    if (!formDefaults_) formDefaults_ = std::make_shared<const FormDefaults>(ReadFormDefaults(*qpdf_));
    return formDefaults_;
}

bool SourceDocument::parsedEnough() const
{
    const unsigned long long parsed = input_->parsedBytes() - countedFrom_;
    // Below the least a release asks for, whatever the file's objects are: they are
    // counted only when needed (counting copies qpdf's whole table, a fifth of reading
    // the facts of a large manual).
    if (!manyOutputs_ && (parsed < releaseSpacing_ * usualBytesPerRelease() ||
                          parsed < openCost_ / readingCostsPerRelease() || parsed < bytesForReading()))
        return false;
    return parsed >= parsedBytesPerRelease();
}

void SourceDocument::letGo() const
{
    importsSinceOpen_ = 0;
    annotationsSinceOpen_.clear();
    qpdf_.reset();
}

void SourceDocument::pageImported(const std::vector<int>& annotations) const
{
    if (!mayLetGo()) return;
    // The first page after an open reads again what the pages before it shared (the
    // page tree nodes above it, the object streams it shares with them): the bytes
    // are counted from there, or the shared objects alone would bring the next release.
    if (++importsSinceOpen_ == 1) {
        countedFrom_ = input_->parsedBytes();
        if (readingsAgain_ > 0) readingAgainCost_ = openCost_ + (countedFrom_ - parsedAt_);
    }
    annotationsSinceOpen_.insert(annotations.begin(), annotations.end());
    if (importsSinceOpen_ < pagesPerRelease() && !parsedEnough() && !manyAnnotations()) return;
    letGo();
    // The program's allocator may take the emptied pages back now (PDF_set_release_hook).
    RunReleaseHook();
}

int SourceDocument::pagesPerRelease() const
{
    // A source whose pages go to many outputs in one pass (a split) is let go far less
    // often: reading its cross-reference data again at every usual release, and the
    // objects its pages share after it, took a quarter of such a pass. qpdf's own split
    // holds the whole parse to the end; a quarter of it keeps this program, with its
    // larger libraries, within that peak.
    if (manyOutputs_) return std::max(kLeastPagesPerRelease, pageCount_ / kManyOutputsReleasesPerPass);
    return releaseSpacing_ * std::max(kLeastPagesPerRelease, pageCount_ / (kReleasesPerPass + 1));
}

unsigned long long SourceDocument::parsedBytesPerRelease() const
{
    // As often by the bytes read: a pass that parses every object once reads about one
    // and a half times the file's bytes (the parser reads ahead and steps back). So a
    // count at the open that reads every page of a flat tree is let go as well.
    if (manyOutputs_)
        return std::max<unsigned long long>(kLeastParsedBytesPerRelease,
                                            3 * input_->fileSize() / 2 / kManyOutputsReleasesPerPass);
    const unsigned long long usual = usualBytesPerRelease();
    // Never before the pages parsed a share of what reading the file again costs: else
    // a long file, whose cross-reference data alone is larger than a release's share,
    // would be read again every few pages, and a pass through it would cost with the
    // square of its length.
    return std::max({releaseSpacing_ * usual, readingCost() / readingCostsPerRelease(), bytesForReading()});
}

unsigned long long SourceDocument::bytesForReading() const
{
    return std::min(kParsesPerReading * std::max(openCost_, readingAgainCost_),
                    objectStreams_ ? kMostObjectStreamBytesForReading : kMostParsedBytesForReading);
}

bool SourceDocument::manyAnnotations() const
{
    // A source of many outputs keeps its parse for a quarter of a pass, within the peak
    // of qpdf's own split, which holds all of it (pagesPerRelease).
    if (manyOutputs_) return false;
    // The file's objects are counted only once the annotations could be many.
    const unsigned long long annotations = annotationsSinceOpen_.size();
    return annotations >= releaseSpacing_ * kLeastAnnotationsPerRelease && annotations >= annotationsPerRelease();
}

unsigned long long SourceDocument::annotationsPerRelease() const
{
    return releaseSpacing_ *
           std::max(kLeastAnnotationsPerRelease, objectEntries() / kObjectsPerReleasedAnnotation);
}

unsigned long long SourceDocument::readingCostsPerRelease() const
{
    return objectStreams_ ? kObjectStreamReadingCostsPerRelease : kReadingCostsPerRelease;
}

unsigned long long SourceDocument::usualBytesPerRelease() const
{
    return objectStreams_ ? std::max(kLeastObjectStreamBytesPerRelease, openCost_ / kOpenCostsPerRelease)
                          : std::max(kLeastParsedBytesPerRelease, openCost_ / kPlainTableCostsPerRelease);
}

unsigned long long SourceDocument::readingCost() const
{
    // The bytes the last reading parsed, but at least what the table of its objects
    // costs to build.
    return std::max(openCost_, kReadingBytesPerObject * objectEntries());
}

unsigned long long SourceDocument::objectEntries() const
{
    if (!objectEntries_) objectEntries_ = ObjectEntries(parsed());
    return *objectEntries_;
}

bool SourceDocument::walkable() const
{
    if (!walked_ && !unwalkable_) unwalkable_ = whyUnwalkable(parsed());
    return unwalkable_->empty();
}

const std::vector<QPDFObjectHandle>& SourceDocument::pages() const
{
    if (!walkable()) throw std::runtime_error(*unwalkable_);
    QPDF& file = parsed();
    // qpdf's walk ends with an error at the first node it meets again: every page after
    // it would be lost. The parse is kept once walked, and the cut with it.
    if (!walked_) CutPageTreeLoops(file);
    const std::vector<QPDFObjectHandle>& all = file.getAllPages();
    if (!walked_) {
        walked_ = true;
        pageCount_ = static_cast<int>(all.size());
    }
    return all;
}

std::string SourceDocument::whyUnwalkable(QPDF& file) const
{
    if (!PageTreeDepth(file, kDeepestWalkedTree))
        return "its page tree is nested more than " + std::to_string(kDeepestWalkedTree) + " levels deep";
    // qpdf's walk makes an object of every page the tree lists, and a copy of a page
    // listed twice: a tree that lists one page 200,000 times in a file of a megabyte
    // would cost hundreds of megabytes. Such a file is refused, as other readers do.
    const long long most = MostPagesHeld(input_->fileSize(), static_cast<long long>(objectEntries()));
    if (ListedPages(file, most) > most)
        return "its page tree lists more pages than a file of " + std::to_string(input_->fileSize()) +
               " bytes can hold";
    return "";
}

void SourceDocument::throwIfReadFailed() const
{
    input_->throwIfFailed();
}

int SourceDocument::pageCount() const
{
    return pageCount_;
}

SourcePage SourceDocument::page(int pageNumber) const
{
    if (!walked_ && pageNumber >= 1 && pageNumber <= pageCount_) {
        TreeFile file(*this);
        if (auto found = tree_.page(file, pageNumber - 1))
            return SourcePage{QPDFPageObjectHelper(found->page), found->inheritsNothing};
    }
    const int count = static_cast<int>(pages().size());
    if (pageNumber < 1 || pageNumber > count)
        throw PdfLibError(kNoSuchPage, "The PDF file " + QuotedPath(path_) + " has no page " + std::to_string(pageNumber) +
                                           " (it has " + std::to_string(count) + ")");
    return SourcePage{QPDFPageObjectHelper(pages()[static_cast<size_t>(pageNumber - 1)])};
}

const NamedDestinations& SourceDocument::namedDestinations() const
{
    if (!namedDestinations_) {
        DestinationsFile file(*this);
        const unsigned long long before = input_->parsedBytes();
        namedDestinations_ = std::make_unique<NamedDestinations>(file);
        // Read by tokens they hold nothing of the parse: what they read does not bring
        // its release nearer (which would read it all again).
        if (namedDestinations_->readByTokens())
            countedFrom_ = std::min(countedFrom_ + (input_->parsedBytes() - before), input_->parsedBytes());
    }
    return *namedDestinations_;
}

SourceCopies& SourceDocument::copiesFor(velmora::pdf::ObjectWriter& writer) const
{
    if (!copies_ || copiesSerial_ != writer.serial()) {
        copies_ = std::make_unique<SourceCopies>(writer, *input_);
        copiesSerial_ = writer.serial();
    }
    return *copies_;
}

std::string SourceDocument::infoText(const std::string& key) const
{
    if (infoTexts_) {
        auto text = infoTexts_->find(key);
        if (text == infoTexts_->end()) return "";
        if (text->second) return *text->second;
    }
    try {
        QPDFObjectHandle info = parsed().getTrailer().getKey("/Info");
        if (!info.isDictionary())
            return "";
        QPDFObjectHandle value = info.getKey(key);
        return value.isString() ? InfoTextUtf8(value.getStringValue()) : "";
    } catch (const std::exception& e) {
        throwUnreadable(path_, e.what());
    }
}

}  // namespace velmora::pdi
