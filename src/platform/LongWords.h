// Message texts that fit on the screen: a message box widens to its longest unbroken
// word, and a long path is one word, so such words are broken into lines first.
#pragma once
#include <cstddef>

#include <wx/string.h>

namespace velmora {

// The text with a line break put into every word (a run without blanks or line breaks)
// wider than `widest` columns (a wide East Asian character takes two), after its last
// slash that leaves a piece of at least half that width, else at the width itself.
wxString BreakLongWords(const wxString& text, std::size_t widest = 60);

}  // namespace velmora
