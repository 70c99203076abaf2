// The four page-tool pages of the PDF tools sheet: merger, splitter, page extractor
// and page remover. Each holds its source list, its destination fields, its options
// and its progress window; a start checks the fields, has the checks that read the disk
// read beside the window, and runs the tool's driver under the progress window once
// they pass. The engine reads a run through the page's tool interface (MergerToolPage,
// ...): the sources from the list, the rest from the values the start checked.
#pragma once
#include <array>
#include <functional>
#include <memory>

#include <wx/scrolwin.h>
#include <wx/weakref.h>

#include "engine/ToolPage.h"
#include "filelists/ui/ToolFileListViews.h"
#include "platform/ui/WindowReadings.h"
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
};

// The ids of one page's controls.
struct ToolPageIds {
    int addFiles, addFolders, moveUp, moveDown, remove;
    int nameMode;  // the name-mode list; 0 for the merger, which has none
    int name, location, chooseLocation, options, startAll, startSelected;
};

// The committed owner-password handling of an options dialog, as the engine reads it.
class CommittedPasswordView : public velmora::ToolOptionsDialog {
public:
    explicit CommittedPasswordView(const velmora::PasswordOptions& committed) : committed_(committed) {}
    int GetPasswordMode() const override { return committed_.mode; }
    wxString GetOwnerPassword() const override { return committed_.password; }

private:
    const velmora::PasswordOptions& committed_;
};

// A page scrolls what a small screen leaves no room for.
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

    // A message of the page (tests replace it).
    std::function<void(const velmora::ValidationFailure&)> showFailure;

protected:
    CToolPageBase(wxWindow* parent, velmora::ToolKind kind, const ToolPageIds& ids, const ToolPageServices& services,
                  std::unique_ptr<velmora::ToolPageModel> model);
    // After the derived page made its list: the controls and their bindings.
    void Finish(CToolSourceListView* list);
    // Copies the committed options into the model before the checks.
    virtual void TakeOptions() = 0;
    virtual velmora::ToolPage& AsToolPage() = 0;
    // Runs a modal window of the page with the sheet disabled.
    int RunModalStep(const std::function<int()>& step);
    // Shows the page's options window modeless, replacing one left open: the sheet
    // takes no input until it closes, every other window does.
    void ShowOptionsWindow(CToolOptionsDlg* dialog);

    // The list as the engine reads it, on the UI thread.
    std::vector<int> AllIndexes() const { return list_->GetAllIndices(); }
    std::vector<int> SelectedIndexes() const { return list_->GetSelectedIndices(); }
    velmora::SourceItem ItemAt(int index) const;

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

// A page with the engine's interface of its tool.
template <class ToolInterface, class Options>
class CToolPage : public CToolPageBase, public ToolInterface {
public:
    velmora::OptionsState<Options>& GetOptions() { return options_; }

    int GetAllItemCount() const override { return GetSourceListView()->GetFileCount(); }
    int GetSelectedItemCount() const override { return GetSourceListView()->GetSelectedCount(); }
    std::vector<int> GetAllItemIndexes() const override { return AllIndexes(); }
    std::vector<int> GetSelectedItemIndexes() const override { return SelectedIndexes(); }
    velmora::SourceItem GetItemAt(int index) const override { return ItemAt(index); }
    velmora::ToolProgressDialog& GetProgressDialog() const override { return GetProgress(); }
    const velmora::ToolOptionsDialog& GetOptionsDialog() const override { return passwordView_; }

protected:
    using CToolPageBase::CToolPageBase;
    velmora::ToolPage& AsToolPage() override { return *this; }

    velmora::OptionsState<Options> options_;

private:
    CommittedPasswordView passwordView_{options_.Committed().password};
};

// The page tools that name their outputs after their sources.
template <class ToolInterface, class Options>
class CNamedOutputsToolPage : public CToolPage<ToolInterface, Options> {
public:
    wxString GetDestinationPDFFileNamePrefix() const override { return this->GetModel().GetDestinationPDFFileNamePrefix(); }
    wxString GetDestinationPDFFileLocation() const override { return this->GetModel().GetDestinationPDFFileLocation(); }
    int GetDestinationNameMode() const override { return this->GetModel().GetDestinationNameMode(); }

protected:
    using CToolPage<ToolInterface, Options>::CToolPage;
};

