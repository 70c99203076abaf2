// The keys, menus and drags that the file lists answer alike: the rotation submenu,
// Ctrl shortcuts, type-ahead characters, the keys the generic list control must not
// see twice, where a context menu opens and a drag of files out of a list.
#pragma once
#include <functional>
#include <span>
#include <vector>

#include <wx/string.h>

class wxContextMenuEvent;
class wxMenu;
class wxPoint;
class wxWindow;

namespace velmora {

// A command of the "Set rotation degrees" submenu.
struct RotationCommand {
    int id;
    const char* degrees;
    const char* text;
};
// The four rotation commands, 0 to 270 degrees.
std::span<const RotationCommand> RotationCommands();
// The submenu with the four rotation commands; the caller owns it.
wxMenu* NewRotationMenu();
// The degrees a rotation command sets; nullptr for any other id.
const char* RotationDegreesOf(int id);

// A Ctrl + key shortcut of a list.
struct CtrlShortcut {
    int key;
    int command;
};
// The command of the key in the table; 0 when it has none.
int ShortcutCommand(std::span<const CtrlShortcut> shortcuts, int keyCode);

// The character of a type-ahead key: digits, letters, the keypad's 1 to 9 and its
// operators; 0 for any other key.
wxChar TypeAheadCharacter(int keyCode);

// Sends the list area's key presses to the handler (which returns whether it used the
// key) and keeps the generic list control's own type-ahead, Enter and Tab handling
// from acting again on the characters of those keys.
void BindListKeys(wxWindow* area, std::function<bool(int keyCode, bool ctrlDown)> onKeyDown);

// Where the context menu of the event opens, in screen coordinates: the event's place,
// or the mouse when the menu key opened it.
wxPoint ContextMenuPosition(const wxContextMenuEvent& event);

// Drags the paths out of the list window as files (copy only). The flag is set while
// the drag runs: a drop into this program arrives during the drag, so the list
// recognises its own drag coming back; when the drag has ended, every drop it made in
// this program has been handled.
void DragPathsOut(wxWindow* source, const std::vector<wxString>& paths, bool* dragSource);

}  // namespace velmora
