// The four PDF page tools: each walks its sources, counts their pages (asking for
// owner passwords), makes the page list of its selection and imports those pages into
// one output per source (remover, extractor in one file, merger: one for all), one
// output per page (extractor) or one per part (splitter).
#include <algorithm>

#include "engine/CPDFBuildingDlg.h"
#include "engine/DestinationNaming.h"
#include "pdf/pdf.h"

using namespace velmora;

namespace {

ToolNaming NamingOf(const NamedOutputsToolPage& page)
{
    return ToolNaming{page.GetDestinationPDFFileLocation(), page.GetDestinationPDFFileNamePrefix(),
                      page.GetDestinationNameMode()};
}

template <class Page>
void GatherPageSelection(BuildSettings& s, const Page& page, int rangeMode, int from, int to, int preset)
{
    s.rangeMode = rangeMode;
    s.fromPage = from;
    s.toPage = to;
    s.presetIndex = preset;
    s.pageNumberText = page.GetPageNumberListText();
    s.pageTable = page.GetParsedPageTable();
    s.pageTable.count = std::clamp(page.GetParsedPageCount(), 0, ParsedPageTable::kCapacity - 1);
}

}  // namespace

void CPDFBuildingDlg::RunPageRemover(RemoverToolPage& page)
{
    BuildSettings settings;
    InitRemoverSettingsDefaults(settings);
    GatherPageSelection(settings, page, page.GetRemoveRangeMode(), page.GetRemoveFromPage(), page.GetRemoveToPage(),
                        page.GetRemovePresetIndex());
    session_->UseSettings(std::move(settings));
    RunTool(ToolRun{ToolRun::kRemover, &page, &page, &ids::toolprogress::kRemover, "PDF Page Remover"});
}

void CPDFBuildingDlg::RunPageExtractor(ExtractorToolPage& page)
{
    BuildSettings settings;
    InitToolSettingsDefaults(settings);
    settings.outputMode = page.GetExtractMode() != 0 ? 1 : 0;
    GatherPageSelection(settings, page, page.GetExtractRangeMode(), page.GetExtractFromPage(),
                        page.GetExtractToPage(), page.GetExtractPresetIndex());
    session_->UseSettings(std::move(settings));
    RunTool(ToolRun{ToolRun::kExtractor, &page, &page, &ids::toolprogress::kExtractor, "PDF Page Extractor"});
}

void CPDFBuildingDlg::RunFileSplitter(SplitterToolPage& page)
{
    BuildSettings settings;
    InitToolSettingsDefaults(settings);
    session_->UseSettings(std::move(settings));
    RunTool(ToolRun{ToolRun::kSplitter, &page, &page, &ids::toolprogress::kSplitter, "PDF File Splitter"});
}

void CPDFBuildingDlg::RunFileMerger(MergerToolPage& page)
{
    BuildSettings settings;
    InitMergerSettingsDefaults(settings);
    session_->UseSettings(std::move(settings));
    RunTool(ToolRun{ToolRun::kMerger, &page, nullptr, &ids::toolprogress::kMerger, "PDF File Merger"});
}

