// The page-tool pages of the PDF tools sheet (merger, splitter, page extractor, page
// remover), and each tool's row of the sheet (ToolSheetRow). Each page holds its source
// list, its destination fields, its options and its progress window; a start checks the
// fields, has the checks that read the disk read beside the window, and runs the tool's
// driver under the progress window once they pass, with the run's inputs taken as one
// value then (RunInputs): the sources from the list, the rest from the values the start
// checked. Adding a tool: docs/ARCHITECTURE.md, "Adding a PDF tool".
#pragma once
#include <array>
#include <functional>
#include <memory>

#include <wx/scrolwin.h>
#include <wx/weakref.h>

#include "engine/ToolRunInputs.h"
#include "filelists/ui/ToolFileListViews.h"
#include "platform/ui/WindowReadings.h"
#include "resources/ids.h"
#include "tools/ToolOptions.h"
#include "tools/ToolPageModels.h"
#include "tools/ui/CToolProgressDlg.h"
#include "tools/ui/ToolOptionsDialogs.h"

namespace velmora {
class Shell;
class ToolDriver;
}  // namespace velmora

// What the pages need of the sheet: it takes no input and leaves the topmost band
// while a page shows a modal window.
class ToolSheetAccess {
public:
    virtual ~ToolSheetAccess() = default;
    virtual void BeginModalStep() = 0;
    virtual void EndModalStep() = 0;
};

// What the pages are made with; everything may be null.
struct ToolPageServices {
    ToolListServices lists;
    velmora::Shell* shell = nullptr;
    // The driver of the four tools (EngineToolDriver in the program).
    velmora::ToolDriver* driver = nullptr;
    ToolSheetAccess* sheet = nullptr;
    // The folder the pages' lists last added files from, which their Add Files opens in
    // (the sheet's, kept in the profile); null: the process's own.
    wxString* addFilesFolder = nullptr;
};

// The ids of one page's controls.
using ToolPageIds = ids::tools::page::Controls;

class CToolPageBase;

// The start buttons' labels and places, which differ between the pages. No two buttons
// of a page share a mnemonic (Alt+S, Alt+R): a shared one only moves the focus between
// them.
struct ToolStartLook {
    const char* startSelected;
    const char* startAll;
    int startSelectedX, startSelectedY, startAllX, startAllY, startWidth;
};

// One page tool as the tools sheet shows it: its page, the caption of its tab and of its
// progress window, the command that opens the sheet on it, its controls' ids and its
// start buttons. One row per ToolKind, in order (ToolPages.cpp); the rest of a tool is
// its texts (ToolTexts.cpp) and its run (its ToolPolicy).
struct ToolSheetRow {
    velmora::ToolKind kind;
    CToolPageBase* (*makePage)(wxWindow* parent, const ToolPageServices& services);
    const char* caption;
    int openCommand;  // ids::tools::kOpen...
    const ToolPageIds& ids;
    ToolStartLook look;
};
const ToolSheetRow& GetToolSheetRow(velmora::ToolKind kind);

// A page gives up list rows for a low screen, and scrolls what is still left without room.
class CToolPageBase : public wxScrolledWindow {
public:
    ~CToolPageBase() override;

    CToolSourceListView* GetSourceListView() const { return list_; }
    CToolProgressDlg& GetProgress() const { return *progress_; }
    velmora::ToolPageModel& GetModel() const { return *model_; }

    // The page's start buttons: 1 every listed file, 0 the selected ones. The checks that
    // read the disk answer later; pressed again meanwhile, it starts nothing more.
    void Start(int all);
    // The sheet was hidden: a start whose checks are still read is forgotten (nothing
    // starts when they answer), and so are the list's looks and adds.
    void DropReadings();
    // Shows the options dialog.
    virtual void ShowOptions() = 0;
    velmora::ToolKind GetKind() const { return kind_; }
    // For a screen too low for the page: its list gives up to `pixels` of its height
    // (keeping a few rows). Returns the pixels given up.
    int GiveUpHeight(int pixels);

