// The body of the build thread: walks the accepted sources, names and guards each
// destination, opens and closes the output documents and ends the run.
#include <utility>

#include "engine/CPDFBuildingDlg.h"
#include "platform/NativePath.h"
#include "engine/DestinationNaming.h"
#include "engine/SourceTypes.h"
#include "pdf/pdf.h"
#include "resources/ids.h"

using namespace velmora;

BuildNamingContext CPDFBuildingDlg::NamingContext() const
{
    return BuildNamingContext{&Settings().destination, session_->recursive, shellInvoked_ != 0,
                              session_->currentFolder};
}

wxString CPDFBuildingDlg::GetBuildDestinationPath(int position, bool allInOne) const
{
    return velmora::GetBuildDestinationPath(NamingContext(), session_->sources.At(position),
                                            allInOne);
}

bool CPDFBuildingDlg::IsPdfAccepted() const { return ExtensionListHas(session_->acceptedExtensions, ".pdf "); }

bool CPDFBuildingDlg::IsSourcePath(const wxString& path) const
{
    for (std::size_t i = 0; i < session_->sources.Size(); ++i)
        if (IsSameFile(path, session_->sources.At(i).fullPath))
            return true;
    return false;
}

int CPDFBuildingDlg::GetExistingFilePolicy(const wxString& path) const
{
    return velmora::GetExistingFilePolicy(session_->existingFileAnswer,
                                          Settings().destination.existingFileOption, IsPdfAccepted(),
                                          !path.empty() && IsSourcePath(path));
}

wxString CPDFBuildingDlg::AskNewDestinationPath(const wxString& path) { return AskNewName(path, IsPdfAccepted()); }

wxString CPDFBuildingDlg::AskNewToolDestinationPath(const wxString& path)
{
    return AskNewName(path, IsSourcePath(path));
}

wxString CPDFBuildingDlg::AskNewName(const wxString& path, bool overwriteUnavailable)
{
    NewNameRequest request;
    request.shownText = GetFileNameOfPath(path);
    request.overwriteUnavailable = overwriteUnavailable;
    request.choice = session_->newNameChoice;
    request.newName = session_->newName;
    const NewNameAnswer answer = View().AskNewName(request);
    if (!answer.ok) {
        ++session_->namesNotGiven;
        return wxString();
    }
    int choice = answer.choice;
    if (choice == kOverwrite && request.overwriteUnavailable)
        choice = kAskNewName;
    session_->newNameChoice = choice;
    session_->newName = answer.newName;
    session_->existingFileAnswer = choice;
    if (choice == kAskNewName)
        return GetFolderOfPath(path) + answer.newName + ".pdf";
    return path;
}

DestinationChoice CPDFBuildingDlg::ResolveExistingDestination(const wxString& first, bool tool, const wxString& taken)
{
    DestinationChoice choice;
    choice.first = first;
    choice.tool = tool;
    wxString destination = taken.empty() ? first : taken;
    // A taken name is in use by something, whatever it is (a link to nowhere too).
    bool inUse = !taken.empty();
    int counter = 0;
    while (!destination.empty() && (std::exchange(inUse, false) || FileExists(destination))) {
        const bool isSource = IsSourcePath(destination);
        int policy = kAskNewName;
        if (!tool)
            policy = GetExistingFilePolicy(destination);
        else if (session_->existingFileAnswer >= 0)
            policy = session_->existingFileAnswer == kOverwrite && isSource ? kAskNewName
                                                                            : session_->existingFileAnswer;
        switch (policy) {
        case kAutoRename:
            destination = MakeNumberedPath(first, ++counter);
            break;
        case kOverwrite:
            choice.path = destination;
            choice.replaces = true;
            return choice;
        case kAskNewName:
            destination = tool ? AskNewToolDestinationPath(destination) : AskNewDestinationPath(destination);
            break;
        default:
            choice.skipped = destination;
            return choice;
        }
    }
    choice.path = destination;
    return choice;
}

void CPDFBuildingDlg::AskFilePrompt(int position)
{
    const RunPromptTexts& prompt = GetRunPromptTexts(RunPrompt::BuildFile);
    const CheckBoxAnswer answer = View().AskWithCheckBox(
        MakeRunPromptText(RunPrompt::BuildFile, session_->sources.At(position).fileName),
        prompt.caption, prompt.checkBoxText);
    if (!answer.yes)
        session_->Control().Cancel();
    session_->alwaysSkipFiles = answer.checked;
}

