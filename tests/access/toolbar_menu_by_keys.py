"""The toolbars' menu from the keyboard, as a screen reader follows it: Shift+F10 and the
Menu key on a toolbar button reached by F6, and on the address bar, open the menu a
right click opens, beside the button or the field, its items read as the keys move; Esc
gives the focus back to where it was; Customize Toolbar opens from the menu by keys."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (start_main_window, children, extents, find, find_all, focus_on, focused,  # noqa: E402
                       focus_holder, keys, role_name, showing, states, wait_for, walk, EventLog, run)
import pyatspi  # noqa: E402

MENU = ["PDF Build Toolbar", "Folder Toolbar", "Address Bar", "Go Button", "Lock the Toolbars"]
CUSTOMIZE = "Customize..."

program = None
frame = None


def start():
    global program, frame
    program, frame = start_main_window()


def shown_menu():
    """The items of the popup menu showing, by name (separators left out)."""
    menus = [a for a in find_all(program.application, "menu", showing=True) if role_name(a.parent) != "menu bar"]
    if len(menus) != 1:
        return None
    return menus[0], [c.name for c in children(menus[0]) if role_name(c) != "separator"]


def menu_gone():
    return shown_menu() is None


def toolbar_button(bar_name, button_name):
    return next(b for b in children(find(frame, "tool bar", bar_name)) if b.name == button_name)


def reach_save_settings():
    """The build toolbar's second button, reached as a person reaches it: F6 from the
    right-hand list goes to the build list, then to the build toolbar's first button."""
    focus_on(find(frame, "table", "Files"), "the list")
    button = toolbar_button("Build toolbar", "Save Settings")
    keys("F6", "F6", "Right")
    wait_for(lambda: focused(button), 10, "Save Settings focused; the focus is on %r" % (focus_holder(frame),))
    return button


def test_shift_f10_and_menu_open_the_toolbars_menu_at_the_focused_button():
    button = reach_save_settings()
    bx, by, bw, bh = extents(button)
    log = EventLog(program.application)
    try:
        for key in ("shift+F10", "Menu"):
            log.clear()
            keys(key)
            menu, names = wait_for(shown_menu, 10, "the toolbars' menu opened by %s" % key)
            assert names == MENU + [CUSTOMIZE], (key, names)
            # Beside the button the keys are on, not wherever the pointer rests.
            mx, my, _, _ = extents(menu)
            assert abs(mx - bx) <= 8 and by < my <= by + bh + 8, (key, (mx, my), (bx, by, bw, bh))
            # Its items are read as the keys go down them.
            keys("Down")
            log.wait_naming(MENU[0])
            keys("Down")
            log.wait_naming(MENU[1])
            keys("Escape")
            wait_for(menu_gone, 10, "the menu closed by Esc")
            wait_for(lambda: focused(button), 10, "the focus back on Save Settings after Esc; it is on %r"
                     % (focus_holder(frame),))
    finally:
        log.close()


def test_customize_toolbar_opens_from_the_menu_by_keys():
    button = reach_save_settings()
    keys("shift+F10")
    wait_for(shown_menu, 10, "the toolbars' menu")
    # Up from the top goes round to the last item.
    keys("Down", "Up", "Return")
    dialog = program.window("Customize Toolbar")
    wait_for(lambda: pyatspi.STATE_ACTIVE in states(dialog), 10, "Customize Toolbar active")
    keys("Escape")
    wait_for(lambda: not showing(dialog), 10, "Customize Toolbar closed")
    wait_for(lambda: focused(button), 10, "the focus back on Save Settings; it is on %r" % (focus_holder(frame),))


def test_the_address_bars_menu_by_keys_is_the_toolbars_menu():
    focus_on(find(frame, "table", "Files"), "the list")
    combo = find(frame, "combo box", None)
    field = next(a for a, _ in walk(combo) if role_name(a) == "text")
    keys("Tab")
    wait_for(lambda: focused(field), 10, "Tab to the address bar; the focus is on %r" % (focus_holder(frame),))
    fx, fy, fw, fh = extents(field)
    keys("shift+F10")
    menu, names = wait_for(shown_menu, 10, "the toolbars' menu opened on the address bar")
    # The address band is no toolbar: it has no Customize.
    assert names == MENU, names
    mx, my, _, _ = extents(menu)
    assert fx - 40 <= mx <= fx + fw and fy < my <= fy + fh + 8, ((mx, my), (fx, fy, fw, fh))
    keys("Escape")
    wait_for(menu_gone, 10, "the menu closed by Esc")
    wait_for(lambda: focused(field), 10, "the focus back in the address bar; it is on %r" % (focus_holder(frame),))


if __name__ == "__main__":
    try:
        run([("start", start),
             ("Shift+F10 and Menu open the toolbars' menu at the focused button",
              test_shift_f10_and_menu_open_the_toolbars_menu_at_the_focused_button),
             ("Customize Toolbar opens from the menu by keys", test_customize_toolbar_opens_from_the_menu_by_keys),
             ("the address bar's menu by keys", test_the_address_bars_menu_by_keys_is_the_toolbars_menu)])
    finally:
        if program:
            program.close()
