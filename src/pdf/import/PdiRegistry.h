// The source documents and imported pages of one PDF object, handed out as small int
// handles from 0. A closed handle is given out again by the next open, so a scratch
// document that opens, queries and closes thousands of files keeps a table of one.
//
// Pages are written into the target document named at each openPage as they are
// opened, so a source is released as soon as its last handle is closed.
#pragma once
#include "pdf/import/ImportedPage.h"
#include "pdf/import/SourceDocument.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::pdi {

class PdiRegistry {
public:
    // Opens a source (see SourceDocument for what is accepted and what throws).
    int openDocument(const std::string& path, const SourceOptions& options);
    // A handle here for a document open in `other`: both import from the one source,
    // which stays open until every handle to it is closed. The two registries must be
    // used on one thread while they share it.
    int shareDocument(const PdiRegistry& other, int doc);
    // Closes a document handle and every page handle taken from it.
    void closeDocument(int doc);
    const SourceDocument& document(int doc) const;

    // Imports page n (from 1) of an open document into `target` (see importPage), with
    // its links when `readLinks`. The page tells which opening of its source it came
    // from: each open or share is an opening of its own.
    int openPage(int doc, int pageNumber, velmora::pdf::OutputDocument& target, bool readLinks = false,
                 const OutputFonts& fonts = {});
    const ImportedPage& page(int page) const;
    void closePage(int page);

    // Closes every page handle: their forms belong to a target that is now written or
    // abandoned. Document handles stay open.
    void closeAllPages() { pages_.clear(); }

    size_t openDocumentCount() const;

private:
    struct OpenDocument {
        std::shared_ptr<SourceDocument> source;
        // Tells this opening apart from every other of the process.
        unsigned long long opening = 0;
    };
    struct OpenPage {
        int doc;
        ImportedPage imported;
    };

    OpenDocument& openDocumentAt(int doc);
    const OpenDocument& openDocumentAt(int doc) const;

    std::vector<std::optional<OpenDocument>> documents_;
    std::vector<std::optional<OpenPage>> pages_;
    // The bytes of the sources opened here for import so far.
    unsigned long long bytesOpenedForImport_ = 0;
};

}  // namespace velmora::pdi
