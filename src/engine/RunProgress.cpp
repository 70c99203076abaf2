// What the user sees of a run: the file progress, the end message and the steps
// after a build.
#include "engine/CPDFBuildingDlg.h"
#include "engine/DestinationNaming.h"
#include "engine/ToolPolicy.h"
#include "resources/ids.h"

#include <string>

using namespace velmora;

namespace {
// Made for every page of a run: plain digits, without a format's conversions (a
// tenth of a long merge's time went into formatting these).
wxString PercentText(int done, int total)
{
    // Cut toward zero, not rounded: 2 of 3 shows 66, not 67. A total of 0 or below shows 0 rather
    // than dividing by zero.
    const int percent = total > 0 ? static_cast<int>(static_cast<double>(done) / total * 100.0) : 0;
    // FromAscii is enough here, as the text holds only digits and a percent sign.
    return wxString::FromAscii((std::to_string(percent) + "%").c_str());
}

wxString CountText(int done, int total)
{
    // For example, 3 of 10 gives "3/10".
    return wxString::FromAscii((std::to_string(done) + "/" + std::to_string(total)).c_str());
}
}  // namespace

// The bar and the percent follow `done`, while the count shows convertedCount against
// acceptedCount, so the two can differ when sources are skipped.
void CPDFBuildingDlg::ShowFileProgress(int done, const wxString& name)
{
    RunView& view = *services_.view;
    view.SetProgressPos(ids::build::kFileBar, done);
    view.SetPathText(ids::build::kFileName, name);
    view.SetText(ids::build::kFileCount, wxString::Format("%d/%d", session_->convertedCount, session_->acceptedCount));
    view.SetText(ids::build::kFilePercent, PercentText(done, session_->acceptedCount));
}

// While the source list is still being read, the bar takes the reading percent directly and the
// count shows 0 built of the items listed so far.
void CPDFBuildingDlg::ShowReadingProgress(int percent, std::size_t listed)
{
    RunView& view = *services_.view;
    view.SetProgressPos(ids::build::kFileBar, percent);
    view.SetText(ids::build::kFileCount, wxString::Format("0/%zu", listed));
    view.SetText(ids::build::kFilePercent, wxString::Format("%d%%", percent));
}

void CPDFBuildingDlg::ShowFileStarted(int i)
{
    ShowFileProgress(i, session_->sources.At(i).fileName);
}

void CPDFBuildingDlg::ShowFileFinished(int i)
{
    // The name shown is that of the source before i; with i at 0 the name is left empty.
    ShowFileProgress(i, i > 0 ? session_->sources.At(i - 1).fileName : wxString());
    // The tray tip is only updated while the window is in background mode.
    if (session_->background.load())
        View().SetTrayTip("Building " + PercentText(i, session_->acceptedCount));
}

// The first case that holds wins: cancel over failure over names not given over left out. For
// example, 3 of 5 converted with 2 left out and no failure shows "3 of 5 ... 2 file(s)". With
// nothing converted under the skip policy, the skipped-destination line comes first.
void CPDFBuildingDlg::ShowBuildResult(int converted)
{
    wxString text;
    if (session_->Control().IsCancelled())
        text = texts::kBuildCancelled;
    else if (session_->runFailed)
        text = wxString::Format(texts::kBuildNotComplete, converted, session_->acceptedCount);
    else if (session_->namesNotGiven > 0 && converted > 0)
        text = wxString::Format(texts::kBuildNamesNotGiven, converted, session_->acceptedCount,
                                session_->namesNotGiven);
    else if (session_->leftOutCount > 0 && converted > 0)
        text = wxString::Format(texts::kBuildLeftOut, converted, session_->acceptedCount, session_->leftOutCount);
    else if (converted > 0)
        text = texts::kBuildComplete;
    else if (GetExistingFilePolicy(wxString()) == kSkip)
        text = wxString(texts::kDestinationSkipped) + "\n" + texts::kNoFilesConverted;
    else
        text = texts::kNoFilesConverted;
    View().ShowMessage(text, texts::kBuildingCaption, MessageIcon::Information);
}

