/*
 * Builds the output documents the import tests write to, which close() finishes with default
 * viewer settings, and draws an imported form on a page sized to its geometry.
 */
#include "PlacedPage.h"

#include "pdf/document/ViewerSettings.h"

namespace velmora::test {

TargetDocument::TargetDocument(const std::filesystem::path& path)
{
    // For an empty path file_ stays null and that null is what the document receives.
    if (!path.empty()) file_ = std::make_unique<velmora::pdf::AtomicOutputFile>(path.string());
    document_ = std::make_unique<velmora::pdf::OutputDocument>(file_.get(), security_);
}

void TargetDocument::close()
{
    document_->finish(velmora::pdf::ViewerSettings(), false);
}

void AddPageOfNaturalSize(velmora::pdf::OutputDocument& target, const velmora::pdi::ImportedPage& imported)
{
    // The page takes the imported geometry's size, so the form's draw operators place it at
    // natural size.
    target.beginPage(imported.geometry.width, imported.geometry.height);
    const std::string name = target.page().addResource("/XObject", imported.form);
    target.page().content().append(imported.drawOperators(name));
    target.endPage();
}

}  // namespace velmora::test
