// What sets one page tool's run apart from another's: the hub (CPDFBuildingDlg) runs
// the shared loop over the sources and asks the tool's policy for the rest, from the
// run's inputs (ToolRunInputs). Every piece is pure virtual, so a tool without one does
// not compile; the policies are chosen from one table (ToolPolicies.cpp) whose size is
// checked against ToolKind. Adding a tool: docs/ARCHITECTURE.md, "Adding a PDF tool".
#pragma once
#include <wx/string.h>

#include "engine/BuildSettings.h"
#include "engine/DestinationNaming.h"
#include "engine/RunControl.h"
#include "engine/SourceItem.h"
#include "engine/ToolKind.h"
#include "engine/ToolRunInputs.h"
#include "resources/ids.h"

namespace velmora {

class RunSession;

// What a run's outputs are.
enum class ToolOutputs {
    kOnePerRun,     // every source's pages in one output
    kOnePerSource,  // a source's selected pages in one output of its own
    kOnePerPage,    // each selected page in an output of its own
    kOnePerPart,    // the selected pages in parts of so many pages, an output each
};

// Outputs per page or part need their source opened once, in an object of its own, and
// imported from that one parse into each; the others open it in their output.
constexpr bool OpensSourcesOnce(ToolOutputs outputs)
{
    return outputs == ToolOutputs::kOnePerPage || outputs == ToolOutputs::kOnePerPart;
}

// Which output of a source is being named.
struct OutputAt {
    int source = 0;   // the source's position in the run
    int part = 0;     // the part it is, from 0 (outputs per part)
    int written = 0;  // the pages of this source written before it
};

class ToolPolicy {
public:
    virtual ~ToolPolicy() = default;

    // The snapshot of the run: the tool's defaults and its page selection.
    virtual BuildSettings GatherSettings(const ToolRunInputs& inputs) const = 0;
    // What the run's outputs are.
    virtual ToolOutputs Outputs(const ToolRunInputs& inputs) const = 0;
    // Pages per output of a source of `pageCount` pages where it has outputs of its own:
    // 1 per page, the part's size per part (outputs per run or per source take all: 0).
    virtual int PagesPerOutput(const ToolRunInputs& inputs, int pageCount) const = 0;
    // The name an output is given before the existing-file policy applies; the first one
    // at the start of a source ({source, 0, 0}).
    virtual wxString OutputPath(const ToolRunInputs& inputs, const SourceItem& item, const OutputAt& at) const = 0;
    // The pages a source of `pageCount` pages gives (into session.pdfPages); `pageCount`
    // is 0 when the source could not be read.
    virtual void SelectPages(const ToolRunInputs& inputs, RunSession& session, int pageCount) const = 0;
    // A secured source is opened twice (counted, then imported): true when the
    // remembered password is tried again only while the options say reuse it.
    virtual bool RetriesPasswordOnlyWhenReusing() const = 0;
    // A run with no sources is refused with the build's message before it starts.
    virtual bool NeedsSourcesAtStart() const = 0;
    // The caption of the run's error reports.
    virtual const char* ErrorCaption() const = 0;
    virtual const RunStateCodes& RunStates() const = 0;
    virtual const ids::toolprogress::Controls& ProgressControls() const = 0;
};

const ToolPolicy& ToolPolicyOf(ToolKind kind);

// ---- pieces the policies share
// The extractor's and remover's selection: range mode, from, to, preset and page list.
void GatherPageSelection(BuildSettings& settings, const PageSelectionInputs& selection);

}  // namespace velmora