    // A message of the page (tests replace it).
    std::function<void(const velmora::ValidationFailure&)> showFailure;

protected:
    // The controls' ids come from the tool's row.
    CToolPageBase(wxWindow* parent, velmora::ToolKind kind, const ToolPageServices& services,
                  std::unique_ptr<velmora::ToolPageModel> model);
    // After the derived page made its list: the controls and their bindings.
    void Finish(CToolSourceListView* list);
    // Copies the committed options into the model before the checks.
    virtual void TakeOptions() = 0;
    // How the committed options open secured sources.
    virtual const velmora::PasswordOptions& CommittedPassword() const = 0;
    // Runs a modal window of the page with the sheet disabled.
    int RunModalStep(const std::function<int()>& step);
    // Shows the page's options window modeless, replacing one left open: the sheet
    // takes no input until it closes, every other window does.
    void ShowOptionsWindow(CToolOptionsDlg* dialog);

    std::vector<int> AllIndexes() const { return list_->GetAllIndices(); }
    std::vector<int> SelectedIndexes() const { return list_->GetSelectedIndices(); }
    velmora::SourceItem ItemAt(int index) const;
    // A run's inputs, on the UI thread: every listed file (`all` 1) or the selected ones,
    // the password of the committed options and what the model took at the start.
    velmora::ToolRunInputs RunInputs(int all) const;

private:
    // The disk checks answered: the tool's own check, then the run.
    void FinishStart(int all, velmora::CheckResult diskAnswer);
    void ReadControls();
    void ChooseLocation();
    void UpdateNameEnabling();

    velmora::ToolKind kind_;
    ToolPageIds ids_;
    ToolPageServices services_;
    std::unique_ptr<velmora::ToolPageModel> model_;
    CToolSourceListView* list_ = nullptr;
    std::unique_ptr<CToolProgressDlg> progress_;
    wxWeakRef<CToolOptionsDlg> optionsWindow_;
    velmora::WindowReadings startChecks_;
};

// A page with its tool's options.
template <class Options>
class CToolPage : public CToolPageBase {
public:
    velmora::OptionsState<Options>& GetOptions() { return options_; }

protected:
    using CToolPageBase::CToolPageBase;
    const velmora::PasswordOptions& CommittedPassword() const override { return options_.Committed().password; }

    velmora::OptionsState<Options> options_;
};

// A page whose options say only how secured sources open: the merger's, and any tool's
// with no options of its own (its options window then shows its own tool's caption).
class CPasswordOptionsToolPage : public CToolPage<velmora::MergerOptions> {
public:
    void ShowOptions() override;

protected:
    using CToolPage<velmora::MergerOptions>::CToolPage;
    void TakeOptions() override {}
};

class CPDFToolsPDFFileMergerPropertyPage : public CPasswordOptionsToolPage {
public:
    static constexpr const ToolPageIds& kIds = ids::tools::page::kMerger;

    CPDFToolsPDFFileMergerPropertyPage(wxWindow* parent, const ToolPageServices& services);
};

class CPDFToolsPDFFileSplitterPropertyPage : public CToolPage<velmora::SplitterOptions> {
public:
    static constexpr const ToolPageIds& kIds = ids::tools::page::kSplitter;

    CPDFToolsPDFFileSplitterPropertyPage(wxWindow* parent, const ToolPageServices& services);
    void ShowOptions() override;
    velmora::SplitterPageModel& GetSplitter() const { return static_cast<velmora::SplitterPageModel&>(GetModel()); }

protected:
    void TakeOptions() override { GetSplitter().TakeOptions(options_.Committed()); }
};

class CPDFToolsPDFPageExtractorPropertyPage : public CToolPage<velmora::ExtractorOptions> {
public:
    static constexpr const ToolPageIds& kIds = ids::tools::page::kExtractor;

    CPDFToolsPDFPageExtractorPropertyPage(wxWindow* parent, const ToolPageServices& services);
    void ShowOptions() override;
    velmora::ExtractorPageModel& GetExtractor() const { return static_cast<velmora::ExtractorPageModel&>(GetModel()); }

protected:
    void TakeOptions() override { GetExtractor().TakeOptions(options_.Committed()); }
};

class CPDFToolsPDFPageRemoverPropertyPage : public CToolPage<velmora::RemoverOptions> {
public:
    static constexpr const ToolPageIds& kIds = ids::tools::page::kRemover;

    CPDFToolsPDFPageRemoverPropertyPage(wxWindow* parent, const ToolPageServices& services);
    void ShowOptions() override;
    velmora::RemoverPageModel& GetRemover() const { return static_cast<velmora::RemoverPageModel&>(GetModel()); }

protected:
    void TakeOptions() override { GetRemover().TakeOptions(options_.Committed()); }
};
