// The page remover: each source's pages but the selected ones, in one output per
// source ("_RemovedOk").
#include "engine/RunSession.h"
#include "engine/ToolPolicy.h"

namespace velmora {

namespace {

class Remover final : public ToolPolicy {
public:
    BuildSettings GatherSettings(const ToolPage& page) const override
    {
        const auto& remover = dynamic_cast<const RemoverToolPage&>(page);
        BuildSettings settings;
        InitRemoverSettingsDefaults(settings);
        GatherPageSelection(settings, remover, remover.GetRemoveRangeMode(), remover.GetRemoveFromPage(),
                            remover.GetRemoveToPage(), remover.GetRemovePresetIndex());
        return settings;
    }
    ToolOutputs Outputs(const BuildSettings&) const override { return ToolOutputs::kOnePerSource; }
    int PagesPerOutput(const ToolPage&, int) const override { return 0; }
    wxString OutputPath(const ToolPage& page, const BuildSettings&, const SourceItem& item,
                        const OutputAt&) const override
    {
        return GetRemoverDestinationPath(NamingOf(dynamic_cast<const RemoverToolPage&>(page)), item.fileName);
    }
    void SelectPages(ToolPage&, RunSession& session, int, int pageCount) const override
    {
        session.MakeRemoverPageList(pageCount);
    }
    bool RetriesPasswordOnlyWhenReusing() const override { return false; }
    bool NeedsSourcesAtStart() const override { return false; }
    const char* ErrorCaption() const override { return "PDF Page Remover"; }
    const RunStateCodes& RunStates() const override { return kRemoverRunStates; }
    const ids::toolprogress::Controls& ProgressControls() const override { return ids::toolprogress::kRemover; }
};

}  // namespace

const ToolPolicy& RemoverPolicy()
{
    static const Remover policy;
    return policy;
}

}  // namespace velmora
