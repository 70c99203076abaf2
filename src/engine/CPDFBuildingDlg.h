// The engine of a build: checks the sources and the destination, runs the build on
// its own thread, names and guards each output, places every source page through the
// PDF layer and reports progress, questions and errors to its run view. It owns no
// window: the build window (engine/ui) is its run view and forwards the buttons here.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "engine/BuildDiskChecks.h"
#include "engine/BuildSettings.h"
#include "engine/BuildSource.h"
#include "engine/DecorationLayout.h"
#include "engine/DestinationNaming.h"
#include "engine/MainWindowAccess.h"
#include "engine/RunControl.h"
#include "engine/RunSession.h"
#include "engine/RunTexts.h"
#include "engine/RunView.h"
#include "engine/SettingsPagesValues.h"
#include "engine/SourceItem.h"
#include "engine/TemporaryFile.h"
#include "engine/TiffSource.h"
#include "engine/ToolKind.h"
#include "engine/ToolRunInputs.h"
#include "platform/Power.h"
#include "platform/Shell.h"
#include "resources/ids.h"

struct PDF;
class CPDFBuildingDlg;

namespace velmora {

class ToolPolicy;
enum class ToolOutputs;

// Everything a build talks to besides the PDF layer.
struct BuildServices {
    RunView* view = nullptr;
    BuildSource* source = nullptr;
    MainWindowAccess* mainWindow = nullptr;
    Shell* shell = nullptr;
    Power* power = nullptr;
};

// The output page being filled: whether a page is open, and how many cells of an
// N-up sheet are used; and how many pages the document has begun.
struct SheetState {
    int pageOpen = 0;
    int cellCounter = 0;
    int pagesBegun = 0;
};

struct PdfDeleter {
    void operator()(PDF* pdf) const;
};
using PdfObject = std::unique_ptr<PDF, PdfDeleter>;

// The in-memory document, never written, in which sources are opened for counting and
// queries; a failed open gives -1 there instead of an error.
void BeginScratchDocument(PDF* pdf);
void EndScratchDocument(PDF* pdf);

// Where an output goes, by the run's choice for an existing file, and what that choice
// is applied again to when another file takes the name before the output is placed.
struct DestinationChoice {
    wxString path;         // empty: skipped
    bool replaces = false; // overwrite was chosen for the file there
    wxString skipped;      // the existing file a skip left alone
    wxString first;        // the name as first given, which numbered names build on
    bool tool = false;     // a page tool's output, by the tool's answers
};

// One output document of a run.
struct OutputDocument {
    OutputDocument() = default;
    OutputDocument(OutputDocument&&) = default;
    // The old object goes before its temporary files (members are assigned in order).
    OutputDocument& operator=(OutputDocument&&) = default;
    // The library may read a source file until the document is closed or deleted, so
    // the object goes first and the files it used after it.
    ~OutputDocument() { pdf.reset(); }

    PdfObject pdf;
    bool begun = false;
    // A library error was thrown: the object may only be deleted.
    bool failed = false;
    // The run's sources counted as converted whose pages are in this document: they are
    // not converted after all when the document is lost.
    int counted = 0;
    wxString path;
    DestinationChoice destination;
    // The caption of the message that says it was not placed.
    wxString caption;
    SheetState sheet;
    // Files made for this document's sources, removed once the document is gone.
    std::vector<TemporaryFile> temporaries;
};

}  // namespace velmora

// The build thread: runs the owner's BuildAll once.
class CConvertImagesToPDFAdmin {
public:
    explicit CConvertImagesToPDFAdmin(CPDFBuildingDlg* owner) : owner_(owner) {}
    ~CConvertImagesToPDFAdmin();
    // False, with the system's words in *why, when no thread could be made (the
    // session's task limit): nothing runs.
    bool Start(wxString* why);
    // Lowers the thread's scheduling priority (background mode).
    void LowerPriority();

private:
    CPDFBuildingDlg* owner_;
    std::thread thread_;
    std::atomic<int> threadId_{0};
};

