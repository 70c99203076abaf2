// Page-number lists as typed into the TIFF options and the page tools.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/string.h>

#include "settings/PageRangeList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string list(reinterpret_cast<const char*>(data), size);
    velmora::ParsedPageTable table;
    // The parser's count must be non-negative, below kCapacity and equal to table.count; any other
    // answer aborts, which the fuzzer reports as a crash.
    const int count = velmora::ParsePageRanges(velmora::SplitPageList(list), &table);
    if (count < 0 || count >= velmora::ParsedPageTable::kCapacity || count != table.count)
        std::abort();
    for (int i = 0; i < count; ++i) {
        const velmora::ParsedPageRange& range = table.entries[static_cast<size_t>(i)];
        // Each bound is turned back into text only to run that code; the result is not used.
        velmora::PageTextValue(range.fromPage);
        velmora::PageTextValue(range.toPage);
    }
    velmora::ParsedPageTable typed;
    // The same bytes, read as UTF-8, go through the typed-list parser, whose result is not
    // checked.
    velmora::ParsePageNumberList(wxString::FromUTF8(list.data(), list.size()), &typed);
    return 0;
}