void CPDFBuildingDlg::RunTool(const ToolRun& tool)
{
    // The session was bound to the tool's progress dialog when the sources were gathered.
    const ToolOptionsDialog& options = tool.page->GetOptionsDialog();
    session_->rememberedPassword = options.GetOwnerPassword();
    session_->passwordReuse = options.GetPasswordMode() != 0;
    View().SetProgressRange(tool.controls->fileBar, session_->acceptedCount);

    HoldPowerDelay();
    pdf::OutputBatch newOutputs;  // the run's new files reach the disk together, before it ends
    if (!ToolOutputsReplaceNoSource(tool)) {
        ReleasePowerDelay();
        session_->finished = true;
        return;
    }

    // The merger writes one output for the run, the remover and the one-file extractor
    // one per source; the others one per page or part.
    const bool sourceOutput = tool.kind == ToolRun::kMerger || tool.kind == ToolRun::kRemover ||
                              (tool.kind == ToolRun::kExtractor && Settings().outputMode == 1);
    OutputDocument doc;
    int i = 0;
    while (i < session_->acceptedCount && GetRunState() != session_->Control().codes().cancelled) {
        session_->libraryFault = false;
        const SourceItem item = session_->sources.At(i);
        ShowToolFileProgress(tool, i, item.fileName);
        if (sourceOutput && !doc.pdf) {
            const DestinationChoice destination = ResolveExistingDestination(ToolFirstOutputPath(tool, item), true);
            if (destination.path.empty()) {
                i = session_->acceptedCount;
                ShowToolFileProgress(tool, i, wxString());
                break;
            }
            if (!NewToolDocument(tool, doc, destination))
                break;
        }

        // A source with outputs of its own is opened once, counted there and imported
        // from that one parse into each of them. The others are counted in a scratch
        // document and opened again in their output, with a password question each
        // time for the merger. A count is 0 when the source could not be read.
        ToolSource source;
        int pageCount = 0;
        if (sourceOutput) {
            GetSourcePageCount(item.fullPath, pageCount, PdfOpener{&View(), tool.kind == ToolRun::kMerger});
        } else {
            source = OpenToolSource(item.fullPath);
            pageCount = source.pageCount;
        }
        if (tool.kind == ToolRun::kSplitter) {
            auto& splitter = static_cast<SplitterToolPage&>(*tool.page);
            splitter.SetCurrentFilePageCount(pageCount);
            session_->splitFromPage = splitter.GetRangeFromPage(i);
            session_->splitToPage = splitter.GetRangeToPage(i);
        }
        try {
            // The pages of this source that the run's selection takes.
            switch (tool.kind) {
            case ToolRun::kMerger: session_->MakeMergerPageList(pageCount); break;
            case ToolRun::kSplitter: session_->MakeSplitterPageList(pageCount); break;
            case ToolRun::kExtractor: session_->MakeExtractorPageList(pageCount); break;
            case ToolRun::kRemover: session_->MakeRemoverPageList(pageCount); break;
            }
            const int result = sourceOutput ? AddToolPagesToOneOutput(tool, doc, i) : AddToolPagesToOwnOutputs(tool, source, i);
            ++i;
            session_->convertedCount += result;
            if (sourceOutput && doc.pdf)
                doc.counted += result;
            ShowToolFileProgress(tool, i, item.fileName);
            if (tool.kind != ToolRun::kMerger && doc.pdf)
                CloseOutputDocument(doc, result != 0);
        } catch (const std::exception& error) {
            doc.failed = true;
            session_->runFailed = true;
            ReportPDFError(error, session_->toolOutputPath, tool.caption);
            break;
        }
    }
    try {
        if (doc.pdf)
            CloseOutputDocument(doc, session_->convertedCount > 0);
        newOutputs.Finish();
    } catch (const std::exception& error) {
        session_->runFailed = true;
        ReportPDFError(error, session_->toolOutputPath, tool.caption);
    }
    session_->finished = true;
    ReleasePowerDelay();
}

wxString CPDFBuildingDlg::ToolFirstOutputPath(const ToolRun& tool, const SourceItem& item) const
{
    switch (tool.kind) {
    case ToolRun::kMerger:
        return static_cast<const MergerToolPage&>(*tool.page).GetDestinationPDFFilePath();
    case ToolRun::kRemover:
        return GetRemoverDestinationPath(NamingOf(*tool.named), item.fileName);
    case ToolRun::kExtractor:
        return Settings().outputMode == 1 ? GetExtractorDestinationPath(NamingOf(*tool.named), item.fileName)
                                         : GetExtractorPageDestinationPath(NamingOf(*tool.named), item.fileName, 0);
    default:
        return GetSplitterPartDestinationPath(NamingOf(*tool.named), item.fileName, 0);
    }
}

bool CPDFBuildingDlg::ToolOutputsReplaceNoSource(const ToolRun& tool)
{
    // Every output is written beside or over files of its own name; none may take the
    // place of a source of the run, whatever the existing-file answers say later.
    for (std::size_t i = 0; i < session_->sources.Size(); ++i) {
        if (IsSourcePath(ToolFirstOutputPath(tool, session_->sources.At(i)))) {
            View().ShowMessage(texts::kDestinationIsSource, tool.caption, MessageIcon::Warning);
            return false;
        }
        if (tool.kind == ToolRun::kMerger)
            break;  // one destination for all sources
    }
    return true;
}

