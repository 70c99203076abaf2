// The one table of the page tools' policies, in ToolKind's order; and the pieces the
// policies share. Adding a tool: docs/ARCHITECTURE.md, "Adding a PDF tool".
#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/ToolPolicy.h"

namespace velmora {

// Each defined in the tool's own file.
const ToolPolicy& MergerPolicy();
const ToolPolicy& SplitterPolicy();
const ToolPolicy& ExtractorPolicy();
const ToolPolicy& RemoverPolicy();

namespace {

struct PolicyRow {
    ToolKind kind;
    const ToolPolicy& (*policy)();
};

constexpr PolicyRow kPolicies[] = {
    {ToolKind::kMerger, &MergerPolicy},
    {ToolKind::kSplitter, &SplitterPolicy},
    {ToolKind::kExtractor, &ExtractorPolicy},
    {ToolKind::kRemover, &RemoverPolicy},
};

constexpr bool InToolKindOrder()
{
    for (std::size_t i = 0; i < std::size(kPolicies); ++i)
        if (ToolIndex(kPolicies[i].kind) != i)
            return false;
    return true;
}

static_assert(std::size(kPolicies) == kToolKindCount, "every ToolKind has its policy");
static_assert(InToolKindOrder(), "the policies are listed in ToolKind's order");

}  // namespace

const ToolPolicy& ToolPolicyOf(ToolKind kind)
{
    // Only the count itself, or a number cast to a kind, lies outside the table.
    if (ToolIndex(kind) >= std::size(kPolicies))
        throw std::invalid_argument("no page tool of this kind");
    return kPolicies[ToolIndex(kind)].policy();
}

void GatherPageSelection(BuildSettings& s, const PageSelectionInputs& selection)
{
    s.rangeMode = selection.rangeMode;
    s.fromPage = selection.fromPage;
    s.toPage = selection.toPage;
    s.presetIndex = selection.presetIndex;
    s.pageNumberText = selection.pageList;
    s.pageTable = selection.table;
    s.pageTable.count = std::clamp(selection.table.count, 0, ParsedPageTable::kCapacity - 1);
}

}  // namespace velmora
