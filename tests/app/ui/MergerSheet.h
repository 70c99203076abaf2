// The real program's tools sheet on the merger's page, used as a person does: files
// added through the file chooser, the name and location typed into their fields, the
// options window opened and closed.
#pragma once
#include <filesystem>
#include <string>

#include <wx/gdicmn.h>

namespace velmora::test {

class UserInput;

inline constexpr const char* kToolsCaption = "PDF Tools (Velmora PDF Manager)";
inline constexpr const char* kMergerOptions = "PDF Merger Options";
// The merger's check messages and its message after a run.
inline constexpr const char* kMergerMessage = "PDF File Merger";

// Alt+A on the merger's page, the file chosen in the chooser.
bool AddFile(UserInput& in, const std::filesystem::path& file);

// Alt+O opens the merger's options window and Esc closes it: true when both showed.
// Each key waits until the window manager has given its window the focus: a window that
// exists but is not yet active would leave the key to another.
bool OptionsOpenAndClose(UserInput& in);

// Where the merger's name and location fields lie in the sheet, from the sheet's top
// left corner: read from a sheet of the test's own, laid out as the program's is.
struct MergerFields {
    wxRect name, location, chooseLocation;
};
MergerFields MergerFieldsInTheSheet();

// A click on a control of the program's sheet.
void ClickInTheSheet(UserInput& in, const wxRect& control);

// A click into a field of the program's sheet, then the text typed there. The source
// list keeps Tab for itself (it goes on to the main window's panes), so the fields are
// reached with the mouse.
void TypeInto(UserInput& in, const wxRect& field, const std::string& text);

}  // namespace velmora::test
