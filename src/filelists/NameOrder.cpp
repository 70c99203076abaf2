/*
 * NameLowering builds its 128-entry table once, through the same wxTolower path used for every
 * other character. NameOrderOf lowers each name once into one shared buffer, compares the lowered
 * text and then the exact text, and sorts indices in 4096-name pieces. Those pieces are then
 * merged in passes of doubling width. `wanted` is checked before every piece and every merge.
 */
#include "filelists/NameOrder.h"

#include <algorithm>
#include <numeric>
#include <string>

#include <wx/wxcrt.h>

namespace velmora {

NameLowering::NameLowering()
{
    for (wchar_t c = 0; c < kTable; ++c)
        table_[c] = Lower(c);
}

wchar_t NameLowering::Lower(wchar_t c)
{
    return static_cast<wchar_t>(wxTolower(wxUniChar(c)));
}

std::vector<size_t> NameOrderOf(const std::vector<wxString>& names, const std::function<bool()>& wanted)
{
    // Every name lowered once, end to end in one buffer.
    std::vector<size_t> starts(names.size() + 1, 0);
    // Prefix sums of the lengths: names of lengths 3 and 5 give starts 0, 3, 8, and name i fills
    // lowered[starts[i], starts[i+1]).
    for (size_t i = 0; i < names.size(); ++i)
        starts[i + 1] = starts[i] + names[i].length();
    std::wstring lowered(starts.back(), L'\0');
    const NameLowering lowering;
    for (size_t i = 0; i < names.size(); ++i)
        lowering.Into({names[i].wc_str(), names[i].length()}, lowered.data() + starts[i]);
    const auto loweredName = [&](size_t i) {
        return std::wstring_view(lowered).substr(starts[i], starts[i + 1] - starts[i]);
    };
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&](size_t a, size_t b) {
        return CompareLowered(loweredName(a), {names[a].wc_str(), names[a].length()}, loweredName(b),
                              {names[b].wc_str(), names[b].length()}) < 0;
    };
    // Pieces small enough that a stop is heard within milliseconds, then merged two by two.
    constexpr size_t kPiece = 4096;
    const size_t count = order.size();
    for (size_t from = 0; from < count; from += kPiece) {
        if (!wanted())
            return {};
        std::sort(order.begin() + from, order.begin() + std::min(count, from + kPiece), before);
    }
    // For 10000 names the pieces are [0,4096), [4096,8192) and [8192,10000). Width 4096 merges the
    // first two, and width 8192 merges [0,8192) with the rest.
    for (size_t width = kPiece; width < count; width *= 2) {
        // A last run with no partner is left as it is until a wider pass merges it.
        for (size_t from = 0; from + width < count; from += 2 * width) {
            if (!wanted())
                return {};
            std::inplace_merge(order.begin() + from, order.begin() + from + width,
                               order.begin() + std::min(count, from + 2 * width), before);
        }
    }
    return order;
}

}  // namespace velmora
