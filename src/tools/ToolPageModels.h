// What a tool page holds for its runs, apart from its windows: the destination fields,
// the copies of the committed options taken at each start, and the checks of a start.
// A run takes what it needs of them as one value when it starts (RunInputs).
#pragma once
#include <vector>

#include <wx/string.h>

#include "engine/SourceItem.h"
#include "engine/ToolRunInputs.h"
#include "settings/PageRangeList.h"
#include "settings/SettingsPage.h"  // CheckResult
#include "tools/ToolChecks.h"
#include "tools/ToolOptions.h"
#include "tools/ToolTexts.h"

namespace velmora {

class Shell;

class ToolPageModel {
public:
    explicit ToolPageModel(ToolKind kind) : kind_(kind) {}
    virtual ~ToolPageModel() = default;

    ToolKind GetKind() const { return kind_; }

    // The fields as the page's controls hold them: the merger's file name or the other
    // tools' name prefix, the destination folder, and the name mode (0 the source's
    // name, 1 the prefix; the merger always names its one output).
    wxString name;
    wxString location;
    int nameMode = 0;

    // The checks of a start over the chosen sources (all or the selected ones, in list
    // order), in three steps so that the disk is read beside the window. BeginStart checks
    // what was typed: it trims the name and the location in place, builds the destination
    // path and, when that passes, copies into `toRead` what the disk checks look at
    // (without a shell the free space is not checked). ReadDiskChecks (ToolChecks.h) reads
    // them on a thread of their own. FinishStart takes that answer, then the tool's own
    // check of its options.
    CheckResult BeginStart(const std::vector<SourceItem>& chosen, const Shell* shell, DiskChecks* toRead);
    CheckResult FinishStart(CheckResult diskAnswer);

    // A run's inputs from the fields and options a start took, without the sources and
    // the password, which the page adds.
    ToolRunInputs RunInputs() const;

    const wxString& GetDestinationPDFFilePath() const { return destinationPath_; }
    const wxString& GetDestinationPDFFileNamePrefix() const { return name; }
    const wxString& GetDestinationPDFFileLocation() const { return location; }
    int GetDestinationNameMode() const { return nameMode; }

protected:
    // The tool's own last check, after the common ones.
    virtual CheckResult CheckToolValues() { return std::nullopt; }
    // The tool's own options in a run's inputs.
    virtual void AddToolInputs(ToolRunInputs&) const {}

private:
    bool NameRequired() const { return kind_ == ToolKind::kMerger || nameMode > 0; }

    ToolKind kind_;
    wxString destinationPath_;
};

class SplitterPageModel : public ToolPageModel {
public:
    SplitterPageModel() : ToolPageModel(ToolKind::kSplitter) {}

    // Taken from the options dialog's committed values at every start.
    void TakeOptions(const SplitterOptions& committed) { options_ = committed; }

    const SplitterOptions& GetOptions() const { return options_; }

protected:
    void AddToolInputs(ToolRunInputs& inputs) const override;

private:
    SplitterOptions options_;
};

// The page extractor's and the page remover's page selection.
class PageSelectionPageModel : public ToolPageModel {
public:
    explicit PageSelectionPageModel(ToolKind kind) : ToolPageModel(kind) {}

    void TakeOptions(int rangeMode, int presetIndex, int fromPage, int toPage, const wxString& pageList);

    int GetRangeMode() const { return rangeMode_; }
    int GetPresetIndex() const { return presetIndex_; }
    int GetFromPage() const { return fromPage_; }
    int GetToPage() const { return toPage_; }
    const wxString& GetPageNumberListText() const { return pageList_; }
    // Rebuilt at a start in page-list mode only; keeps its last contents otherwise.
    const ParsedPageTable& GetParsedPageTable() const { return table_; }
    int GetParsedPageCount() const { return table_.count; }

protected:
    CheckResult CheckToolValues() override;
    void AddToolInputs(ToolRunInputs& inputs) const override;

private:
    int rangeMode_ = 1;
    int presetIndex_ = 0;
    int fromPage_ = 1;
    int toPage_ = 1;
    wxString pageList_;
    ParsedPageTable table_;
};

class ExtractorPageModel : public PageSelectionPageModel {
public:
    ExtractorPageModel() : PageSelectionPageModel(ToolKind::kExtractor) {}
    void TakeOptions(const ExtractorOptions& committed);
    int GetExtractMode() const { return extractMode_; }

protected:
    void AddToolInputs(ToolRunInputs& inputs) const override;

private:
    int extractMode_ = 1;
};

class RemoverPageModel : public PageSelectionPageModel {
public:
    RemoverPageModel() : PageSelectionPageModel(ToolKind::kRemover) {}
    void TakeOptions(const RemoverOptions& committed);
};

}  // namespace velmora
