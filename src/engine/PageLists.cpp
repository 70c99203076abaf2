// The page list of the current source, made from the run's selection for the source's
// own page count.
#include "engine/CPDFBuildingDlg.h"
#include "engine/PageSelection.h"

using namespace velmora;

namespace {

PageSelection ToolSelection(const BuildSettings& s)
{
    return PageSelection{s.rangeMode, s.fromPage, s.toPage, s.presetIndex, &s.pageTable};
}

}  // namespace

const std::vector<int>& CPDFBuildingDlg::MakeTiffPageList(BuildSettings& s, int pageCount)
{
    session_->tiffPages = SelectedPages(PageSelection{s.tiffRangeMode, s.tiffFromPage, s.tiffToPage, s.tiffPresetIndex,
                                             &s.tiffPageTable},
                               pageCount);
    s.tiffPageListLength = static_cast<int>(session_->tiffPages.size());
    return session_->tiffPages;
}

const std::vector<int>& CPDFBuildingDlg::MakeBuildPdfPageList(BuildSettings& s, int pageCount)
{
    session_->pdfPages = AllPages(pageCount);
    s.pdfPageListLength = static_cast<int>(session_->pdfPages.size());
    return session_->pdfPages;
}

const std::vector<int>& CPDFBuildingDlg::MakeMergerPageList(BuildSettings& s, int pageCount)
{
    return MakeBuildPdfPageList(s, pageCount);
}

const std::vector<int>& CPDFBuildingDlg::MakeSplitterPageList(BuildSettings& s, int pageCount)
{
    session_->pdfPages = RangePages(s.fromPage, s.toPage, pageCount);
    s.pdfPageListLength = static_cast<int>(session_->pdfPages.size());
    return session_->pdfPages;
}

const std::vector<int>& CPDFBuildingDlg::MakeExtractorPageList(BuildSettings& s, int pageCount)
{
    session_->pdfPages = SelectedPages(ToolSelection(s), pageCount);
    s.pdfPageListLength = static_cast<int>(session_->pdfPages.size());
    return session_->pdfPages;
}

const std::vector<int>& CPDFBuildingDlg::MakeRemoverPageList(BuildSettings& s, int pageCount)
{
    session_->pdfPages = PagesKeptAfterRemoving(ToolSelection(s), pageCount);
    s.pdfPageListLength = static_cast<int>(session_->pdfPages.size());
    return session_->pdfPages;
}
