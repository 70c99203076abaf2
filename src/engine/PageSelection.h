// Page selections turned into the concrete page numbers of one source: all pages, a
// from..to range, a preset (first, last, odd, even), a page-number table, or the pages
// a remover keeps. Page numbers count from 1; every selection is clamped to the
// source's own page count, so one selection serves sources of any length.
#pragma once
#include <vector>

#include "settings/PageRangeList.h"

namespace velmora {

enum PageRangeMode { kPageRangeFromTo = 0, kPageRangePreset = 1, kPageRangeTable = 2 };

// Presets of the TIFF options and the extractor.
enum PagePreset { kPresetAllPages = 0, kPresetFirstPage = 1, kPresetLastPage = 2, kPresetOddPages = 3, kPresetEvenPages = 4 };
// Presets of the remover: the pages to remove.
enum RemovePreset { kRemoveFirstPage = 0, kRemoveLastPage = 1, kRemoveOddPages = 2, kRemoveEvenPages = 3 };

struct PageSelection {
    int rangeMode = kPageRangeFromTo;
    int fromPage = 1;
    int toPage = 1;
    int presetIndex = kPresetFirstPage;
    const ParsedPageTable* table = nullptr;  // none: an empty table
};

// 0 or less becomes 1, then anything above the count becomes the count.
int ClampPage(int page, int pageCount);

// 1 .. count.
std::vector<int> AllPages(int pageCount);
// from..to after clamping, ascending or descending as written.
std::vector<int> RangePages(int fromPage, int toPage, int pageCount);
// A preset never gives an empty list for a source with pages.
std::vector<int> PresetPages(int presetIndex, int pageCount);
// Each entry's range in table order; entries are not merged.
std::vector<int> TablePages(const ParsedPageTable* table, int pageCount);
// By the selection's range mode: range, preset or table.
std::vector<int> SelectedPages(const PageSelection& selection, int pageCount);
// The pages left, ascending, after removing the selection's pages.
std::vector<int> PagesKeptAfterRemoving(const PageSelection& selection, int pageCount);

}  // namespace velmora
