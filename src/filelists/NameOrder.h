// The order of names and other texts in the lists: ignoring case first, then exact, so
// that the order is the same on every file system and in every locale.
#pragma once
#include <wx/string.h>

namespace velmora {

inline int CompareNames(const wxString& a, const wxString& b)
{
    const int noCase = a.CmpNoCase(b);
    return noCase != 0 ? noCase : a.Cmp(b);
}

}  // namespace velmora
