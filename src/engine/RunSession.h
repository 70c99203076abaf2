// What one run changes, a build's or a page tool's: its sources, its counts, the
// answers given to its questions, the current page list and sheet. Made where the run's
// sources are gathered on the UI thread and filled there before the worker starts; from
// then on only the worker reads and changes it. Its settings are gathered once and only
// read from then on. It is bound to one view and one
// run-state word for its whole life.
#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "engine/BuildSettings.h"
#include "engine/PageDecorator.h"
#include "engine/RunControl.h"
#include "engine/RunView.h"
#include "engine/SourceItem.h"
#include "engine/SourceList.h"

namespace velmora {

// Printed annotations of one source that the pages made from it do not show, as nothing
// draws their kind: each kind ("Caret") with the source's pages it was on, in the
// order met.
struct AnnotationsLeftOut {
    // What a message names of a source; one kind and one page more are kept to tell
    // that there are more.
    static constexpr std::size_t kKindsNamed = 8, kPagesNamed = 5;
    wxString path;
    std::vector<std::pair<wxString, std::vector<int>>> kinds;
};

class RunSession {
public:
    // `view` is missing where a run has nothing to show to (an engine without a window).
    RunSession(RunView* view, RunControl& control) : view_(view), control_(control) {}
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    bool HasView() const { return view_ != nullptr; }
    RunView& View() const { return *view_; }
    RunControl& Control() const { return control_; }

    // ---- the settings of the run, gathered before its worker reads them and read-only
    // from then on; a session made outside a run holds the defaults.
    const BuildSettings& Settings() const { return settings_; }
    // Once, where the run's settings are gathered, before a decorator is made from them.
    void UseSettings(BuildSettings settings) { settings_ = std::move(settings); }

    // ---- the sources
    // All items of the list, or the selected ones.
    bool allItems = true;
    bool recursive = false;
    int rawCount = 0;
    int acceptedCount = 0;
    int convertedCount = 0;
    wxString acceptedExtensions;
    // The accepted sources in build order: their list indices and a copy of their items
    // taken on the UI thread, so the worker never reads the list; or, for a sequence,
    // items the worker makes from it.
    std::vector<int> sourceIndices;
    SourceList sources;
    SourceSequence* sequence = nullptr;
    wxString currentFolder;

    // ---- the answers of the run
    int existingFileAnswer = -1;
    int newNameChoice = kAskNewName;
    wxString newName;
    bool alwaysSkipFiles = false;
    bool alwaysSkipTiffPages = false;
    bool alwaysSkipPdfPages = false;
    // The owner password of secured sources: remembered from the tool's options or the
    // last dialog answer; the skip answer holds for the rest of the run.
    wxString rememberedPassword;
    bool passwordReuse = false;
    bool skipProtectedFiles = false;
    // Damaged sources already reported in this run.
    std::set<wxString> reportedDamagedSources;
    // Every time a source could not be read (gone, damaged, changed while it was read;
    // not a secured one the person passed over), reported or not: a tool run tells from
    // it which sources it left out.
    int sourceReadFailures = 0;
    // Sources with annotations left out, in the order the run met them: told once at
    // the run's end.
    std::vector<AnnotationsLeftOut> annotationsLeftOut;
    std::map<wxString, std::size_t> annotationsLeftOutAt;  // by path, the index above
    void NoteAnnotationsLeftOut(const wxString& path, int pageNumber, const wxString& kinds);

    // ---- the work in hand
    wxString toolOutputPath;
    // The last output that found its name taken when it was placed, and the name it
    // took instead: what "open after building" opens in its stead.
    std::pair<wxString, wxString> placedElsewhere;
    // The pages of the current source that the run takes, in order: one list for a TIFF
    // source, one for a PDF source of a build or a tool.
    std::vector<int> tiffPages;
    std::vector<int> pdfPages;
    int TiffPageListLength() const { return static_cast<int>(tiffPages.size()); }
    int PdfPageListLength() const { return static_cast<int>(pdfPages.size()); }
    // The splitter's range in the current source, as its page answers for it.
    int splitFromPage = 1;
    int splitToPage = 1;
    // Each replaces the current list of its kind with the pages that the run's selection
    // takes from a source of `pageCount` pages (PageLists.cpp).
    const std::vector<int>& MakeTiffPageList(int pageCount);
    const std::vector<int>& MakeBuildPdfPageList(int pageCount);
    const std::vector<int>& MakeMergerPageList(int pageCount);
    // The splitter's range above, not the settings' from and to pages.
    const std::vector<int>& MakeSplitterPageList(int pageCount);
    const std::vector<int>& MakeExtractorPageList(int pageCount);
    // The pages kept after removing the selection's pages.
    const std::vector<int>& MakeRemoverPageList(int pageCount);
    bool libraryFault = false;
    int sheetNumber = 0;
    // An output could not be written, or an error ended the run: the run never ends
    // with its success message.
    bool runFailed = false;
    // Sources that could not be loaded (skipped, with or without a question): the run
    // did not build everything it was given. A tool run counts those it could not read.
    int leftOutCount = 0;
    // Destinations skipped by the existing-file policy (the user's choice, not a file
    // left out).
    int destinationsSkipped = 0;
    // New-name questions the person cancelled: those outputs were not written, and the
    // run does not end as a success.
    int namesNotGiven = 0;
    // The last folder a probe file could be made in: a run that writes thousands of
    // outputs into one folder probes it once.
    wxString folderTakingNewFiles;

    // ---- what the window and the worker tell each other while the run goes on
    // The window's Background button was pressed.
    std::atomic<bool> background{false};
    // A session end cancelled the run: the computer is switched off when it has ended.
    std::atomic<bool> powerOffArmed{false};
    // The worker has done the run's end steps.
    std::atomic<bool> finished{false};

private:
    RunView* view_;
    RunControl& control_;
    // Before the decorator, which reads it to the end.
    BuildSettings settings_;

public:
    // Headers, footers and watermarks of a build, made from the run's settings once they
    // are gathered; a page tool's run copies pages as they are and has none.
    std::unique_ptr<PageDecorator> decorator;
};

}  // namespace velmora
