// Output documents for the import tests, and an imported page drawn on a page of
// exactly its natural size, as a placer that fits it into a box of that size would
// draw it.
#pragma once
#include "pdf/document/AtomicOutputFile.h"
#include "pdf/document/OutputDocument.h"
#include "pdf/document/SecuritySettings.h"
#include "pdf/import/ImportedPage.h"

#include <filesystem>
#include <memory>

namespace velmora::test {

// An output document written to `path` (or nowhere, for an empty path) by close().
class TargetDocument {
public:
    explicit TargetDocument(const std::filesystem::path& path = {});
    velmora::pdf::OutputDocument& document() { return *document_; }
    void close();

private:
    std::unique_ptr<velmora::pdf::AtomicOutputFile> file_;
    velmora::pdf::SecuritySettings security_;
    std::unique_ptr<velmora::pdf::OutputDocument> document_;
};

void AddPageOfNaturalSize(velmora::pdf::OutputDocument& target, const velmora::pdi::ImportedPage& imported);

}  // namespace velmora::test
