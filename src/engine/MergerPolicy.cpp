// The merger: every page of every source, in order, into the one output its page names.
#include "engine/RunSession.h"
#include "engine/ToolPolicy.h"

namespace velmora {

namespace {

class Merger final : public ToolPolicy {
public:
    BuildSettings GatherSettings(const ToolRunInputs&) const override
    {
        BuildSettings settings;
        InitMergerSettingsDefaults(settings);
        return settings;
    }
    ToolOutputs Outputs(const ToolRunInputs&) const override { return ToolOutputs::kOnePerRun; }
    int PagesPerOutput(const ToolRunInputs&, int) const override { return 0; }
    wxString OutputPath(const ToolRunInputs& inputs, const SourceItem&, const OutputAt&) const override
    {
        return inputs.destinationPath;
    }
    void SelectPages(const ToolRunInputs&, RunSession& session, int pageCount) const override
    {
        session.MakeMergerPageList(pageCount);
    }
    // Each secured source is asked for twice unless the password is to be reused.
    bool RetriesPasswordOnlyWhenReusing() const override { return true; }
    bool NeedsSourcesAtStart() const override { return true; }
    const char* ErrorCaption() const override { return "PDF File Merger"; }
    const RunStateCodes& RunStates() const override
    {
        static const RunStateCodes codes{ids::run::kMergerRunning, ids::run::kMergerPaused, ids::run::kMergerCancelled};
        return codes;
    }
    const ids::toolprogress::Controls& ProgressControls() const override { return ids::toolprogress::kMerger; }
};

}  // namespace

const ToolPolicy& MergerPolicy()
{
    static const Merger policy;
    return policy;
}

}  // namespace velmora