bool CPDFBuildingDlg::NewToolDocument(const ToolRun& tool, OutputDocument& doc, const DestinationChoice& destination)
{
    session_->toolOutputPath = destination.path;
    if (!NewOutputDocument(doc, destination, tool.caption) || !BeginOutputDocument(doc))
        return false;
    // Tool outputs carry no viewer preferences of the build settings: pages are copied as they are.
    SetUpToolDocument(doc, tool.caption);
    return true;
}

int CPDFBuildingDlg::AddToolPagesToOneOutput(const ToolRun& tool, OutputDocument& doc, int position)
{
    const SourceItem item = session_->sources.At(position);
    const int input = OpenSourcePdf(doc.pdf.get(), item.fullPath, PdfOpener{&View(), tool.kind == ToolRun::kMerger});
    if (input == -1)
        return 0;
    const int total = session_->PdfPageListLength();
    View().SetProgressRange(tool.controls->pageBar, total);
    int added = 0;
    int j = 0;
    while (j < total && GetRunState() != session_->Control().codes().cancelled) {
        session_->libraryFault = false;
        ShowToolPageProgress(tool, j);
        // A page that cannot be opened is passed over without a question.
        added += AddPdfPage(doc, input, session_->pdfPages[static_cast<std::size_t>(j)], position);
        ShowToolPageProgress(tool, ++j);
    }
    PDF_close_pdi(doc.pdf.get(), input);
    return added > 0 ? 1 : 0;
}

int CPDFBuildingDlg::AddToolPagesToOwnOutputs(const ToolRun& tool, const ToolSource& source, int position)
{
    if (source.input == -1)
        return 0;
    const SourceItem item = session_->sources.At(position);
    const bool splitter = tool.kind == ToolRun::kSplitter;
    const int pagesPerOutput =
        splitter ? std::max(1, static_cast<const SplitterToolPage&>(*tool.page).GetPagesPerPart(position)) : 1;
    const int total = session_->PdfPageListLength();
    View().SetProgressRange(tool.controls->pageBar, total);

    // Every output imports from the source's one parse: opening it anew for each part
    // would read the whole file per part.
    OutputDocument out;
    int input = -1;
    int added = 0;
    int inOutput = 0;
    int j = 0;
    while (j < total && GetRunState() != session_->Control().codes().cancelled) {
        session_->libraryFault = false;
        ShowToolPageProgress(tool, j);
        if (!out.pdf) {
            // Parts are numbered by position, extracted pages by the pages written so far
            // (both shown from 1).
            const wxString first =
                splitter ? GetSplitterPartDestinationPath(NamingOf(*tool.named), item.fileName, j / pagesPerOutput)
                         : GetExtractorPageDestinationPath(NamingOf(*tool.named), item.fileName, added);
            const DestinationChoice destination = ResolveExistingDestination(first, true);
            if (destination.path.empty()) {
                j = total;
                ShowToolPageProgress(tool, j);
                break;
            }
            if (!NewToolDocument(tool, out, destination))
                break;
            inOutput = 0;
        }
        int placed = 0;
        try {
            if (input == -1)
                input = PDF_share_pdi_document(out.pdf.get(), source.pdf.get(), source.input);
            placed = AddPdfPage(out, input, session_->pdfPages[static_cast<std::size_t>(j)], position);
        } catch (...) {
            out.failed = true;
            CloseOutputDocument(out, false);
            throw;
        }
        ++j;
        added += placed;
        inOutput += placed;
        ShowToolPageProgress(tool, j);
        if (j % pagesPerOutput == 0) {
            PDF_close_pdi(out.pdf.get(), input);
            input = -1;
            CloseOutputDocument(out, inOutput > 0);
        }
    }
    if (out.pdf)
        CloseOutputDocument(out, inOutput > 0);
    return added > 0 ? 1 : 0;
}
