// The page list of the current source, made from the run's selection for the source's
// own page count.
#include "engine/PageSelection.h"
#include "engine/RunSession.h"

namespace velmora {

namespace {

// The extractor and remover share the main range settings; the TIFF list reads its own tiff
// fields.
PageSelection ToolSelection(const BuildSettings& s)
{
    return PageSelection{s.rangeMode, s.fromPage, s.toPage, s.presetIndex, &s.pageTable};
}

}  // namespace

const std::vector<int>& RunSession::MakeTiffPageList(int pageCount)
{
    const BuildSettings& s = Settings();
    // Kept in tiffPages and returned by reference, so the result stays valid until the next TIFF
    // list is made.
    tiffPages = SelectedPages(
        PageSelection{s.tiffRangeMode, s.tiffFromPage, s.tiffToPage, s.tiffPresetIndex, &s.tiffPageTable}, pageCount);
    return tiffPages;
}

const std::vector<int>& RunSession::MakeBuildPdfPageList(int pageCount)
{
    // pdfPages is shared by the build, merger, splitter, extractor and remover lists: each call
    // overwrites the previous one.
    pdfPages = AllPages(pageCount);
    return pdfPages;
}

const std::vector<int>& RunSession::MakeMergerPageList(int pageCount) { return MakeBuildPdfPageList(pageCount); }

const std::vector<int>& RunSession::MakeSplitterPageList(int pageCount)
{
    // The ends come from the session, not the settings, and are clamped to this source's count.
    pdfPages = RangePages(splitFromPage, splitToPage, pageCount);
    return pdfPages;
}

const std::vector<int>& RunSession::MakeExtractorPageList(int pageCount)
{
    pdfPages = SelectedPages(ToolSelection(Settings()), pageCount);
    return pdfPages;
}

const std::vector<int>& RunSession::MakeRemoverPageList(int pageCount)
{
    pdfPages = PagesKeptAfterRemoving(ToolSelection(Settings()), pageCount);
    return pdfPages;
}

}  // namespace velmora
