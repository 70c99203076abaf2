// The checks before a build: which sources it takes, and whether they, the
// destination and the disk allow the run.
#include <algorithm>
#include <limits>
#include <optional>

#include <filesystem>

#include "engine/CPDFBuildingDlg.h"
#include "engine/ToolPolicy.h"
#include "engine/DestinationNaming.h"
#include "engine/PageLayout.h"
#include "engine/SourceTypes.h"
#include "pdf/pdf.h"
#include "platform/ByteSize.h"
#include "resources/ids.h"

using namespace velmora;

// Without a view the check still fails, just without a message.
void CPDFBuildingDlg::ShowCheckMessage(const wxString& text, MessageIcon icon)
{
    if (session_->HasView())
        View().ShowMessage(text, texts::kBuildingCaption, icon);
}

// Reads the disk on the calling thread. The empty `wanted` means every source is looked at.
bool CPDFBuildingDlg::RunPreBuildChecks()
{
    BuildDiskChecks toRead;
    return BeginPreBuildChecks(&toRead) && FinishPreBuildChecks(ReadBuildDiskChecks(toRead, *services_.shell, {}));
}

// The three steps must run in order: Begin fills `toRead`, the disk is read, then Finish judges
// the answer. Begin fails only when no sources are found, and its message has then been shown.
bool CPDFBuildingDlg::BeginPreBuildChecks(BuildDiskChecks* toRead)
{
    // A run of its own, talking to the build window; it starts unfinished, with nothing
    // of an earlier run to undo.
    session_ = std::make_unique<RunSession>(services_.view, run_);
    session_->allItems = allItems_ != 0;
    BuildSettings settings;
    GatherBuildSettings(settingsPages_, settings);
    session_->UseSettings(std::move(settings));
    session_->decorator = std::make_unique<PageDecorator>(session_->Settings(), View());
    BuildSource& source = *services_.source;
    session_->recursive = services_.mainWindow->IsRecursiveBuild();
    session_->currentFolder = source.GetCurrentFolder();
    // Runs started from the file manager accept every supported type; others accept the source's
    // own list.
    session_->acceptedExtensions = shellInvoked_ ? GetAllSupportedExtensions() : source.GetAcceptedExtensions();
    session_->sequence = shellInvoked_ ? source.GetShellListSequence() : nullptr;
    if (session_->sequence) {
        // Reading a long list here would keep the window from showing: the build thread
        // reads it and then runs the checks that walk the sources.
        session_->sourceIndices.clear();
        session_->sources.Clear();
        session_->rawCount = session_->acceptedCount = 0;
    } else {
        BuildSourceIndexList();
        if (!CheckSourcesPresent())
            return false;
        // Clone gives copies that share no buffer with the session's strings, since the disk may
        // be read beside the window.
        toRead->sources.reserve(session_->sources.Size());
        for (std::size_t i = 0; i < session_->sources.Size(); ++i)
            toRead->sources.push_back(session_->sources.At(i).fullPath.Clone());
    }
    const DestinationSettings& destination = Settings().destination;
    toRead->folder = (destination.folderOption == FolderOption::kSetFolder ? destination.folder : session_->currentFolder).Clone();
    return true;
}

bool CPDFBuildingDlg::FinishPreBuildChecks(const BuildDiskAnswer& read)
{
    if (session_->sequence)
        return CheckFreeDiskSpace(read) && CheckPageCellsFit() && CheckPasswordsUsable();
    // The checks stop at the first failure, so only its message is shown. With a sequence, the
    // source checks wait for ReadSourceSequence because the sources are not yet known.
    return CheckFreeDiskSpace(read) && CheckDestinationNotSource() && CheckSourcesAccessible(read)
           && CheckPageCellsFit() && CheckPasswordsUsable();
}

