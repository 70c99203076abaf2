// The splitter: each source's page range in parts of so many pages, an output per part
// numbered from 1.
#include "engine/RunSession.h"
#include "engine/ToolPolicy.h"

namespace velmora {

namespace {

// Each part of a source's selected page range becomes an output of its own.
class Splitter final : public ToolPolicy {
public:
    // Ignores the inputs: the splitter's build settings are only the tool defaults.
    BuildSettings GatherSettings(const ToolRunInputs&) const override
    {
        BuildSettings settings;
        InitToolSettingsDefaults(settings);
        return settings;
    }
    ToolOutputs Outputs(const ToolRunInputs&) const override { return ToolOutputs::kOnePerPart; }
    // The part size comes from the split settings together with this source's page count.
    int PagesPerOutput(const ToolRunInputs& inputs, int pageCount) const override
    {
        return SplitPagesPerPart(inputs.split, pageCount);
    }
    wxString OutputPath(const ToolRunInputs& inputs, const SourceItem& item, const OutputAt& at) const override
    {
        // The output is named after the source file and the part number carried in OutputAt.
        return GetSplitterPartDestinationPath(inputs.naming, item.fileName, at.part);
    }
    // The range of this source, once its page count is known.
    void SelectPages(const ToolRunInputs& inputs, RunSession& session, int pageCount) const override
    {
        session.splitFromPage = SplitFromPage(inputs.split);
        // Only the end bound needs pageCount, so the range is set per source, after its page count
        // is read.
        session.splitToPage = SplitToPage(inputs.split, pageCount);
        session.MakeSplitterPageList(pageCount);
    }
    bool RetriesPasswordOnlyWhenReusing() const override { return false; }
    bool NeedsSourcesAtStart() const override { return false; }
    const char* ErrorCaption() const override { return "PDF File Splitter"; }
    const RunStateCodes& RunStates() const override
    {
        // Built on the first call; the returned reference stays valid for the program's life.
        static const RunStateCodes codes{ids::run::kSplitterRunning, ids::run::kSplitterPaused,
                                         ids::run::kSplitterCancelled};
        return codes;
    }
    const ids::toolprogress::Controls& ProgressControls() const override { return ids::toolprogress::kSplitter; }
};

}  // namespace

const ToolPolicy& SplitterPolicy()
{
    // One shared instance, constructed on first call and returned by reference on every call.
    static const Splitter policy;
    return policy;
}

}  // namespace velmora