class CPDFToolsPDFFileMergerPropertyPage : public CToolPage<velmora::MergerToolPage, velmora::MergerOptions> {
public:
    static constexpr ToolPageIds kIds{1159, 1205, 1206, 1207, 1208, 0, 3206, 3208, 3210, 1209, 3212, 1210};

    CPDFToolsPDFFileMergerPropertyPage(wxWindow* parent, const ToolPageServices& services);
    void ShowOptions() override;
    wxString GetDestinationPDFFilePath() const override { return GetModel().GetDestinationPDFFilePath(); }

protected:
    void TakeOptions() override {}
};

class CPDFToolsPDFFileSplitterPropertyPage
    : public CNamedOutputsToolPage<velmora::SplitterToolPage, velmora::SplitterOptions> {
public:
    static constexpr ToolPageIds kIds{3420, 3422, 3424, 3426, 3428, 1001, 3180, 3182, 3184, 3414, 3416, 3418};

    CPDFToolsPDFFileSplitterPropertyPage(wxWindow* parent, const ToolPageServices& services);
    void ShowOptions() override;
    velmora::SplitterPageModel& GetSplitter() const { return static_cast<velmora::SplitterPageModel&>(GetModel()); }

    void SetCurrentFilePageCount(int pageCount) override { GetSplitter().SetCurrentFilePageCount(pageCount); }
    int GetRangeFromPage(int) const override { return GetSplitter().GetRangeFromPage(); }
    int GetRangeToPage(int) const override { return GetSplitter().GetRangeToPage(); }
    int GetPagesPerPart(int) const override { return GetSplitter().GetPagesPerPart(); }

protected:
    void TakeOptions() override { GetSplitter().TakeOptions(options_.Committed()); }
};

class CPDFToolsPDFPageExtractorPropertyPage
    : public CNamedOutputsToolPage<velmora::ExtractorToolPage, velmora::ExtractorOptions> {
public:
    static constexpr ToolPageIds kIds{3450, 3452, 3454, 3456, 3458, 3460, 1186, 1187, 1189, 3444, 3446, 3448};

    CPDFToolsPDFPageExtractorPropertyPage(wxWindow* parent, const ToolPageServices& services);
    void ShowOptions() override;
    velmora::ExtractorPageModel& GetExtractor() const { return static_cast<velmora::ExtractorPageModel&>(GetModel()); }

    wxString GetPageNumberListText() const override { return GetExtractor().GetPageNumberListText(); }
    const velmora::ParsedPageTable& GetParsedPageTable() const override { return GetExtractor().GetParsedPageTable(); }
    int GetParsedPageCount() const override { return GetExtractor().GetParsedPageCount(); }
    int GetExtractMode() const override { return GetExtractor().GetExtractMode(); }
    int GetExtractRangeMode() const override { return GetExtractor().GetRangeMode(); }
    int GetExtractFromPage() const override { return GetExtractor().GetFromPage(); }
    int GetExtractToPage() const override { return GetExtractor().GetToPage(); }
    int GetExtractPresetIndex() const override { return GetExtractor().GetPresetIndex(); }

protected:
    void TakeOptions() override { GetExtractor().TakeOptions(options_.Committed()); }
};

class CPDFToolsPDFPageRemoverPropertyPage
    : public CNamedOutputsToolPage<velmora::RemoverToolPage, velmora::RemoverOptions> {
public:
    static constexpr ToolPageIds kIds{3482, 3484, 3486, 3488, 3490, 3492, 3309, 3310, 3311, 3476, 3478, 3480};

    CPDFToolsPDFPageRemoverPropertyPage(wxWindow* parent, const ToolPageServices& services);
    void ShowOptions() override;
    velmora::RemoverPageModel& GetRemover() const { return static_cast<velmora::RemoverPageModel&>(GetModel()); }

    wxString GetPageNumberListText() const override { return GetRemover().GetPageNumberListText(); }
    const velmora::ParsedPageTable& GetParsedPageTable() const override { return GetRemover().GetParsedPageTable(); }
    int GetParsedPageCount() const override { return GetRemover().GetParsedPageCount(); }
    int GetRemoveRangeMode() const override { return GetRemover().GetRangeMode(); }
    int GetRemoveFromPage() const override { return GetRemover().GetFromPage(); }
    int GetRemoveToPage() const override { return GetRemover().GetToPage(); }
    int GetRemovePresetIndex() const override { return GetRemover().GetPresetIndex(); }

protected:
    void TakeOptions() override { GetRemover().TakeOptions(options_.Committed()); }
};