bool CPDFBuildingDlg::ReadSourceSequence()
{
    View().SetProgressRange(ids::build::kFileBar, 100);
    int shown = -1;
    SourceSequence& sequence = *session_->sequence;
    // Returning false stops the reading once the run is cancelled.
    const bool read = sequence.Read(session_->acceptedExtensions, [&](std::uint64_t done, std::uint64_t total,
                                                                      std::size_t listed) {
        if (GetRunState() == session_->Control().codes().cancelled)
            return false;
        // For example, 30 done of 120 gives 25. Done beyond total clamps to 100, and a total of 0
        // gives 100.
        const int percent = total > 0 ? static_cast<int>(std::min(done, total) * 100 / total) : 100;
        // The view is updated only when the percentage changes.
        if (percent != shown) {
            shown = percent;
            ShowReadingProgress(percent, listed);
        }
        return true;
    });
    if (!read)
        return false;
    session_->sources.Use(&sequence);
    if (!CheckSourcesUnchanged())
        return false;
    constexpr std::size_t kMost = static_cast<std::size_t>(std::numeric_limits<int>::max());
    // Counts beyond int's range are clamped to its maximum.
    session_->rawCount = static_cast<int>(std::min(sequence.ListedCount(), kMost));
    session_->acceptedCount = static_cast<int>(std::min(sequence.Count(), kMost));
    // These run on the build thread, and this overload of the accessibility check polls for
    // Cancel.
    if (!CheckSourcesPresent() || !CheckDestinationNotSource() || !CheckSourcesAccessible())
        return false;
    // The file bar switches from percent to a count of sources.
    View().SetProgressRange(ids::build::kFileBar, session_->acceptedCount);
    return true;
}

void CPDFBuildingDlg::BuildSourceIndexList()
{
    const BuildSource& source = *services_.source;
    std::vector<int> listed;
    // The list comes from the file manager, from all items, or from the selection; recursive runs
    // use the recursive count and indices.
    if (shellInvoked_) {
        session_->rawCount = source.GetShellListCount();
        listed = source.GetShellListIndices();
    } else if (session_->allItems) {
        session_->rawCount = session_->recursive ? source.GetRecursiveItemCount() : source.GetFileCount();
        listed = session_->recursive ? source.GetRecursiveIndicesForAll() : source.GetAllBuildIndices();
    } else {
        session_->rawCount = session_->recursive ? source.GetRecursiveItemCount() : source.GetSelectedCount();
        listed = session_->recursive ? source.GetRecursiveIndicesForSelection() : source.GetSelectedBuildIndices();
    }

    session_->sourceIndices.clear();
    session_->sources.Clear();
    // Bounded by rawCount: 10 listed with rawCount 8 walks 8, and a negative rawCount walks none.
    const std::size_t walked = std::min(listed.size(), static_cast<std::size_t>(std::max(session_->rawCount, 0)));
    for (std::size_t n = 0; n < walked; ++n) {
        SourceItem item = source.GetBuildItem(listed[n]);
        // A file of an accepted type is a source whatever its size: one too short to be
        // read is asked about or counted as left out by the run, never dropped unheard.
        if (!ExtensionListHas(session_->acceptedExtensions, GetExtensionKey(item.fileName)))
            continue;
        // sourceIndices and sources grow together, so one position names the same item in both.
        session_->sourceIndices.push_back(listed[n]);
        session_->sources.Add(std::move(item));
    }
    session_->acceptedCount = static_cast<int>(session_->sources.Size());
}

// Returns 1 to go on, or 0 when a tool that needs sources at start has none (its message shown).
int CPDFBuildingDlg::PrepareToolSources(ToolKind kind, ToolRunInputs inputs, RunView& view, RunControl& control)
{
    // A run of its own, talking to the tool's progress window.
    session_ = std::make_unique<RunSession>(&view, control);
    session_->allItems = inputs.allFiles;
    // The same form IsPdfAccepted looks for, so tool runs count as accepting PDF.
    session_->acceptedExtensions = ".pdf ";
    session_->rawCount = static_cast<int>(inputs.sources.size());
    session_->sourceIndices.clear();
    session_->sources.Clear();
    for (SourceItem& item : inputs.sources)
        session_->sources.Add(std::move(item));
    inputs.sources.clear();
    session_->acceptedCount = static_cast<int>(session_->sources.Size());
    toolInputs_ = std::move(inputs);
    if (ToolPolicyOf(kind).NeedsSourcesAtStart())
        return CheckSourcesPresent() ? 1 : 0;
    return 1;
}

bool CPDFBuildingDlg::CheckSourcesPresent()
{
    if (session_->acceptedCount > 0)
        return true;
    // When something was listed, or all or recursive items were asked for, nothing was
    // convertible. Otherwise nothing was selected, and the user is asked to select.
    if (session_->allItems || session_->rawCount > 0 || session_->recursive)
        ShowCheckMessage(texts::kNoFilesConverted, MessageIcon::Information);
    else
        ShowCheckMessage(texts::kSelectSources, MessageIcon::Warning);
    return false;
}

bool CPDFBuildingDlg::CheckSourcesUnchanged()
{
    // A non-empty fault means the sequence's sources changed while being read. The run is marked
    // failed.
    const wxString fault = session_->sources.Fault();
    if (fault.empty())
        return true;
    session_->runFailed = true;
    View().ShowMessage(fault, texts::kBuildErrorCaption, MessageIcon::Stop);
    return false;
}

