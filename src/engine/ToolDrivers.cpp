// The run of a PDF page tool, the same for every tool: it walks the sources, counts
// their pages (asking for owner passwords), has the tool's policy select the pages and
// name the outputs, and imports those pages into one output for the run, one per source,
// or outputs of the source's own (per page or part). A source that cannot be read, when
// counted or when its pages are imported, is reported by name and counted as left out:
// the run then does not end as a success.
#include <algorithm>

#include "engine/CPDFBuildingDlg.h"
#include "engine/DestinationNaming.h"
#include "engine/RunSession.h"
#include "engine/ToolPolicy.h"
#include "pdf/pdf.h"

using namespace velmora;

void CPDFBuildingDlg::RunTool(ToolKind kind)
{
    const ToolPolicy& policy = ToolPolicyOf(kind);
    session_->UseSettings(policy.GatherSettings(toolInputs_));
    RunTool(ToolRun{policy, toolInputs_, policy.Outputs(toolInputs_)});
}

void CPDFBuildingDlg::RunTool(const ToolRun& tool)
{
    // The session was bound to the tool's progress window when the sources were gathered.
    session_->rememberedPassword = tool.inputs.ownerPassword;
    session_->passwordReuse = tool.inputs.passwordUse == PasswordUse::kApplyToAll;
    View().SetProgressRange(tool.policy.ProgressControls().fileBar, session_->acceptedCount);

    HoldPowerDelay();
    pdf::OutputBatch newOutputs;  // the run's new files reach the disk together, before it ends
    if (!ToolOutputsReplaceNoSource(tool)) {
        ReleasePowerDelay();
        session_->finished = true;
        return;
    }

    // An output for the run or for each source is begun here; outputs per page or part
    // in the page loop.
    const bool sourceOutput = !OpensSourcesOnce(tool.outputs);
    OutputDocument doc;
    int i = 0;
    while (i < session_->acceptedCount && GetRunState() != session_->Control().codes().cancelled) {
        session_->libraryFault = false;
        const SourceItem item = session_->sources.At(i);
        ShowToolFileProgress(tool, i, item.fileName);
        if (sourceOutput && !doc.pdf) {
            const DestinationChoice destination = ResolveExistingDestination(ToolFirstOutputPath(tool, i), true);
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
        const int readFailures = session_->sourceReadFailures;
        ToolSource source;
        int pageCount = 0;
        if (sourceOutput) {
            GetSourcePageCount(item.fullPath, pageCount, ToolOpener(tool));
        } else {
            source = OpenToolSource(item.fullPath);
            pageCount = source.pageCount;
        }
        try {
            // The pages of this source that the run's selection takes.
            tool.policy.SelectPages(tool.inputs, *session_, pageCount);
            const int result = sourceOutput ? AddToolPagesToOneOutput(tool, doc, i) : AddToolPagesToOwnOutputs(tool, source, i);
            ++i;
            session_->convertedCount += result;
            // Also when it failed only at the import's opening, after it was counted.
            if (session_->sourceReadFailures != readFailures && !session_->Control().IsCancelled())
                ++session_->leftOutCount;
            if (sourceOutput && doc.pdf)
                doc.counted += result;
            ShowToolFileProgress(tool, i, item.fileName);
            if (tool.outputs != ToolOutputs::kOnePerRun && doc.pdf)
                CloseOutputDocument(doc, result != 0);
        } catch (const std::exception& error) {
            doc.failed = true;
            session_->runFailed = true;
            ReportPDFError(error, session_->toolOutputPath, tool.policy.ErrorCaption());
            break;
        }
    }
    try {
        if (doc.pdf)
            CloseOutputDocument(doc, session_->convertedCount > 0);
        newOutputs.Finish();
    } catch (const std::exception& error) {
        session_->runFailed = true;
        ReportPDFError(error, session_->toolOutputPath, tool.policy.ErrorCaption());
    }
    session_->finished = true;
    ReleasePowerDelay();
    ShowAnnotationsLeftOut(tool.policy.ErrorCaption());
}

wxString CPDFBuildingDlg::ToolFirstOutputPath(const ToolRun& tool, int position) const
{
    return tool.policy.OutputPath(tool.inputs, session_->sources.At(position), OutputAt{position, 0, 0});
}

CPDFBuildingDlg::PdfOpener CPDFBuildingDlg::ToolOpener(const ToolRun& tool)
{
    return PdfOpener{&View(), tool.policy.RetriesPasswordOnlyWhenReusing()};
}

bool CPDFBuildingDlg::ToolOutputsReplaceNoSource(const ToolRun& tool)
{
    // Every output is written beside or over files of its own name; none may take the
    // place of a source of the run, whatever the existing-file answers say later.
    for (std::size_t i = 0; i < session_->sources.Size(); ++i) {
        if (IsSourcePath(ToolFirstOutputPath(tool, static_cast<int>(i)))) {
            View().ShowMessage(texts::kDestinationIsSource, tool.policy.ErrorCaption(), MessageIcon::Warning);
            return false;
        }
        if (tool.outputs == ToolOutputs::kOnePerRun)
            break;  // one destination for all sources
    }
    return true;
}

bool CPDFBuildingDlg::NewToolDocument(const ToolRun& tool, OutputDocument& doc, const DestinationChoice& destination)
{
    session_->toolOutputPath = destination.path;
    if (!NewOutputDocument(doc, destination, tool.policy.ErrorCaption()) || !BeginOutputDocument(doc))
        return false;
    // Tool outputs carry no viewer preferences of the build settings: pages are copied as they are,
    // with their links (which point into the output, or are left out).
    SetUpToolDocument(doc, tool.policy.ErrorCaption());
    PDF_set_parameter(doc.pdf.get(), "importlinks", "true");
    return true;
}

int CPDFBuildingDlg::AddToolPagesToOneOutput(const ToolRun& tool, OutputDocument& doc, int position)
{
    const SourceItem item = session_->sources.At(position);
    // The page bar takes the counted pages before the source is opened again for them.
    const int total = session_->PdfPageListLength();
    View().SetProgressRange(tool.policy.ProgressControls().pageBar, total);
    const int input = OpenSourcePdf(doc.pdf.get(), item.fullPath, ToolOpener(tool));
    if (input == -1)
        return 0;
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
    const int pagesPerOutput = std::max(1, tool.policy.PagesPerOutput(tool.inputs, source.pageCount));
    const int total = session_->PdfPageListLength();
    View().SetProgressRange(tool.policy.ProgressControls().pageBar, total);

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
            const wxString first =
                tool.policy.OutputPath(tool.inputs, item, OutputAt{position, j / pagesPerOutput, added});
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