void CPDFBuildingDlg::BuildAll()
{
    const BuildMode buildMode = Settings().buildMode;
    if (session_->sequence && !ReadSourceSequence()) {
        // Stopped while reading, or a check failed (its message has been shown). A
        // shut-down that cancelled the reading still switches the computer off.
        session_->finished = true;
        ReleasePowerDelay();
        if (session_->powerOffArmed.exchange(false)) {
            wxString ignored;
            services_.power->PowerOff(&ignored);
        }
        View().EndRun();
        return;
    }
    if (session_->sequence)
        View().ChecksPassed();

    OutputDocument doc;
    wxString destination;
    // The last path the run worked with, also when that destination existed and was
    // skipped: it is what "open after building" opens.
    wxString lastDestination;
    int position = 0;
    while (position < session_->acceptedCount && GetRunState() != session_->Control().codes().cancelled) {
        session_->libraryFault = false;
        ShowFileStarted(position);
        const SourceItem item = session_->sources.At(position);
        if (!CheckSourcesUnchanged()) {
            // The names may now be any others: what this run's document holds is not
            // what was asked for.
            doc.failed = true;
            break;
        }
        const int sourceType = GetSourceFileType(GetExtensionKey(item.fileName));

        TiffSourceFacts tiff;
        int tiffOpened = 0;
        wxString sourcePath = item.fullPath;
        // Removed at the end of the source unless a document still open reads from it.
        TemporaryFile tiffCopy;
        const int tiffPrepared =
            sourceType == ids::source::kTiff ? PrepareTiffSource(item.fullPath, tiff, tiffOpened, tiffCopy) : 0;
        if (tiffPrepared < 0) {
            // The copy its pages are read from could not be written (the message said
            // why): the file is not built, and the end of the run says so.
            session_->runFailed = true;
            ++position;
            ShowFileFinished(position);
            continue;
        }
        if (tiffPrepared && tiff.compressionMark == TiffSourceFacts::kHasOldJpeg && !tiffCopy.empty())
            sourcePath = FromNativePath(tiffCopy.path());
        // One PDF per TIFF page: the pages get documents of their own, none is made
        // under the source's own name.
        const bool tiffPagesOwnDocuments = tiffOpened && Settings().tiffOutput == TiffOutput::kOnePdfPerPage;

        if (!doc.pdf && !tiffPagesOwnDocuments) {
            const DestinationChoice choice =
                ResolveExistingDestination(GetBuildDestinationPath(position, buildMode == BuildMode::kAllToOne));
            destination = choice.path;
            lastDestination = destination.empty() ? choice.skipped : destination;
            if (destination.empty()) {
                if (buildMode == BuildMode::kAllToOne) {
                    position = session_->acceptedCount;
                } else {
                    ++position;
                    ShowFileFinished(position);
                }
                continue;
            }
            if (!NewOutputDocument(doc, choice, texts::kBuildingCaption) || !BeginOutputDocument(doc))
                break;
            SetUpBuildDocument(doc);
        }

        int pdfPageCount = 0;
        const int pdfCounted =
            sourceType == ids::source::kPdf ? GetBuildSourcePageCount(item.fullPath, pdfPageCount) : 0;

        int result = 0;
        const int destinationsSkipped = session_->destinationsSkipped;
        try {
            if (tiffOpened) {
                if (tiffPagesOwnDocuments && doc.pdf)
                    CloseOutputDocument(doc, session_->convertedCount > 0);
                session_->MakeTiffPageList(tiff.pageCount);
                // The document may read the copy's pages again until it is closed.
                if (!tiffPagesOwnDocuments && !tiffCopy.empty())
                    doc.temporaries.push_back(std::move(tiffCopy));
                result = AddTiffPages(doc, sourcePath, position);
            } else if (pdfCounted) {
                session_->MakeBuildPdfPageList(pdfPageCount);
                result = AddBuildPdfPages(doc, item.fullPath, position);
            } else {
                result = AddImagePage(doc, item.fullPath, sourceType, position);
            }
            // A one-page TIFF has had its page question already.
            const bool askedPerPage = tiffOpened && tiff.pageCount == 1;
            if (result == 0 && !Settings().skipUnsupportedFile && !session_->alwaysSkipFiles &&
                !session_->Control().IsCancelled() && !askedPerPage)
                AskFilePrompt(position);
            ++position;
            if (result == 0 && !session_->Control().IsCancelled() &&
                session_->destinationsSkipped == destinationsSkipped)
                ++session_->leftOutCount;
            if (result == 1) {
                ++session_->convertedCount;
                if (doc.pdf && !tiffPagesOwnDocuments)
                    ++doc.counted;
            }
            ShowFileFinished(position);
            if (buildMode == BuildMode::kOneToOne && doc.pdf)
                CloseOutputDocument(doc, result != 0);
        } catch (const std::exception& error) {
            doc.failed = true;
            session_->runFailed = true;
            ReportPDFError(error, destination, texts::kBuildErrorCaption);
            break;
        }
    }

    if (doc.pdf) {
        try {
            CloseOutputDocument(doc, session_->convertedCount > 0);
        } catch (const std::exception& error) {
            ReportPDFError(error, destination, texts::kBuildErrorCaption);
        }
        doc = OutputDocument();
    }
    if (!lastDestination.empty() && lastDestination == session_->placedElsewhere.first)
        lastDestination = session_->placedElsewhere.second;
    session_->finished = true;
    // The output is complete: a shutdown or suspend need not wait any longer (switching
    // the computer off below must not wait for this run either).
    ReleasePowerDelay();
    RunAfterBuildActions(lastDestination);
    ShowAnnotationsLeftOut(texts::kBuildingCaption);
    if (!shellInvoked_) {
        ShowBuildResult(session_->convertedCount);
        services_.mainWindow->RestoreFromTray();
    } else if (session_->leftOutCount > 0 && !session_->runFailed && !session_->Control().IsCancelled()) {
        // Skipped without a word during the run: the file manager's build says so at
        // its end, or no one would know.
        ShowBuildResult(session_->convertedCount);
    }
    View().EndRun();
}
