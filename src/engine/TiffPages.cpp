// TIFF sources of a build: examined with libtiff, rewritten into a temporary copy when
// several pages use old-style JPEG, and added page by page by the TIFF page list,
// either into the run's document or each page into a document of its own.
#include <wx/filename.h>

#include "engine/CPDFBuildingDlg.h"
#include "platform/NativePath.h"
#include "engine/DestinationNaming.h"
#include "platform/XdgFolders.h"
#include "resources/ids.h"

using namespace velmora;

namespace {
const char* const kTiffCopyNotWritten =
    "Couldn't write the temporary copy of \"%s\" in the folder %s:\n%s.\n\"%s\" has not been built; please free "
    "some space there and build it again.";
}

int CPDFBuildingDlg::PrepareTiffSource(const wxString& path, TiffSourceFacts& facts, int& opened, TemporaryFile& copyFile)
{
    opened = 0;
    copyFile = TemporaryFile();
    if (!CountTiffPages(ToNativePath(path), facts))
        return 0;
    opened = 1;
    if (facts.compressionMark != TiffSourceFacts::kHasOldJpeg)
        return 1;
    if (facts.pageCount <= 1)
        return 0;  // the single page is read from the source itself

    const wxString folder = UserDataFolder();
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::string copy;
    const int fd = CreateUniqueFile(ToNativePath(folder), ToNativePath(GetFileNameOfPath(path)), copy);
    if (fd < 0)
        return 0;
    copyFile = TemporaryFile(copy);
    ShowAnalyzingFile(GetFileNameOfPath(path), facts);
    const TiffRewriteCallbacks callbacks{
        [&](int index) { ShowAnalyzeProgress(index, facts.pageCount); },
        [&] { return GetRunState() == session_->Control().codes().cancelled; }};
    std::string writeFailure;
    const int rewritten = RewriteTiffCopy(ToNativePath(path), fd, copy, callbacks, &writeFailure);
    if (rewritten > 0)
        return 1;
    copyFile.Remove();  // the pages are read from the source itself
    if (rewritten == kRewriteCopyNotWritten) {
        // Part of the pages only: the source's name alone would blame the source.
        View().ShowMessage(wxString::Format(kTiffCopyNotWritten, GetFileNameOfPath(path), folder,
                                            wxString::FromUTF8(writeFailure), GetFileNameOfPath(path)),
                           texts::kBuildErrorCaption, MessageIcon::Stop);
        return -1;
    }
    return 0;
}

void CPDFBuildingDlg::AskPagePrompt(RunPrompt prompt, int position, int pageNumber, bool& alwaysSkip)
{
    const RunPromptTexts& texts = GetRunPromptTexts(prompt);
    const CheckBoxAnswer answer = View().AskWithCheckBox(
        MakeRunPromptText(prompt, session_->sources.At(position).fileName, pageNumber),
        texts.caption, texts.checkBoxText);
    if (!answer.yes)
        session_->Control().Cancel();
    alwaysSkip = answer.checked;
}

int CPDFBuildingDlg::AddTiffPages(OutputDocument& doc, const wxString& path, int position)
{
    const bool ownDocuments = Settings().tiffOutput == TiffOutput::kOnePdfPerPage;
    const int total = session_->TiffPageListLength();
    const SourceItem item = session_->sources.At(position);
    View().SetProgressRange(ids::build::kPageBar, total);

    OutputDocument pageDoc;
    int added = 0;
    int j = 0;
    while (j < total && GetRunState() != session_->Control().codes().cancelled) {
        session_->libraryFault = false;
        ShowTiffPageProgress(j, position);
        if (ownDocuments && !pageDoc.pdf) {
            // Named by the pages added so far: a page that failed leaves its number to the next.
            const DestinationChoice destination = ResolveExistingDestination(
                GetTiffPageDestinationPath(NamingContext(), item, Settings().buildMode == BuildMode::kAllToOne, added));
            if (destination.path.empty()) {
                ++session_->destinationsSkipped;
                ShowTiffPageProgress(++j, position);
                continue;
            }
            if (!NewOutputDocument(pageDoc, destination, texts::kBuildingCaption) || !BeginOutputDocument(pageDoc))
                break;
            SetUpBuildDocument(pageDoc);
        }
        OutputDocument& target = ownDocuments ? pageDoc : doc;
        try {
            const int pageNumber = session_->tiffPages[static_cast<std::size_t>(j)];
            const int placed = AddImagePage(target, path, ids::source::kTiff, position, pageNumber);
            if (!placed && !Settings().skipUnsupportedFile && !session_->alwaysSkipTiffPages &&
                !session_->Control().IsCancelled())
                AskPagePrompt(RunPrompt::BuildTiffPage, position, pageNumber, session_->alwaysSkipTiffPages);
            ++j;
            added += placed;
            ShowTiffPageProgress(j, position);
            if (ownDocuments)
                CloseOutputDocument(pageDoc, placed != 0);
        } catch (const std::exception& error) {
            target.failed = true;
            if (!ownDocuments)
                throw;  // the run's own document is lost: the driver reports it and ends the run
            ReportPDFError(error, target.path, texts::kBuildErrorCaption);
            break;
        }
    }
    if (pageDoc.pdf) {
        try {
            CloseOutputDocument(pageDoc, false);
        } catch (const std::exception& error) {
            ReportPDFError(error, pageDoc.path, texts::kBuildErrorCaption);
        }
    }
    return added > 0 ? 1 : 0;
}