bool CPDFBuildingDlg::CheckFreeDiskSpace(const BuildDiskAnswer& read)
{
    std::uint64_t needed = 0;
    // The need is the sum of the source sizes, and stays 0 for runs from the file manager. It must
    // be below the free bytes: needing 5 MB with 3 MB free reports 2 MB short.
    if (!shellInvoked_)
        for (std::size_t i = 0; i < session_->sources.Size(); ++i)
            needed += session_->sources.At(i).size;
    if (needed < read.available)
        return true;
    ShowCheckMessage(wxString::Format(texts::kFreeSpaceShort, read.drive, FormatByteSize(needed - read.available)),
                     MessageIcon::Warning);
    return false;
}

bool CPDFBuildingDlg::CheckDestinationNotSource()
{
    const int option = Settings().destination.existingFileOption;
    // Only an all-to-one build that accepts PDF and overwrites or asks can name a source as its
    // one output.
    if (Settings().buildMode != BuildMode::kAllToOne || !IsPdfAccepted() || (option != kOverwrite && option != kAskNewName))
        return true;
    if (!IsSourcePath(GetBuildDestinationPath(0, true)))
        return true;
    ShowCheckMessage(texts::kDestinationIsSource, MessageIcon::Warning);
    return false;
}

bool CPDFBuildingDlg::CheckSourcesAccessible()
{
    for (std::size_t i = 0; i < session_->sources.Size(); ++i) {
        // A long list is walked on the build thread, where Cancel stops the walk.
        if (i % 4096 == 4095 && session_->Control().IsCancelled())
            return false;
        const SourceItem item = session_->sources.At(i);
        // An empty path counts as missing.
        if (!item.fullPath.empty() && FileExists(item.fullPath))
            continue;
        ShowSourceMissing(item.fullPath);
        return false;
    }
    return true;
}

bool CPDFBuildingDlg::CheckSourcesAccessible(const BuildDiskAnswer& read)
{
    // With no missing position, or one past the current sources, the check passes.
    if (!read.firstMissing || *read.firstMissing >= session_->sources.Size())
        return true;
    ShowSourceMissing(session_->sources.At(*read.firstMissing).fullPath);
    return false;
}

void CPDFBuildingDlg::ShowSourceMissing(const wxString& path)
{
    // An empty path gets its own lead text before the quoted name.
    const wxString first = path.empty() ? texts::kCantAccessSourceEmpty : texts::kCantAccessSource;
    ShowCheckMessage(first + "\"" + path + "\"" + texts::kRemoveFromList, MessageIcon::Warning);
}

bool CPDFBuildingDlg::CheckPageCellsFit()
{
    // Margins wider or taller than the page would give cells of negative size.
    const BuildSettings& settings = Settings();
    // Only fixed page sizes are checked.
    if (!IsFixedPageSize(settings) || CellsFitOnPage({settings.cellWidth, settings.cellHeight}))
        return true;
    ShowCheckMessage(texts::kMarginsTooLarge, MessageIcon::Warning);
    return false;
}

bool CPDFBuildingDlg::CheckPasswordsUsable()
{
    // A stored password may predate the security page's check of its characters; the
    // encryption would refuse it at every output, so the run does not start. A password
    // that is on but empty (its sealed value could not be opened, or the profile was
    // edited by hand) would write an unprotected file while the user asked for one.
    const BuildSettings& settings = Settings();
    // Security level 0 uses no passwords, so none are checked.
    if (settings.securityLevel == 0)
        return true;
    const struct {
        int enabled;
        const std::string& password;
        const char* which;
    } passwords[] = {
        {settings.userPasswordEnabled, settings.userPassword, "user"},
        {settings.ownerPasswordEnabled, settings.ownerPassword, "owner"},
    };
    for (const auto& p : passwords) {
        if (!p.enabled)
            continue;
        if (p.password.empty()) {
            // The format takes the password's name twice.
            ShowCheckMessage(wxString::Format(texts::kPasswordEmpty, p.which, p.which), MessageIcon::Warning);
            return false;
        }
        const wxString unusable = wxString::FromUTF8(PdfPasswordUnusableCharacters(p.password));
        if (unusable.empty())
            continue;
        wxString listed;
        // The characters are joined by single spaces, as in "a b".
        for (const wxUniChar c : unusable)
            listed += (listed.empty() ? "" : " ") + wxString(c);
        ShowCheckMessage(wxString::Format(texts::kPasswordCharacters, p.which, listed), MessageIcon::Warning);
        return false;
    }
    return true;
}
