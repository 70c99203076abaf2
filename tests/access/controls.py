"""The controls the program draws itself beyond the file lists, as a screen reader reads
them: the status bar's fields, the toolbars reached from the keyboard (the focused
button named), the font lists of the settings sheet and the button lists of the
toolbar's customisation, each found by its role and its caption, with its items by name
and the events its keys send."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessbus  # noqa: E402
from accessbus import (desktop_files, start_main_window, children, find, find_all, labelled_by, press, pump, role_name,  # noqa: E402
                       states, wait_for, EventLog, run, dump)
import pyatspi  # noqa: E402

accessbus.KEYSYMS.update({"F6": 0xFFC3, "End": 0xFF57})

FILES = ["alpha.pdf", "beta.jpg", "gamma.png"]


prepare = desktop_files(FILES)

program = None
frame = None


def start():
    global program, frame
    program, frame = start_main_window(prepare)


def focused(accessible):
    return pyatspi.STATE_FOCUSED in states(accessible)


def click(accessible, button="b1c"):
    """A click in the middle of what the accessible shows, as the pointer makes it."""
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(e.x + e.width // 2, e.y + e.height // 2, button)
    pump(0.1)


def test_status_bar_fields_are_labels_that_follow_the_totals():
    bar = find(frame, "status bar", "Status bar")
    fields = wait_for(lambda: [c for c in children(bar) if c.name.startswith("Total")] and children(bar), 20,
                      "the status bar's fields, got %r" % [c.name for c in children(bar)])
    assert [role_name(f) for f in fields] == ["label", "label"], [role_name(f) for f in fields]
    wait_for(lambda: re.fullmatch(r"Total .+ in 3 files", fields[0].name), 20, "the total of 3 files, got %r"
             % fields[0].name)
    assert re.fullmatch(r"Selected .+ in 0 file", fields[1].name), fields[1].name
    # Two rows selected in the list: the second field reads them.
    table = find(frame, "table", "Files")
    wait_for(lambda: table.childCount == 4, 20, "the rows")
    selection = table.querySelection()
    selection.selectChild(1)
    selection.selectChild(2)
    wait_for(lambda: re.fullmatch(r"Selected .+ in 2 files", fields[1].name), 10,
             "the selection read in the status bar, got %r" % fields[1].name)


def test_toolbars_reached_by_f6_name_the_focused_button():
    table = find(frame, "table", "Files")
    table.queryComponent().grabFocus()
    wait_for(lambda: focused(table), 10, "the focus in the list")
    bar = find(frame, "tool bar", "Build toolbar")
    buttons = {b.name: b for b in children(bar)}
    log = EventLog(program.application)
    try:
        # (keys, the button that then has the focus, named by an event)
        steps = [(["F6", "F6"], "Load Settings"), (["Right"], "Save Settings"), (["End"], "Help"),
                 (["Left"], "Settings")]
        for keys, name in steps:
            log.clear()
            for key in keys:
                press(key)
            log.wait_naming(name)
            wait_for(lambda: focused(buttons[name]), 10, "%r focused" % name)
            others = [n for n, b in buttons.items() if n != name and focused(b)]
            assert not others, others
            announced = [e for e in log.events if e[0] == "object:state-changed:focused" and e[4] == 1]
            assert announced and announced[-1][2] == name, log.events
    finally:
        log.close()


def test_font_lists_items_by_name_selection_and_keys():
    settings = [b for b in children(find(frame, "tool bar", "Build toolbar")) if b.name == "Settings"][0]
    settings.queryAction().doAction(0)
    sheet = program.window("Settings")
    tabs = find_all(sheet, "page tab list", showing=None)[0]
    names = [tabs.getChildAtIndex(i).name for i in range(tabs.childCount)]
    tabs.querySelection().selectChild(names.index("Font Embedding"))
    page = tabs.getChildAtIndex(names.index("Font Embedding"))
    wait_for(lambda: pyatspi.STATE_SHOWING in states(page), 10, "the Font Embedding page")
    # The lists take selections once embedding of selected fonts is on.
    embed = find(page, "check box", "Enable font embedding into destination PDF document")
    if pyatspi.STATE_CHECKED not in states(embed):
        embed.queryAction().doAction(0)
    lists = {}
    for caption in ("TrueType Fonts:", "Selected Fonts:"):
        found = [a for a in find_all(page, "list", showing=True)
                 if [l.name for l in labelled_by(a)] == [caption]]
        assert len(found) == 1, (caption, dump(page))
        lists[caption] = found[0]
    available, chosen = lists["TrueType Fonts:"], lists["Selected Fonts:"]
    wait_for(lambda: pyatspi.STATE_ENABLED in states(available), 10, "the font list enabled")
    items = children(available)
    assert items and {role_name(i) for i in items} == {"list item"} and all(i.name for i in items), \
        [(role_name(i), i.name) for i in items[:5]]
    assert chosen.childCount == 0, [c.name for c in children(chosen)]
    # Chosen over the bus, the owner hears of it: Add takes the font across.
    font = items[0].name
    available.querySelection().selectChild(0)
    add = find(page, "push button", "Add >>")
    wait_for(lambda: pyatspi.STATE_ENABLED in states(add), 10, "Add enabled by the selection")
    add.queryAction().doAction(0)
    wait_for(lambda: [c.name for c in children(chosen)] == [font], 10,
             "%r in the selected fonts, got %r" % (font, [c.name for c in children(chosen)]))
    # A click on an item and a key in the list name the item they move to.
    if len(items) > 2:
        log = EventLog(program.application)
        try:
            log.clear()
            click(items[1])
            wait_for(lambda: focused(available), 10, "the focus in the font list")
            log.wait_naming(items[1].name)
            log.clear()
            press("Down")
            log.wait_naming(items[2].name)
            wait_for(lambda: focused(items[2]), 10, "the next font focused")
        finally:
            log.close()
    find(sheet, "push button", "Cancel").queryAction().doAction(0)
    wait_for(lambda: not [w for w in children(program.application) if w.name == "Settings"
                          and pyatspi.STATE_SHOWING in states(w)], 10, "the sheet closed")


def test_customize_lists_read_each_button_by_name():
    bar = find(frame, "tool bar", "Folders toolbar")
    # A right click on the toolbar opens the band menu.
    click(children(bar)[0], "b3c")
    find(program.application, "menu item", "Customize...", seconds=10).queryAction().doAction(0)
    dialog = program.window("Customize Toolbar")
    lists = {}
    for caption in ("Available toolbar buttons:", "Toolbar buttons:"):
        found = [a for a in find_all(dialog, "list", showing=True)
                 if [l.name for l in labelled_by(a)] == [caption]]
        assert len(found) == 1, (caption, dump(dialog))
        lists[caption] = found[0]
    current = [c.name for c in children(lists["Toolbar buttons:"])]
    # The toolbar's buttons in order, separators between, the place for a new one last.
    shown = [b.name for b in children(bar)]
    assert [n for n in current if n != "Separator"] == shown, (current, shown)
    assert current[-1] == "Separator", current
    assert children(lists["Available toolbar buttons:"])[0].name == "Separator"
    find(dialog, "push button", "Close").queryAction().doAction(0)


if __name__ == "__main__":
    try:
        run([("start", start),
             ("status bar fields", test_status_bar_fields_are_labels_that_follow_the_totals),
             ("toolbars by F6, the focused button named", test_toolbars_reached_by_f6_name_the_focused_button),
             ("font lists", test_font_lists_items_by_name_selection_and_keys),
             ("customize lists", test_customize_lists_read_each_button_by_name)])
    finally:
        if program:
            program.close()
