// Where the program's icons sit in the notification area (a TrayHost must run): found
// through the toolkit's own windows, so a test can point at an icon and click it as a
// person does.
#pragma once
#include <optional>

#include <wx/gdicmn.h>
#include <wx/string.h>

namespace velmora::test {

class UserInput;

struct TrayIconSpot {
    wxRect screen;  // screen coordinates
    wxString tip;   // its tooltip
};

// The shown icon whose tooltip starts with `tipStart`, if any.
std::optional<TrayIconSpot> FindTrayIcon(const wxString& tipStart);

// A right click on that icon, then in its menu Home, `downs` - 1 Down arrows and Enter
// (the `downs`-th item a person can choose). Answers
// false when no such icon shows.
bool ChooseFromTrayMenu(UserInput& in, const wxString& tipStart, int downs);

// The desktop's double-click time for this program, long enough for the two clicks of a
// test's double click on a busy machine, where they may reach the display server far
// apart (as a person who clicks slowly sets it).
void AllowSlowDoubleClicks();

// How many different colours the screen shows inside `rect` (1 for a blank area).
int ColoursOnScreen(const wxRect& rect);

}  // namespace velmora::test
