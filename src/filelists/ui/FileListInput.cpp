/*
 * Shared input helpers for the file lists. A fixed table drives the rotation submenu and the
 * lookup of degrees by command id. Separate lookups map key codes to Ctrl shortcut commands and to
 * type-ahead characters. BindListKeys routes key presses to a handler and swallows the characters
 * of keys the list has handled itself.
 */
#include "filelists/ui/FileListInput.h"

#include <memory>
#include <utility>

#include <wx/dnd.h>
#include <wx/event.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "filelists/ui/DragData.h"
#include "resources/ids.h"

namespace velmora {

namespace {

// Menu order follows table order; each entry holds a command id, the degree string it sets and the
// menu text.
const RotationCommand kRotations[] = {
    {ids::kListRotate0, "0", "0 (counter-clockwise)"},
    {ids::kListRotate90, "90", "90 (counter-clockwise)"},
    {ids::kListRotate180, "180", "180 (counter-clockwise)"},
    {ids::kListRotate270, "270", "270 (counter-clockwise)"},
};

}  // namespace

std::span<const RotationCommand> RotationCommands()
{
    return kRotations;
}

wxMenu* NewRotationMenu()
{
    auto* menu = new wxMenu;
    for (const RotationCommand& r : kRotations)
        menu->Append(r.id, r.text);
    return menu;
}

const char* RotationDegreesOf(int id)
{
    for (const RotationCommand& r : kRotations) {
        if (r.id == id)
            return r.degrees;
    }
    return nullptr;
}

// The first matching entry wins, so a command id of 0 cannot be told apart from no match.
int ShortcutCommand(std::span<const CtrlShortcut> shortcuts, int keyCode)
{
    for (const CtrlShortcut& shortcut : shortcuts) {
        if (shortcut.key == keyCode)
            return shortcut.command;
    }
    return 0;
}

wxChar TypeAheadCharacter(int keyCode)
{
    // Only upper-case letter codes are accepted, as key-down events report letters.
    if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z'))
        return static_cast<wxChar>(keyCode);
    // The codes are taken as consecutive: WXK_NUMPAD3 gives '1' + 2, which is '3'. Keypad 0 is not
    // included.
    if (keyCode >= WXK_NUMPAD1 && keyCode <= WXK_NUMPAD9)
        return static_cast<wxChar>('1' + (keyCode - WXK_NUMPAD1));
    static const std::pair<int, wxChar> kKeypad[] = {
        {WXK_NUMPAD_MULTIPLY, '*'}, {WXK_NUMPAD_ADD, '+'},     {WXK_NUMPAD_SEPARATOR, ','},
        {WXK_NUMPAD_SUBTRACT, '-'}, {WXK_NUMPAD_DECIMAL, '.'}, {WXK_NUMPAD_DIVIDE, '/'},
    };
    for (const auto& [key, character] : kKeypad) {
        if (key == keyCode)
            return character;
    }
    return 0;
}

void BindListKeys(wxWindow* area, std::function<bool(int keyCode, bool ctrlDown)> onKeyDown)
{
    // A key pressed with Alt is the menu bar's (Alt+H opens "Help"): the list neither
    // jumps to a file by it nor swallows it.
    area->Bind(wxEVT_KEY_DOWN, [onKeyDown = std::move(onKeyDown)](wxKeyEvent& event) {
        // Shift+F10 is the toolkit's key for the context menu, like the Menu key.
        if (event.GetKeyCode() == WXK_F10 && event.ShiftDown()) {
            event.Skip();
            return;
        }
        // Without Alt the handler decides, and a key it does not use is skipped so default
        // handling runs.
        if (event.AltDown() || !onKeyDown(event.GetKeyCode(), event.ControlDown()))
            event.Skip();
    });
    area->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        if (event.AltDown()) {
            event.Skip();
            return;
        }
        const int key = event.GetKeyCode();
        // This covers '!' through '~'; a space is not counted here and is skipped below.
        const bool printable = key > WXK_SPACE && key < WXK_DELETE;
        // Returning without Skip swallows the character, so the generic control's own type-ahead,
        // Enter and Tab handling does not act a second time. Every Ctrl character is swallowed
        // too.
        if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_TAB || printable || event.ControlDown())
            return;
        event.Skip();
    });
}

wxPoint ContextMenuPosition(const wxContextMenuEvent& event)
{
    const wxPoint position = event.GetPosition();
    // A default position means the keyboard raised the menu.
    return position == wxDefaultPosition ? wxGetMousePosition() : position;
}

void DragPathsOut(wxWindow* source, const std::vector<wxString>& paths, bool* dragSource)
{
    if (paths.empty())
        return;
    // The composite is freed when the drag returns; the drop source is only handed a reference.
    std::unique_ptr<wxDataObjectComposite> data(MakeDragData(paths));
    wxDropSource drag(*data, source);
    *dragSource = true;
    drag.DoDragDrop(wxDrag_CopyOnly);
    *dragSource = false;
}

}  // namespace velmora