class CPDFBuildingDlg {
public:
    CPDFBuildingDlg(const velmora::BuildServices& services, const velmora::SettingsPagesValues& settings);
    ~CPDFBuildingDlg();
    CPDFBuildingDlg(const CPDFBuildingDlg&) = delete;
    CPDFBuildingDlg& operator=(const CPDFBuildingDlg&) = delete;

    void SetAllFiles(int all);

    // ---- the start of a tool run, on the UI thread: its inputs taken as one value, the
    // sources among them, and the view and run-state word of the window that shows it.
    // A tool whose policy needs sources says when there is none and returns 0.
    int PrepareToolSources(velmora::ToolKind kind, velmora::ToolRunInputs inputs, velmora::RunView& view,
                           velmora::RunControl& control);
    int PrepareMergerSources(velmora::ToolRunInputs inputs, velmora::RunView& view, velmora::RunControl& control)
    {
        return PrepareToolSources(velmora::ToolKind::kMerger, std::move(inputs), view, control);
    }
    int PrepareSplitterSources(velmora::ToolRunInputs inputs, velmora::RunView& view, velmora::RunControl& control)
    {
        return PrepareToolSources(velmora::ToolKind::kSplitter, std::move(inputs), view, control);
    }
    int PrepareExtractorSources(velmora::ToolRunInputs inputs, velmora::RunView& view, velmora::RunControl& control)
    {
        return PrepareToolSources(velmora::ToolKind::kExtractor, std::move(inputs), view, control);
    }
    int PrepareRemoverSources(velmora::ToolRunInputs inputs, velmora::RunView& view, velmora::RunControl& control)
    {
        return PrepareToolSources(velmora::ToolKind::kRemover, std::move(inputs), view, control);
    }
    // The name dialog of a tool run, where overwriting is offered unless the output is
    // one of the run's sources.
    wxString AskNewToolDestinationPath(const wxString& path);

    // ---- start of a build, on the UI thread
    // Runs the checks and starts the build thread; false after a failed check, whose
    // message has been shown (the window then closes without a run). The disk is read
    // on the calling thread: for tests and benchmarks only; a window begins and
    // finishes the checks instead, reading the disk beside it in between.
    bool OnInitDialog();
    bool RunPreBuildChecks();
    // The checks that read nothing, up to the first that needs the disk; false after a
    // failed one (its message shown). `toRead` gets what the rest need from the disk.
    bool BeginPreBuildChecks(velmora::BuildDiskChecks* toRead);
    // The rest of the checks, in their order, with what was read; false after a failed
    // one (its message shown).
    bool FinishPreBuildChecks(const velmora::BuildDiskAnswer& read);
    // After the checks passed: the build thread starts. False when it could not (no
    // thread to be had), its message shown: nothing was built.
    bool StartRun();
    // A build whose checks did not pass: the list read recursively for it is read again.
    void ChecksFailed();

    // ---- buttons and system notices, on the UI thread
    void OnPause();
    void OnContinue();
    void OnCancel();
    // Log-off or shut-down asked: refused while a run is going (it is cancelled and
    // the computer switched off once it has ended).
    bool OnQueryEndSession();
    // The system is about to suspend: the run pauses and lets it go (until Continue).
    void OnSuspendNotice();
    void OnBackgroundClicked();
    // Some checks of the started build wait for its worker to read the source list:
    // the view hears ChecksPassed() once they have passed.
    bool ChecksStillToRun() const { return session_->sequence != nullptr; }

    // The run state; the worker's poll waits while paused.
    int GetRunState();
    const velmora::RunControl& GetRunControl() const { return run_; }

    // ---- the build, on the build thread
    void BuildAll();

