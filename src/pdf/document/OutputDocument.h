// The document being written: its pages, the page being built, the document
// information, the transition and duration that later pages inherit, and the objects
// other parts of the layer finalise before the file is finished.
//
// Objects are built with qpdf's object model in a scratch document and written to the
// file as soon as they are final: a page with its content, images and links when it
// ends; fonts, the page tree, catalog and information at finish().
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>

#include "pdf/document/CarriedLinks.h"
#include "pdf/document/ObjectWriter.h"
#include "pdf/document/OptionalContent.h"
#include "pdf/document/PageBuilder.h"
#include "pdf/document/ScratchObjects.h"
#include "pdf/document/SecuritySettings.h"

class Pipeline;

namespace velmora::pdf {

class ViewerSettings;
class AtomicOutputFile;

class OutputDocument {
public:
    // Writes into `file`, or nowhere when it is null (a document built in memory). The
    // security settings are fixed from here on.
    OutputDocument(AtomicOutputFile* file, const SecuritySettings& security);
    ~OutputDocument();

    QPDF& qpdf() { return qpdf_; }
    ObjectWriter& writer() { return *writer_; }

    // A scratch object for pages to refer to output object `number`, which the caller
    // writes itself (an imported page's form).
    QPDFObjectHandle standIn(int number);
    // The output number of scratch object `object` (a font), which is written with
    // what is left at finish(), once it is complete.
    int numberWrittenAtEnd(QPDFObjectHandle object);

    void beginPage(double width, double height);
    // Writes the page with everything it needs that is final.
    void endPage();
    // The open page; throws kWrongScope when no page is open.
    PageBuilder& page();
    int pageCount() const { return static_cast<int>(pageNumbers_.size()); }

    // The links of imported pages this output carries, written at finish().
    CarriedLinks& carriedLinks() { return links_; }
    // The layers of the sources whose pages it shows, written at finish().
    OptionalContent& optionalContent() { return layers_; }

    // "Blinds" ... "Wipe" (case-insensitive); applies to the open page and the pages after it.
    void setTransition(const std::string& name, int compatibility);
    void setDuration(double seconds) { duration_ = seconds; }

    // Creator, Author, Subject, Title, Keywords; throws kBadParameter for other keys.
    void setInfo(const std::string& key, const std::string& value);

    // Runs once, in order of registration, before the document is finished (font
    // subsets, for example).
    void addFinaliser(std::function<void()> finaliser) { finalisers_.push_back(std::move(finaliser)); }

    // Asked between the steps of finish(); true stops it with kCloseCancelled.
    using CancelCheck = std::function<bool()>;

    // Writes what is left (fonts, page tree, catalog, information, cross-reference
    // table) and completes the file, linearised in a second pass when asked.
    void finish(const ViewerSettings& viewer, bool linearize, const CancelCheck& cancelled = {});

private:
    // Points the page's /Annots to the array written with its carried links, and gives
    // the page's own annotations, which go into that array.
    std::vector<QPDFObjectHandle> referToCarriedLinks(QPDFObjectHandle& dictionary);
    // The finished temporary file, linearised by qpdf into `out`.
    void linearizeInto(const std::string& finished, Pipeline& out);
    QPDF qpdf_;
    SecuritySettings security_;
    AtomicOutputFile* file_;
    std::unique_ptr<Pipeline> nowhere_;
    std::unique_ptr<ObjectWriter> writer_;
    std::unique_ptr<ScratchObjects> objects_;
    int pagesNumber_ = 0;
    QPDFObjectHandle firstPage_;
    // The scratch objects every page after the first is written from.
    QPDFObjectHandle pageSlot_;
    QPDFObjectHandle contentsSlot_;
    // What each page with carried links refers to for its /Annots, written at finish().
    QPDFObjectHandle annotsSlot_;
    CarriedLinks links_;
    OptionalContent layers_{[this](int number) { return standIn(number); }};
    std::vector<int> pageNumbers_;
    std::unique_ptr<PageBuilder> page_;
    QPDFObjectHandle transition_ = QPDFObjectHandle::newNull();
    std::optional<double> duration_;
    std::map<std::string, std::string> info_;
    std::vector<std::function<void()>> finalisers_;
};

}  // namespace velmora::pdf
