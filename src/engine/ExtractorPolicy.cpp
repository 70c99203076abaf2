// The page extractor: the selected pages of each source, in one output per source
// ("_ExtractedOk") or one per page ("_1", "_2", ... by the pages written).
#include "engine/RunSession.h"
#include "engine/ToolPolicy.h"

namespace velmora {

namespace {

class Extractor final : public ToolPolicy {
public:
    BuildSettings GatherSettings(const ToolPage& page) const override
    {
        const auto& extractor = dynamic_cast<const ExtractorToolPage&>(page);
        BuildSettings settings;
        InitToolSettingsDefaults(settings);
        settings.extractOutput = ExtractOutputOf(extractor.GetExtractMode());
        GatherPageSelection(settings, extractor, extractor.GetExtractRangeMode(), extractor.GetExtractFromPage(),
                            extractor.GetExtractToPage(), extractor.GetExtractPresetIndex());
        return settings;
    }
    ToolOutputs Outputs(const BuildSettings& settings) const override
    {
        return settings.extractOutput == ExtractOutput::kOnePerSource ? ToolOutputs::kOnePerSource : ToolOutputs::kOnePerPage;
    }
    int PagesPerOutput(const ToolPage&, int) const override { return 1; }
    wxString OutputPath(const ToolPage& page, const BuildSettings& settings, const SourceItem& item,
                        const OutputAt& at) const override
    {
        const ToolNaming naming = NamingOf(dynamic_cast<const ExtractorToolPage&>(page));
        return settings.extractOutput == ExtractOutput::kOnePerSource ? GetExtractorDestinationPath(naming, item.fileName)
                                        : GetExtractorPageDestinationPath(naming, item.fileName, at.written);
    }
    void SelectPages(ToolPage&, RunSession& session, int, int pageCount) const override
    {
        session.MakeExtractorPageList(pageCount);
    }
    bool RetriesPasswordOnlyWhenReusing() const override { return false; }
    bool NeedsSourcesAtStart() const override { return false; }
    const char* ErrorCaption() const override { return "PDF Page Extractor"; }
    const RunStateCodes& RunStates() const override { return kExtractorRunStates; }
    const ids::toolprogress::Controls& ProgressControls() const override { return ids::toolprogress::kExtractor; }
};

}  // namespace

const ToolPolicy& ExtractorPolicy()
{
    static const Extractor policy;
    return policy;
}

}  // namespace velmora