    // An output of the run could not be written, or an error ended it.
    bool RunFailed() const { return session_->runFailed; }
    int LeftOutCount() const { return session_->leftOutCount; }
    // Outputs not written because the person cancelled their new-name question.
    int NamesNotGiven() const { return session_->namesNotGiven; }
    // The sources that went into an output.
    int ConvertedCount() const { return session_->convertedCount; }
    // The sources the run was given.
    int SourceCount() const { return session_->acceptedCount; }

    // ---- PDF sources (PdfSources.cpp). The page counts open the source in a scratch
    // document, asking for its owner password when it does not open without one, and
    // report library errors to the run's view; 1 when the count was read. The tools
    // count theirs the same way, or open them once for the count and the pages
    // (OpenToolSource).
    int GetBuildSourcePageCount(const wxString& path, int& pageCount);

    // ---- a page tool's run (ToolDrivers.cpp), on the tool's worker after the source
    // preparation: the shared loop over the inputs the preparation took, with what sets
    // the tool apart asked of its policy. The tools' own names for it follow.
    void RunTool(velmora::ToolKind kind);
    void RunFileMerger() { RunTool(velmora::ToolKind::kMerger); }
    void RunFileSplitter() { RunTool(velmora::ToolKind::kSplitter); }
    void RunPageExtractor() { RunTool(velmora::ToolKind::kExtractor); }
    void RunPageRemover() { RunTool(velmora::ToolKind::kRemover); }

private:
    // checks (BuildChecks.cpp)
    void BuildSourceIndexList();
    // A source sequence is read on the build thread, with its progress, before the
    // checks that walk the sources; false when the run must end without a build.
    bool ReadSourceSequence();
    bool CheckSourcesPresent();
    bool CheckFreeDiskSpace(const velmora::BuildDiskAnswer& read);
    bool CheckDestinationNotSource();
    // On the build thread for a sequence (where Cancel stops the walk); else with what
    // was read beside the window.
    bool CheckSourcesAccessible();
    bool CheckSourcesAccessible(const velmora::BuildDiskAnswer& read);
    void ShowSourceMissing(const wxString& path);
    bool CheckPageCellsFit();
    bool CheckPasswordsUsable();
    // False, with the sequence's message, once the source sequence can no longer be
    // trusted (its file changed under the build).
    bool CheckSourcesUnchanged();
    bool StartBuildThread();
    void ShowCheckMessage(const wxString& text, velmora::MessageIcon icon);

    // naming (BuildDriver.cpp)
    velmora::BuildNamingContext NamingContext() const;
    wxString GetBuildDestinationPath(int position, bool allInOne) const;
    int GetExistingFilePolicy(const wxString& path) const;
    wxString AskNewDestinationPath(const wxString& path);
    wxString AskNewName(const wxString& path, bool overwriteUnavailable);
    bool IsSourcePath(const wxString& path) const;
    bool IsPdfAccepted() const;
    // The PDF version of the outputs: set by the security level ("1.3" to "1.6").
    const char* GetOutputCompatibility() const;
    // The destination to write when `first` exists, by the run's policy (a tool run's
    // when `tool`); its path is empty when it is skipped. A run's own source is never
    // overwritten. With `taken`, the choice is made again for that name, which another
    // file took after it was chosen.
    velmora::DestinationChoice ResolveExistingDestination(const wxString& first, bool tool = false,
                                                          const wxString& taken = wxString());
    void AskFilePrompt(int position);

