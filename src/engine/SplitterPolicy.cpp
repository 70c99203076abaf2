// The splitter: each source's page range in parts of so many pages, an output per part
// numbered from 1.
#include <algorithm>

#include "engine/RunSession.h"
#include "engine/ToolPolicy.h"

namespace velmora {

namespace {

class Splitter final : public ToolPolicy {
public:
    BuildSettings GatherSettings(const ToolPage&) const override
    {
        BuildSettings settings;
        InitToolSettingsDefaults(settings);
        return settings;
    }
    ToolOutputs Outputs(const BuildSettings&) const override { return ToolOutputs::kOnePerPart; }
    int PagesPerOutput(const ToolPage& page, int source) const override
    {
        return std::max(1, dynamic_cast<const SplitterToolPage&>(page).GetPagesPerPart(source));
    }
    wxString OutputPath(const ToolPage& page, const BuildSettings&, const SourceItem& item,
                        const OutputAt& at) const override
    {
        return GetSplitterPartDestinationPath(NamingOf(dynamic_cast<const SplitterToolPage&>(page)), item.fileName,
                                              at.part);
    }
    // The page's range for this source, which it tells once it knows the page count.
    void SelectPages(ToolPage& page, RunSession& session, int source, int pageCount) const override
    {
        auto& splitter = dynamic_cast<SplitterToolPage&>(page);
        splitter.SetCurrentFilePageCount(pageCount);
        session.splitFromPage = splitter.GetRangeFromPage(source);
        session.splitToPage = splitter.GetRangeToPage(source);
        session.MakeSplitterPageList(pageCount);
    }
    bool RetriesPasswordOnlyWhenReusing() const override { return false; }
    bool NeedsSourcesAtStart() const override { return false; }
    const char* ErrorCaption() const override { return "PDF File Splitter"; }
    const RunStateCodes& RunStates() const override { return kSplitterRunStates; }
    const ids::toolprogress::Controls& ProgressControls() const override { return ids::toolprogress::kSplitter; }
};

}  // namespace

const ToolPolicy& SplitterPolicy()
{
    static const Splitter policy;
    return policy;
}

}  // namespace velmora