void CPDFBuildingDlg::RunAfterBuildActions(const wxString& lastDestination)
{
    if (!shellInvoked_) {
        const DestinationSettings& destination = Settings().destination;
        // The source list is refreshed when outputs went to the shown folder or to the current
        // folder, so that the new files appear in it.
        if (destination.folderOption == FolderOption::kShownFolder ||
            IsSameFile(destination.folder, session_->currentFolder))
            services_.source->Refresh();
        if (session_->recursive) {
            // A recursive run frees the items it added before the list is refreshed again.
            services_.source->FreeRecursiveItems();
            services_.source->Refresh();
        }
    }
    wxString ignored;  // a result that cannot be opened, or a refused power-off, ends the run as usual
    if (Settings().openAfterBuild && FileExists(lastDestination))
        services_.shell->OpenWithDefaultApplication(lastDestination, &ignored);
    if (!shellInvoked_)
        View().RestoreFromBackground();
    // Background mode ends here, whether or not the window was restored.
    session_->background = false;
    if (Settings().turnOffAfterBuild || session_->powerOffArmed.load()) {
        // The armed flag is reset before the power-off call, so a later run does not inherit it; a
        // refusal's text goes into `ignored`.
        session_->powerOffArmed = false;
        services_.power->PowerOff(&ignored);
    }
}

void CPDFBuildingDlg::ShowPageProgress(int done, int total, const wxString& name)
{
    RunView& view = *services_.view;
    // A `done` past the total clears the page controls to 0, "0/0" and 0%, with no name.
    if (done > total) {
        view.SetProgressPos(ids::build::kPageBar, 0);
        view.SetPathText(ids::build::kPageName, wxString());
        view.SetText(ids::build::kPageCount, "0/0");
        view.SetText(ids::build::kPagePercent, PercentText(0, 0));
        return;
    }
    view.SetProgressPos(ids::build::kPageBar, done);
    view.SetPathText(ids::build::kPageName, name);
    view.SetText(ids::build::kPageCount, CountText(done, total));
    view.SetText(ids::build::kPagePercent, PercentText(done, total));
}

void CPDFBuildingDlg::ShowTiffPageProgress(int done, int position)
{
    // The total is the length of the current TIFF page list, not the source's page count.
    ShowPageProgress(done, session_->TiffPageListLength(),
                     session_->sources.At(position).fileName);
}

void CPDFBuildingDlg::ShowAnalyzingFile(const wxString& fileName, const TiffSourceFacts& facts)
{
    // The page bar's range becomes the TIFF source's page count for its analysis.
    View().SetProgressRange(ids::build::kPageBar, facts.pageCount);
    View().SetPathText(ids::build::kPageName, wxString(texts::kAnalyzing) + "\"" + fileName + "\"");
}

void CPDFBuildingDlg::ShowAnalyzeProgress(int done, int total)
{
    RunView& view = *services_.view;
    const bool over = done > total;
    view.SetProgressPos(ids::build::kPageBar, over ? 0 : done);
    view.SetText(ids::build::kPageCount, over ? wxString("0/0") : CountText(done, total));
    view.SetText(ids::build::kPagePercent, over ? PercentText(0, 0) : PercentText(done, total));
    // Once `done` passes the total, the analysis is over and the name control shows kAnalyzeOk.
    if (over)
        view.SetPathText(ids::build::kPageName, texts::kAnalyzeOk);
}

void CPDFBuildingDlg::ShowToolFileProgress(const ToolRun& tool, int done, const wxString& name)
{
    // The controls come from the tool's policy, so each page tool fills its own window's controls;
    // the counting matches ShowFileProgress.
    const ids::toolprogress::Controls& c = tool.policy.ProgressControls();
    RunView& view = View();
    view.SetProgressPos(c.fileBar, done);
    view.SetPathText(c.fileName, name);
    view.SetText(c.fileCount, wxString::Format("%d/%d", session_->convertedCount, session_->acceptedCount));
    view.SetText(c.filePercent, PercentText(done, session_->acceptedCount));
}

void CPDFBuildingDlg::ShowToolPageProgress(const ToolRun& tool, int done)
{
    const ids::toolprogress::Controls& c = tool.policy.ProgressControls();
    // The total is the current PDF page list, for example the pages the remover keeps.
    const int total = session_->PdfPageListLength();
    const bool over = done > total;
    RunView& view = View();
    view.SetProgressPos(c.pageBar, over ? 0 : done);
    view.SetText(c.pageCount, over ? wxString("0/0") : CountText(done, total));
    view.SetText(c.pagePercent, over ? PercentText(0, 0) : PercentText(done, total));
}
