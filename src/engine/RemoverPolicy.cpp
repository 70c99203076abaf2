// The page remover: each source's pages but the selected ones, in one output per
// source ("_RemovedOk").
#include "engine/RunSession.h"
#include "engine/ToolPolicy.h"

namespace velmora {

namespace {

// The page remover's policy: default tool settings plus the page selection, one output per source
// named from the source's file name, and the kept pages of each source as its page list.
class Remover final : public ToolPolicy {
public:
    BuildSettings GatherSettings(const ToolRunInputs& inputs) const override
    {
        BuildSettings settings;
        InitToolSettingsDefaults(settings);
        GatherPageSelection(settings, inputs.selection);
        return settings;
    }
    ToolOutputs Outputs(const ToolRunInputs&) const override { return ToolOutputs::kOnePerSource; }
    int PagesPerOutput(const ToolRunInputs&, int) const override { return 0; }
    wxString OutputPath(const ToolRunInputs& inputs, const SourceItem& item, const OutputAt&) const override
    {
        return GetRemoverDestinationPath(inputs.naming, item.fileName);
    }
    void SelectPages(const ToolRunInputs&, RunSession& session, int pageCount) const override
    {
        // Replaces the session's pdfPages with the pages of this source, pageCount long, that are
        // left once the selection's pages are taken out.
        session.MakeRemoverPageList(pageCount);
    }
    bool RetriesPasswordOnlyWhenReusing() const override { return false; }
    bool NeedsSourcesAtStart() const override { return false; }
    const char* ErrorCaption() const override { return "PDF Page Remover"; }
    const RunStateCodes& RunStates() const override
    {
        // A function-local static, built once on the first call; every call returns the same
        // codes.
        static const RunStateCodes codes{ids::run::kRemoverRunning, ids::run::kRemoverPaused,
                                         ids::run::kRemoverCancelled};
        return codes;
    }
    const ids::toolprogress::Controls& ProgressControls() const override { return ids::toolprogress::kRemover; }
};

}  // namespace

const ToolPolicy& RemoverPolicy()
{
    // One instance for the whole program, made on the first call and handed out by reference to
    // every caller.
    static const Remover policy;
    return policy;
}

}  // namespace velmora
