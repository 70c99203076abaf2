// The order of names and other texts in the lists: ignoring case first, then exact, so
// that the order is the same on every file system and in every locale.
#pragma once
#include <functional>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

#include <wx/string.h>

namespace velmora {

inline int CompareNames(const wxString& a, const wxString& b)
{
    const int noCase = a.CmpNoCase(b);
    return noCase != 0 ? noCase : a.Cmp(b);
}

// CompareNames on texts lowered before (NameLowering): lowered alike, then as they are.
inline int CompareLowered(std::wstring_view loweredA, std::wstring_view a, std::wstring_view loweredB,
                          std::wstring_view b)
{
    const int noCase = loweredA.compare(loweredB);
    return noCase != 0 ? noCase : a.compare(b);
}

// Lowers as wxString::Lower and CmpNoCase do, character by character: the first 128
// characters through a table made once from the same function. A sort of many texts
// lowers each once and compares the lowered texts (CompareLowered).
class NameLowering {
public:
    NameLowering();
    void Into(std::wstring_view text, wchar_t* out) const
    {
        for (const wchar_t c : text)
            *out++ = static_cast<std::make_unsigned_t<wchar_t>>(c) < kTable ? table_[c] : Lower(c);
    }

private:
    static constexpr wchar_t kTable = 128;
    static wchar_t Lower(wchar_t c);
    wchar_t table_[kTable];
};

// The indices of the names in CompareNames order. Sorted in pieces of a few thousand
// names, then merged, with `wanted` asked between pieces: once it says no, the sort
// stops and the order comes back empty.
std::vector<size_t> NameOrderOf(const std::vector<wxString>& names, const std::function<bool()>& wanted);

}  // namespace velmora
