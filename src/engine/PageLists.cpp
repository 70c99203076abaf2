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

std::vector<int> TiffPages(const BuildSettings& s, int pageCount)
{
    return SelectedPages(PageSelection{s.tiffRangeMode, s.tiffFromPage, s.tiffToPage, s.tiffPresetIndex,
                                       &s.tiffPageTable},
                         pageCount);
}

int Length(const std::vector<int>& pages) { return static_cast<int>(pages.size()); }

}  // namespace

const std::vector<int>& CPDFBuildingDlg::MakeTiffPageList(BuildSettings& s, int pageCount)
{
    session_->tiffPages = TiffPages(s, pageCount);
    s.tiffPageListLength = Length(session_->tiffPages);
    return session_->tiffPages;
}

const std::vector<int>& CPDFBuildingDlg::MakeBuildPdfPageList(BuildSettings& s, int pageCount)
{
    session_->pdfPages = AllPages(pageCount);
    s.pdfPageListLength = Length(session_->pdfPages);
    return session_->pdfPages;
}

const std::vector<int>& CPDFBuildingDlg::MakeMergerPageList(BuildSettings& s, int pageCount)
{
    return MakeBuildPdfPageList(s, pageCount);
}

const std::vector<int>& CPDFBuildingDlg::MakeSplitterPageList(BuildSettings& s, int pageCount)
{
    session_->pdfPages = RangePages(s.fromPage, s.toPage, pageCount);
    s.pdfPageListLength = Length(session_->pdfPages);
    return session_->pdfPages;
}

const std::vector<int>& CPDFBuildingDlg::MakeExtractorPageList(BuildSettings& s, int pageCount)
{
    session_->pdfPages = SelectedPages(ToolSelection(s), pageCount);
    s.pdfPageListLength = Length(session_->pdfPages);
    return session_->pdfPages;
}

const std::vector<int>& CPDFBuildingDlg::MakeRemoverPageList(BuildSettings& s, int pageCount)
{
    session_->pdfPages = PagesKeptAfterRemoving(ToolSelection(s), pageCount);
    s.pdfPageListLength = Length(session_->pdfPages);
    return session_->pdfPages;
}

void CPDFBuildingDlg::SelectTiffPages(int pageCount) { session_->tiffPages = TiffPages(Settings(), pageCount); }

void CPDFBuildingDlg::SelectBuildPdfPages(int pageCount) { session_->pdfPages = AllPages(pageCount); }

void CPDFBuildingDlg::SelectToolPages(const ToolRun& tool, int pageCount)
{
    std::vector<int>& pages = session_->pdfPages;
    switch (tool.kind) {
    case ToolRun::kMerger:
        pages = AllPages(pageCount);
        break;
    case ToolRun::kSplitter:
        pages = RangePages(session_->splitFromPage, session_->splitToPage, pageCount);
        break;
    case ToolRun::kExtractor:
        pages = SelectedPages(ToolSelection(Settings()), pageCount);
        break;
    case ToolRun::kRemover:
        pages = PagesKeptAfterRemoving(ToolSelection(Settings()), pageCount);
        break;
    }
}