    // output documents (OutputDocument.cpp)
    bool NewOutputDocument(velmora::OutputDocument& doc, const velmora::DestinationChoice& destination,
                           const wxString& caption);
    void ApplyOutputSecurity(PDF* pdf);
    bool BeginOutputDocument(velmora::OutputDocument& doc);
    // False, with *cause set (the system's words), when the destination's folder takes
    // no new file.
    bool CanWriteDestination(const wxString& path, wxString* cause) const;
    // Why a destination could not be begun: the file or folder, and the cause.
    wxString DestinationFailureText(const velmora::OutputDocument& doc, const wxString& cause) const;
    void SetUpBuildDocument(velmora::OutputDocument& doc);
    // A tool's output: warnings off and the document information only; a library error
    // is reported with the tool's caption.
    void SetUpToolDocument(velmora::OutputDocument& doc, const char* caption);
    void SetDocumentInfo(PDF* pdf);
    void SetViewerPreferences(PDF* pdf);
    void SetFontEmbedding(PDF* pdf);
    void CloseOutputDocument(velmora::OutputDocument& doc, bool holdsPages);
    // Unless overwriting was chosen, the document is placed only under a free name,
    // the run's choice applied again to a name taken meanwhile.
    void KeepOtherFiles(velmora::OutputDocument& doc);
    // A document with pages that is not written: the run failed and its sources are not converted.
    void LoseOutputDocument(const velmora::OutputDocument& doc);
    // Reported to `owner`, or to the run's view.
    void ReportPDFError(const std::exception& error, const wxString& name, const wxString& caption,
                        velmora::RunView* owner = nullptr);

    // TIFF sources (TiffPages.cpp)
    // `copy` holds the temporary copy when one was written. -1 when the copy could not be
    // written (reported): the source is not built.
    int PrepareTiffSource(const wxString& path, velmora::TiffSourceFacts& facts, int& opened,
                          velmora::TemporaryFile& copy);
    int AddTiffPages(velmora::OutputDocument& doc, const wxString& path, int position);
    void AskPagePrompt(velmora::RunPrompt prompt, int position, int pageNumber, bool& alwaysSkip);
    void ShowAnalyzingFile(const wxString& fileName, const velmora::TiffSourceFacts& facts);
    void ShowAnalyzeProgress(int done, int total);
    void ShowTiffPageProgress(int done, int position);
    void ShowPageProgress(int done, int total, const wxString& name);

    // PDF sources (PdfSources.cpp)
    struct PdfOpener {
        velmora::RunView* owner;
        // The merger retries the remembered password only while its reuse flag is set.
        bool retryOnlyWhenReusing;
        // The source's pages go to many outputs of its own (split, a file per page).
        bool manyOutputs = false;
        // The open options: `password` ("password {...}" or none) and the rest.
        std::string Options(const std::string& password = {}) const;
    };
    PdfOpener BuildOpener();
    int OpenSourcePdf(PDF* pdf, const wxString& path, const PdfOpener& opener);
    int PromptOwnerPassword(PDF* pdf, int& handle, const wxString& path, const PdfOpener& opener);
    int GetSourcePageCount(const wxString& path, int& pageCount, const PdfOpener& opener);
    int AddBuildPdfPages(velmora::OutputDocument& doc, const wxString& path, int position);
    int AddPdfPage(velmora::OutputDocument& doc, int input, int pageNumber, int position);
    void ShowPdfPageProgress(int done, int position);
    // Once at the end of a run: the sources whose printed annotations were left out.
    void ShowAnnotationsLeftOut(const wxString& caption);

