// The four page-tool pages of the PDF tools sheet: merger, splitter, page extractor
// and page remover. Each holds its source list, its destination fields, its options
// and its progress window; a start checks the fields and runs the tool's driver under
// the progress window. The engine reads a run's sources through the page (ToolPage)
// and its values through the page's model.
#pragma once
#include <array>
#include <functional>
#include <memory>

#include <wx/panel.h>

#include "engine/ToolPage.h"
#include "filelists/ui/ToolFileListViews.h"
#include "tools/ToolOptions.h"
#include "tools/ToolPageModels.h"
#include "tools/ui/CToolProgressDlg.h"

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
    // The engine's driver of each tool, by ToolKind.
    std::array<velmora::ToolDriver*, 4> drivers{};
    ToolSheetAccess* sheet = nullptr;
};

// The ids of one page's controls.
struct ToolPageIds {
    int addFiles, addFolders, moveUp, moveDown, remove;
    int nameMode;  // the name-mode list; 0 for the merger, which has none
    int name, location, chooseLocation, options, startAll, startSelected;
};

class CToolPageBase : public wxPanel, public velmora::ToolPage {
public:
    ~CToolPageBase() override;

    CToolSourceListView* GetSourceListView() const { return list_; }
    CToolProgressDlg& GetProgressDialog() { return *progress_; }
    velmora::ToolPageModel& GetModel() { return *model_; }
    const ToolPageIds& GetIds() const { return ids_; }

    // The page's start buttons: 1 every listed file, 0 the selected ones.
    void Start(int all);
    // Shows the options dialog.
    virtual void ShowOptions() = 0;

    // ToolPage: what the engine reads of the list, on the UI thread.
    int GetAllItemCount() const override { return list_->GetFileCount(); }
    int GetSelectedItemCount() const override { return list_->GetSelectedCount(); }
    std::vector<int> GetAllItemIndexes() const override { return list_->GetAllIndices(); }
    std::vector<int> GetSelectedItemIndexes() const override { return list_->GetSelectedIndices(); }
    velmora::SourceItem GetItemAt(int index) const override;

    // A message of the page (tests replace it).
    std::function<void(const velmora::ValidationFailure&)> showFailure;

protected:
    CToolPageBase(wxWindow* parent, velmora::ToolKind kind, const ToolPageIds& ids, const ToolPageServices& services,
                  std::unique_ptr<velmora::ToolPageModel> model);
    // After the derived page made its list: the controls and their bindings.
    void Finish(CToolSourceListView* list);
    // Copies the committed options into the model before the checks.
    virtual void TakeOptions() = 0;
    virtual velmora::PasswordOptions CommittedPassword() const = 0;
    // Runs a modal window of the page with the sheet disabled.
    int RunModalStep(const std::function<int()>& step);
    const ToolPageServices& Services() const { return services_; }

private:
    void ReadControls();
    void ChooseLocation();
    void UpdateNameEnabling();

    velmora::ToolKind kind_;
    ToolPageIds ids_;
    ToolPageServices services_;
    std::unique_ptr<velmora::ToolPageModel> model_;
    CToolSourceListView* list_ = nullptr;
    std::unique_ptr<CToolProgressDlg> progress_;
};

class CPDFToolsPDFFileMergerPropertyPage : public CToolPageBase {
public:
    CPDFToolsPDFFileMergerPropertyPage(wxWindow* parent, const ToolPageServices& services);
    void ShowOptions() override;
    velmora::OptionsState<velmora::MergerOptions>& GetOptions() { return options_; }
    void StartMerging(int all) { Start(all); }

protected:
    void TakeOptions() override {}
    velmora::PasswordOptions CommittedPassword() const override { return options_.Committed().password; }

private:
    velmora::OptionsState<velmora::MergerOptions> options_;
};

class CPDFToolsPDFFileSplitterPropertyPage : public CToolPageBase {
public:
    CPDFToolsPDFFileSplitterPropertyPage(wxWindow* parent, const ToolPageServices& services);
    void ShowOptions() override;
    velmora::OptionsState<velmora::SplitterOptions>& GetOptions() { return options_; }
    velmora::SplitterPageModel& GetSplitter() { return static_cast<velmora::SplitterPageModel&>(GetModel()); }
    void StartSplitting(int all) { Start(all); }

protected:
    void TakeOptions() override { GetSplitter().TakeOptions(options_.Committed()); }
    velmora::PasswordOptions CommittedPassword() const override { return options_.Committed().password; }

private:
    velmora::OptionsState<velmora::SplitterOptions> options_;
};

class CPDFToolsPDFPageExtractorPropertyPage : public CToolPageBase {
public:
    CPDFToolsPDFPageExtractorPropertyPage(wxWindow* parent, const ToolPageServices& services);
    void ShowOptions() override;
    velmora::OptionsState<velmora::ExtractorOptions>& GetOptions() { return options_; }
    velmora::ExtractorPageModel& GetExtractor() { return static_cast<velmora::ExtractorPageModel&>(GetModel()); }
    void StartExtracting(int all) { Start(all); }

protected:
    void TakeOptions() override { GetExtractor().TakeOptions(options_.Committed()); }
    velmora::PasswordOptions CommittedPassword() const override { return options_.Committed().password; }

private:
    velmora::OptionsState<velmora::ExtractorOptions> options_;
};

class CPDFToolsPDFPageRemoverPropertyPage : public CToolPageBase {
public:
    CPDFToolsPDFPageRemoverPropertyPage(wxWindow* parent, const ToolPageServices& services);
    void ShowOptions() override;
    velmora::OptionsState<velmora::RemoverOptions>& GetOptions() { return options_; }
    velmora::RemoverPageModel& GetRemover() { return static_cast<velmora::RemoverPageModel&>(GetModel()); }
    void StartRemoving(int all) { Start(all); }

protected:
    void TakeOptions() override { GetRemover().TakeOptions(options_.Committed()); }
    velmora::PasswordOptions CommittedPassword() const override { return options_.Committed().password; }

private:
    velmora::OptionsState<velmora::RemoverOptions> options_;
};
