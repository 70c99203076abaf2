// The page extractor: the selected pages of each source, in one output per source
// ("_ExtractedOk") or one per page ("_1", "_2", ... by the pages written).
#include "engine/RunSession.h"
#include "engine/ToolPolicy.h"

namespace velmora {

namespace {

class Extractor final : public ToolPolicy {
public:
    BuildSettings GatherSettings(const ToolRunInputs& inputs) const override
    {
        BuildSettings settings;
        // Starts from the tools' shared defaults, then takes the pages the user selected.
        InitToolSettingsDefaults(settings);
        GatherPageSelection(settings, inputs.selection);
        return settings;
    }
    ToolOutputs Outputs(const ToolRunInputs& inputs) const override
    {
        // One output per source only when that is chosen; every other choice gives one output per
        // page.
        return inputs.extractOutput == ExtractOutput::kOnePerSource ? ToolOutputs::kOnePerSource
                                                                    : ToolOutputs::kOnePerPage;
    }
    // Always one page per output, whatever the source's page count.
    int PagesPerOutput(const ToolRunInputs&, int) const override { return 1; }
    wxString OutputPath(const ToolRunInputs& inputs, const SourceItem& item, const OutputAt& at) const override
    {
        // at.written is the number of pages already written, so per-page names run "_1", "_2", ...
        // in writing order, not by the page's number in the source.
        return inputs.extractOutput == ExtractOutput::kOnePerSource
                   ? GetExtractorDestinationPath(inputs.naming, item.fileName)
                   : GetExtractorPageDestinationPath(inputs.naming, item.fileName, at.written);
    }
    void SelectPages(const ToolRunInputs&, RunSession& session, int pageCount) const override
    {
        session.MakeExtractorPageList(pageCount);
    }
    bool RetriesPasswordOnlyWhenReusing() const override { return false; }
    bool NeedsSourcesAtStart() const override { return false; }
    const char* ErrorCaption() const override { return "PDF Page Extractor"; }
    const RunStateCodes& RunStates() const override
    {
        // Built once on first use and returned by reference, so every call shares the same codes.
        static const RunStateCodes codes{ids::run::kExtractorRunning, ids::run::kExtractorPaused,
                                         ids::run::kExtractorCancelled};
        return codes;
    }
    const ids::toolprogress::Controls& ProgressControls() const override { return ids::toolprogress::kExtractor; }
};

}  // namespace

const ToolPolicy& ExtractorPolicy()
{
    // The class has no fields, so one instance built on first use serves every call.
    static const Extractor policy;
    return policy;
}

}  // namespace velmora
