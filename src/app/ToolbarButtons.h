// The buttons of the main window's three toolbars: their commands, images, kinds and
// texts, and which of them keep their label under "Selective text on right".
#pragma once
#include <vector>

#include <wx/string.h>

namespace velmora {

enum class ButtonKind { Normal, Check, DropDown, WholeDropDown, Separator };

// One button of a toolbar's pool.
struct ToolBarButtonRecord {
    int command;  // 0 for a separator
    int image;    // the cell in the toolbar's image strip
    ButtonKind kind;
    bool shownByDefault;
};

// Text-label options of a toolbar.
enum TextOption { kShowTextLabels = 0, kSelectiveTextOnRight = 1, kNoTextLabels = 2 };
constexpr int kTextOptionCount = 3;
// The option's name as the customisation dialog shows it.
wxString TextOptionName(int option);

// The toolbars' own commands (customise), which keep their text too.
constexpr int kCustomizeCommand = 32868;

struct ToolbarDefinition {
    int controlId;
    const char* stateName;  // where its layout is saved
    std::vector<ToolBarButtonRecord> buttons;
    std::vector<int> commandsWithText;  // labelled under "Selective text on right"
};

const ToolbarDefinition& PdfBuildToolbarDefinition();
const ToolbarDefinition& FolderToolbarDefinition();
const ToolbarDefinition& GoToolbarDefinition();

// The status prompt and the tooltip of a command ("Up one level\nUp"); empty when the
// command has none.
wxString CommandStrings(int command);
// The part after the first line break: the label and tooltip ("Up").
wxString ButtonText(int command);
// The part before it: the prompt ("Up one level").
wxString ButtonPrompt(int command);

}  // namespace velmora
