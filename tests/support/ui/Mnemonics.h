// The mnemonics (Alt+letter keys) a window offers now, as the toolkit has them: every
// label on the screen with an underlined letter, the stock buttons' own included.
#pragma once
#include <vector>

#include <wx/string.h>

class wxTopLevelWindow;

namespace velmora::test {

// Pairs of labels shown now in `window` whose mnemonics are the same key, as
// "\"&Options\" and \"_OK\"" texts; empty when every mnemonic is unique.
std::vector<wxString> MnemonicClashes(wxTopLevelWindow* window);

}  // namespace velmora::test
