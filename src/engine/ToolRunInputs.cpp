/*
 * Works out the splitter's page range and part size for one source. A range over every page runs
 * from 1 to the page count, with negative counts kept as 0.
 */
#include "engine/ToolRunInputs.h"

#include <algorithm>
#include <cstdlib>

namespace velmora {

int SplitFromPage(const SplitInputs& split)
{
    return split.range == SplitRange::kFromTo ? split.fromPage : 1;
}

int SplitToPage(const SplitInputs& split, int pageCount)
{
    return split.range == SplitRange::kFromTo ? split.toPage : std::max(pageCount, 0);
}

int SplitPagesPerPart(const SplitInputs& split, int pageCount)
{
    const int pages =
        split.range == SplitRange::kEveryPage ? std::max(pageCount, 0) : std::abs(split.toPage - split.fromPage) + 1;
    if (split.parts == SplitParts::kPagesPerPart)
        return std::max(1, std::min(pages, split.pagesPerPart));
    const int parts = std::max(1, split.partCount);
    // A part count rounds the part size up: 10 pages in 3 parts gives 3 + 1 = 4 pages per part.
    return std::max(1, pages / parts + (pages % parts != 0 ? 1 : 0));
}

}  // namespace velmora
