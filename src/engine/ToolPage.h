// What the engine reads of a PDF tools page (merger, splitter, page extractor, page
// remover) for a tool run: its source list, its progress and options dialogs, and the
// fields of each tool. The source list is copied before the tool's worker reads it;
// the other getters are read on the worker while the modal progress dialog keeps the
// user away from the page.
#pragma once
#include <vector>

#include <wx/string.h>

#include "engine/RunControl.h"
#include "engine/RunView.h"
#include "engine/SourceItem.h"
#include "settings/PageRangeList.h"

namespace velmora {

// The progress dialog of a tool run: its controls, messages and questions, and its
// run-state word (whose poll waits while the run is paused).
class ToolProgressDialog {
public:
    virtual ~ToolProgressDialog() = default;
    virtual RunView& GetRunView() = 0;
    virtual RunControl& GetRunControl() = 0;
};

// How a tool opens secured sources.
class ToolOptionsDialog {
public:
    virtual ~ToolOptionsDialog() = default;
    // 0 ask for the owner password per file, 1 apply the given one to every file.
    virtual int GetPasswordMode() const = 0;
    virtual wxString GetOwnerPassword() const = 0;
};

class ToolPage {
public:
    virtual ~ToolPage() = default;
    virtual int GetAllItemCount() const = 0;
    virtual int GetSelectedItemCount() const = 0;
    virtual std::vector<int> GetAllItemIndexes() const = 0;
    // Empty when nothing is selected.
    virtual std::vector<int> GetSelectedItemIndexes() const = 0;
    virtual SourceItem GetItemAt(int index) const = 0;
    virtual ToolProgressDialog& GetProgressDialog() const = 0;
    virtual const ToolOptionsDialog& GetOptionsDialog() const = 0;
};

class MergerToolPage : public ToolPage {
public:
    // The location, a separator, the name and ".pdf".
    virtual wxString GetDestinationPDFFilePath() const = 0;
};

// The tools whose outputs are named after their sources.
class NamedOutputsToolPage : public ToolPage {
public:
    virtual wxString GetDestinationPDFFileNamePrefix() const = 0;
    virtual wxString GetDestinationPDFFileLocation() const = 0;
    // 0 the source's name, other: the prefix and "_" before it.
    virtual int GetDestinationNameMode() const = 0;
};

class SplitterToolPage : public NamedOutputsToolPage {
public:
    // The page count of the file being split (negative counts are kept as 0).
    virtual void SetCurrentFilePageCount(int pageCount) = 0;
    virtual int GetRangeFromPage(int index) const = 0;
    virtual int GetRangeToPage(int index) const = 0;
    virtual int GetPagesPerPart(int index) const = 0;
};

// The page selection of the extractor and the remover.
class PageSelectionToolPage : public NamedOutputsToolPage {
public:
    virtual wxString GetPageNumberListText() const = 0;
    virtual const ParsedPageTable& GetParsedPageTable() const = 0;
    virtual int GetParsedPageCount() const = 0;
};

class ExtractorToolPage : public PageSelectionToolPage {
public:
    // 0 one output per extracted page, 1 all extracted pages in one output.
    virtual int GetExtractMode() const = 0;
    virtual int GetExtractRangeMode() const = 0;
    virtual int GetExtractFromPage() const = 0;
    virtual int GetExtractToPage() const = 0;
    virtual int GetExtractPresetIndex() const = 0;
};

class RemoverToolPage : public PageSelectionToolPage {
public:
    virtual int GetRemoveRangeMode() const = 0;
    virtual int GetRemoveFromPage() const = 0;
    virtual int GetRemoveToPage() const = 0;
    virtual int GetRemovePresetIndex() const = 0;
};

}  // namespace velmora
