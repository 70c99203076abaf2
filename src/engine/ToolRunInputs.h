// What a page tool's run takes at its start, as one value copied on the window's thread
// (as a build takes its BuildSettings snapshot): its sources, how secured sources open,
// the rules that name its outputs and the tool's options. The run reads nothing else of
// the tools sheet; what it reports goes to its RunView.
#pragma once
#include <vector>

#include <wx/string.h>

#include "engine/DestinationNaming.h"
#include "engine/PageSelection.h"
#include "engine/SourceItem.h"
#include "settings/PageRangeList.h"

namespace velmora {

// How a tool opens secured sources, read once from its options' stored mode (0, 1).
enum class PasswordUse { kAskPerFile, kApplyToAll };
constexpr PasswordUse PasswordUseOf(int stored)
{
    return stored != 0 ? PasswordUse::kApplyToAll : PasswordUse::kAskPerFile;
}

// The splitter's range, read once from its options' stored rangeMode (0, 1), and how it
// cuts the range, read once from their stored splitMode (0, 1).
enum class SplitRange { kEveryPage, kFromTo };
constexpr SplitRange SplitRangeOf(int stored)
{
    return stored == 1 ? SplitRange::kFromTo : SplitRange::kEveryPage;
}
enum class SplitParts { kPartCount, kPagesPerPart };
constexpr SplitParts SplitPartsOf(int stored)
{
    return stored == 1 ? SplitParts::kPagesPerPart : SplitParts::kPartCount;
}

struct SplitInputs {
    SplitRange range = SplitRange::kEveryPage;
    int fromPage = 1, toPage = 1;
    SplitParts parts = SplitParts::kPartCount;
    int partCount = 1;
    int pagesPerPart = 1;
};

// The range of a source of `pageCount` pages (from may lie after to: the pages then go
// backwards), and the pages of each part, at least 1.
int SplitFromPage(const SplitInputs& split);
int SplitToPage(const SplitInputs& split, int pageCount);
int SplitPagesPerPart(const SplitInputs& split, int pageCount);

// The page extractor's outputs, read once from its options' stored extractMode (0, 1).
enum class ExtractOutput { kOnePerPage, kOnePerSource };
constexpr ExtractOutput ExtractOutputOf(int stored)
{
    return stored != 0 ? ExtractOutput::kOnePerSource : ExtractOutput::kOnePerPage;
}

// The extractor's and the remover's pages: a range, a preset or a page-number list.
struct PageSelectionInputs {
    int rangeMode = kPageRangeFromTo;  // a PageRangeMode
    int fromPage = 1, toPage = 1;
    int presetIndex = 0;  // a PagePreset, or the remover's RemovePreset
    wxString pageList;
    ParsedPageTable table;  // the list, parsed
};

struct ToolRunInputs {
    // Every listed file, or the selected ones: the message for a run without sources
    // says which was asked for.
    bool allFiles = true;
    std::vector<SourceItem> sources;
    PasswordUse passwordUse = PasswordUse::kAskPerFile;
    wxString ownerPassword;
    // The one output of a run into one file (the merger): its whole path.
    wxString destinationPath;
    // Outputs named after their sources.
    ToolNaming naming;
    SplitInputs split;
    PageSelectionInputs selection;
    ExtractOutput extractOutput = ExtractOutput::kOnePerSource;
};

}  // namespace velmora