    // the page tools (ToolDrivers.cpp)
    struct ToolRun {
        const velmora::ToolPolicy& policy;
        const velmora::ToolRunInputs& inputs;
        velmora::ToolOutputs outputs;
    };
    void RunTool(const ToolRun& tool);
    bool ToolOutputsReplaceNoSource(const ToolRun& tool);
    // The name of the first output of the source at `position`, before the existing-file policy.
    wxString ToolFirstOutputPath(const ToolRun& tool, int position) const;
    PdfOpener ToolOpener(const ToolRun& tool);
    bool NewToolDocument(const ToolRun& tool, velmora::OutputDocument& doc, const velmora::DestinationChoice& destination);
    // A source whose pages go to outputs of their own (splitter, extractor one page per
    // file), opened once in an object of its own with the tools' opener: its page count,
    // and the pages each output imports from that one parse. No input (and no pages)
    // when it could not be opened; the prompts or the message have been shown.
    struct ToolSource {
        velmora::PdfObject pdf;
        int input = -1;
        int pageCount = 0;
    };
    ToolSource OpenToolSource(const wxString& path);
    int AddToolPagesToOneOutput(const ToolRun& tool, velmora::OutputDocument& doc, int position);
    int AddToolPagesToOwnOutputs(const ToolRun& tool, const ToolSource& source, int position);
    void ShowToolFileProgress(const ToolRun& tool, int done, const wxString& name);
    void ShowToolPageProgress(const ToolRun& tool, int done);
    velmora::RunView& View() { return session_->View(); }
    // The run's settings, read-only once gathered.
    const velmora::BuildSettings& Settings() const { return session_->Settings(); }

    // image pages and their placement (ImagePages.cpp); a TIFF page number above 0
    // loads that page of a TIFF file.
    int AddImagePage(velmora::OutputDocument& doc, const wxString& path, int sourceType, int position,
                     int tiffPage = 0);
    int LoadImage(PDF* pdf, const char* type, const std::string& path, const char* options);
    void BeginSheet(PDF* pdf, velmora::SheetState& sheet);
    using FitCall = void (*)(PDF*, int, double, double, const char*);
    using CloseCall = void (*)(PDF*, int);
    // Begins a sheet when needed, fits the image or page into its cell, releases it,
    // has the run's decorator decorate it and ends a full sheet.
    void PlaceInCell(velmora::OutputDocument& doc, FitCall fit, CloseCall close, int handle, int position);
    // Places an image (PDF_fit_image) or an imported page (PDF_fit_pdi_page).
    void FitInCell(PDF* pdf, FitCall fit, int handle, const velmora::SheetState& sheet, int position);
    void CountCell(velmora::SheetState& sheet);
    void EndSheet(PDF* pdf, velmora::SheetState& sheet);
    void ApplyPageTransition(PDF* pdf);
    void ApplyCropBox(PDF* pdf);
    void AbandonPageAfterFault(PDF* pdf, velmora::SheetState& sheet);
    bool IsAllToOneOnFixedSize() const;

    // progress and the end of a run (RunProgress.cpp)
    void ShowFileStarted(int i);
    void ShowFileFinished(int i);
    void ShowFileProgress(int done, const wxString& name);
    // Reading a source sequence: the file bar in percent, the count of entries so far.
    void ShowReadingProgress(int percent, std::size_t listed);
    void ShowBuildResult(int converted);
    void RunAfterBuildActions(const wxString& lastDestination);

    velmora::BuildServices services_;
    const velmora::SettingsPagesValues settingsPages_;
    // The build window's own run-state word, which its buttons change.
    velmora::RunControl run_;

    // Whether the program was started from the file manager, for the object's life.
    const int shellInvoked_;
    // Whether the next run takes all items or the selected ones (SetAllFiles); each run
    // keeps its own copy from when its sources are gathered.
    int allItems_ = 1;
    // A tool run's inputs as its preparation took them (its sources moved into the run).
    velmora::ToolRunInputs toolInputs_;
    // The run in hand: made where its sources are gathered (RunPreBuildChecks for a
    // build, the Prepare... methods for a tool). Until then one bound to the build's own
    // view and word serves the calls made outside a run (page counts, page lists).
    std::unique_ptr<velmora::RunSession> session_;

    // Held from the start of a run until its end steps are done, so that a shutdown or
    // suspend waits for the reactions the run has to them.
    void HoldPowerDelay();
    void ReleasePowerDelay();
    mutable std::mutex powerDelayMutex_;
    std::unique_ptr<velmora::PowerDelay> powerDelay_;

    // Last: the thread ends before anything it uses goes.
    std::unique_ptr<CConvertImagesToPDFAdmin> buildThread_;
};
