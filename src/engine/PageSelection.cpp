/*
 * Turns a page selection into concrete 1-based page numbers for one source of a given page count.
 * Each list builder clamps its ends with ClampPage and emits pages through AppendRange, which
 * walks up or down as written. SelectedPages picks the range, preset or table builder by
 * rangeMode. PagesKeptAfterRemoving instead walks every page once, ascending, and keeps those
 * outside the selection, so its result never repeats a page.
 */
#include "engine/PageSelection.h"

#include <algorithm>

namespace velmora {

namespace {

void AppendRange(std::vector<int>& pages, int from, int to)
{
    // Both ends must already be clamped, since the loop stops only on reaching to; 5..3 gives 5,
    // 4, 3 and 4..4 gives just 4.
    const int step = from <= to ? 1 : -1;
    for (int page = from;; page += step) {
        pages.push_back(page);
        if (page == to)
            break;
    }
}

bool IsOdd(int page) { return page % 2 == 1; }

}  // namespace

// With a page count of 0 this returns 0 (1, then 1 > 0 gives 0), which is why the list builders
// return early on an empty source.
int ClampPage(int page, int pageCount)
{
    if (page <= 0)
        page = 1;
    return page > pageCount ? pageCount : page;
}

std::vector<int> AllPages(int pageCount)
{
    std::vector<int> pages;
    for (int page = 1; page <= pageCount; ++page)
        pages.push_back(page);
    return pages;
}

std::vector<int> RangePages(int fromPage, int toPage, int pageCount)
{
    std::vector<int> pages;
    // Without this check ClampPage would turn both ends into 0 and the list would hold page 0.
    if (pageCount <= 0)
        return pages;
    AppendRange(pages, ClampPage(fromPage, pageCount), ClampPage(toPage, pageCount));
    return pages;
}

std::vector<int> PresetPages(int presetIndex, int pageCount)
{
    std::vector<int> pages;
    if (pageCount <= 0)
        return pages;
    // On a one-page source every preset gives page 1, so odd and even alike are never empty.
    if (pageCount == 1 || presetIndex == kPresetFirstPage)
        return {1};
    switch (presetIndex) {
    case kPresetAllPages:
        return AllPages(pageCount);
    case kPresetLastPage:
        return {pageCount};
    case kPresetOddPages:
        for (int page = 1; page <= pageCount; page += 2)
            pages.push_back(page);
        return pages;
    // Any page count of 2 or more has a page 2, so this list is not empty either.
    default:  // even pages, and any higher index
        for (int page = 2; page <= pageCount; page += 2)
            pages.push_back(page);
        return pages;
    }
}

std::vector<int> TablePages(const ParsedPageTable* table, int pageCount)
{
    std::vector<int> pages;
    if (!table || pageCount <= 0)
        return pages;
    for (int i = 0; i < table->count; ++i) {
        const ParsedPageRange& entry = table->entries[static_cast<std::size_t>(i)];
        // Each end is clamped on its own, so on 10 pages the entry 8..12 gives 8, 9, 10 and 12..15
        // gives 10; overlapping or repeated entries leave duplicates.
        AppendRange(pages, ClampPage(PageTextValue(entry.fromPage), pageCount),
                    ClampPage(PageTextValue(entry.toPage), pageCount));
    }
    return pages;
}

std::vector<int> SelectedPages(const PageSelection& selection, int pageCount)
{
    switch (selection.rangeMode) {
    case kPageRangeFromTo:
        return RangePages(selection.fromPage, selection.toPage, pageCount);
    case kPageRangePreset:
        return PresetPages(selection.presetIndex, pageCount);
    // Table mode and any unknown mode both read the table; a null table gives an empty list.
    default:
        return TablePages(selection.table, pageCount);
    }
}

std::vector<int> PagesKeptAfterRemoving(const PageSelection& selection, int pageCount)
{
    std::vector<int> kept;
    if (pageCount <= 0)
        return kept;
    // Each branch calls this once, so kept fills from empty, in ascending page order.
    auto keepWhere = [&](auto keep) {
        for (int page = 1; page <= pageCount; ++page)
            if (keep(page))
                kept.push_back(page);
        return kept;
    };

    switch (selection.rangeMode) {
    case kPageRangeFromTo: {
        const int from = ClampPage(selection.fromPage, pageCount);
        const int to = ClampPage(selection.toPage, pageCount);
        // A reversed range such as 7..3 removes 3 through 7, and a from of 0 is clamped to 1.
        const int low = std::min(from, to), high = std::max(from, to);
        return keepWhere([&](int page) { return page < low || page > high; });
    }
    case kPageRangePreset:
        switch (selection.presetIndex) {
        case kRemoveFirstPage:
            return keepWhere([](int page) { return page != 1; });
        case kRemoveLastPage:
            // On a one-page source, removing the first, last or odd pages all leave an empty list.
            return keepWhere([&](int page) { return page != pageCount; });
        case kRemoveOddPages:
            return keepWhere([](int page) { return !IsOdd(page); });
        default:  // even pages removed, and any higher index
            return keepWhere([](int page) { return IsOdd(page); });
        }
    default:
        // Unclamped: an entry past the end removes nothing.
        return keepWhere([&](int page) {
            if (!selection.table)
                return true;
            for (int i = 0; i < selection.table->count; ++i) {
                const ParsedPageRange& entry = selection.table->entries[static_cast<std::size_t>(i)];
                const int a = PageTextValue(entry.fromPage), b = PageTextValue(entry.toPage);
                if (page >= std::min(a, b) && page <= std::max(a, b))
                    return false;
            }
            return true;
        });
    }
}

}  // namespace velmora
