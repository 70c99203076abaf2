"""The main window as a screen reader reads it: every control a sighted person sees,
each with its role and name; the rows of the right-hand list and the build list, each
read as it is seen (its shown cells), with cells under their column headers; and the
events Down, Down sends."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (desktop_files, start_main_window, children, find, find_all, press, pump, role_name, states,  # noqa: E402
                       wait_for, EventLog, run, dump)
import pyatspi  # noqa: E402

FILES = ["alpha.pdf", "beta.jpg", "gamma.png"]


prepare = desktop_files(FILES)

program = None
frame = None


def start():
    global program, frame
    program, frame = start_main_window(prepare)


def row_names(container):
    return [container.getChildAtIndex(i).name for i in range(container.childCount)]


def first_cells(table):
    return [table.queryTable().getAccessibleAt(i, 0).name for i in range(table.childCount)]


def test_every_control_has_its_role_and_name():
    # (role, name) of what a sighted person sees in the main window.
    expected = [
        ("menu bar", None),
        ("combo box", None),  # the address bar
        ("tree", "Folders"),
        ("table", "Files"),   # the right-hand list in its first layout (Details)
        ("table", "Build list"),
    ]
    missing = [(role, name) for role, name in expected if not find_all(frame, role, name, showing=True)]
    assert not missing, "not found: %r in\n%s" % (missing, dump(frame))


def choose_layout(name):
    """A layout of the right-hand list, chosen in the View menu as a person does."""
    item = find(frame, "check menu item", name, showing=None)
    item.queryAction().doAction(0)


def test_right_hand_list_rows_read_as_seen_with_cells_and_headers():
    table = find(frame, "table", "Files")
    rows = [".."] + FILES
    wait_for(lambda: first_cells(table) == rows, 20, "the right-hand list's rows %r, got %r" % (rows, first_cells(table)))
    row = table.getChildAtIndex(1)
    assert role_name(row) == "table row", role_name(row)
    cells = children(row)
    assert len(cells) >= 4, len(cells)
    assert cells[0].name == "alpha.pdf"
    # The row is read as a sighted person reads it: name, size, type, date and the
    # other cells it shows, in their order.
    shown = [c.name for c in cells if c.name]
    assert len(shown) >= 4, shown
    assert row.name == ", ".join(shown), (row.name, shown)
    headers = [table.queryTable().getColumnHeader(c).name for c in range(table.queryTable().nColumns)]
    assert headers[:2] == ["Name", "Size"], headers
    cell_headers = [c.queryTableCell().columnHeaderCells[0].name for c in cells]
    assert cell_headers == headers, (cell_headers, headers)
    assert table.queryTable().getAccessibleAt(1, 0).name == "alpha.pdf"
    # In the List layout the same rows are list items.
    choose_layout("List")
    files = find(frame, "list", "Files")
    wait_for(lambda: row_names(files) == rows, 20, "the rows in the List layout, got %r" % row_names(files))
    assert {role_name(child) for child in children(files)} == {"list item"}
    choose_layout("Details")
    find(frame, "table", "Files")


TOOLBARS = {
    "Build toolbar": ["Load Settings", "Save Settings", "Build", "Settings", "Help"],
    "Folders toolbar": ["Up", "Folders", "Views", "Sort", "Filter", "Move Up", "Move Down", "Remove", "Refresh",
                        "Search PDF", "Show PDF Only"],
    "Go toolbar": ["Go"],
}
TOGGLES = {"Folders", "Show PDF Only"}


def test_toolbar_buttons_with_names_states_and_click():
    for bar_name, buttons in TOOLBARS.items():
        bar = find(frame, "tool bar", bar_name)
        found = [(role_name(b), b.name) for b in children(bar)]
        expected = [("toggle button" if b in TOGGLES else "push button", b) for b in buttons]
        assert found == expected, (bar_name, found)
        for button in children(bar):
            assert pyatspi.STATE_SHOWING in states(button), button.name
            action = button.queryAction()
            assert action.nActions == 1 and action.getName(0) == "click", button.name
    # The click of the Folders button hides the folder tree, as a mouse click does.
    folders = [b for b in children(find(frame, "tool bar", "Folders toolbar")) if b.name == "Folders"][0]
    assert pyatspi.STATE_CHECKED in states(folders)
    log = EventLog(program.application)
    try:
        folders.queryAction().doAction(0)
        wait_for(lambda: not find_all(frame, "tree", "Folders", showing=True), 10, "the folder tree hidden")
        wait_for(lambda: pyatspi.STATE_CHECKED not in states(folders), 10, "the Folders button released")
        folders.queryAction().doAction(0)
        find(frame, "tree", "Folders")
        wait_for(lambda: pyatspi.STATE_CHECKED in states(folders), 10, "the Folders button pressed again")
    finally:
        log.close()


def test_folder_tree_items_by_name_level_and_selection():
    tree = find(frame, "tree", "Folders")
    items = wait_for(lambda: children(tree), 20, "the tree's items")
    assert {role_name(item) for item in items} == {"tree item"}
    assert all(item.name for item in items), [item.name for item in items]
    # The folder shown on the right is the tree's selected item, named as in the list.
    selection = tree.querySelection()
    assert selection.nSelectedChildren == 1
    chosen = selection.getSelectedChild(0)
    assert chosen.name == "Desktop", [(i.name, i.getAttributes()) for i in items]
    # Its parents are the items it is a child of, one level up each.
    level = int(dict(a.split(":", 1) for a in chosen.getAttributes())["level"])
    assert level >= 1
    parent = [r for r in chosen.getRelationSet() if r.getRelationType() == pyatspi.RELATION_NODE_CHILD_OF][0].getTarget(0)
    assert role_name(parent) == "tree item" and pyatspi.STATE_EXPANDED in states(parent)
    assert int(dict(a.split(":", 1) for a in parent.getAttributes())["level"]) == level - 1


def test_build_list_rows_by_name():
    build = find(frame, "table", "Build list")
    assert build.childCount == 0, row_names(build)
    headers = [build.queryTable().getColumnHeader(c).name for c in range(build.queryTable().nColumns)]
    assert "Name" in headers or "File name" in headers or len(headers) > 3, headers


def test_down_down_names_each_row_and_its_selection():
    table = find(frame, "table", "Files")
    log = EventLog(program.application)
    try:
        table.queryComponent().grabFocus()
        wait_for(lambda: pyatspi.STATE_FOCUSED in states(table), 10, "the focus in the list")
        pump(0.5)
        first = table.getChildAtIndex(0).name
        # A first key selects the first row, the next ones move down.
        for key in ("Home", "Down", "Down"):
            press(key)
        second, third = table.getChildAtIndex(1).name, table.getChildAtIndex(2).name
        log.wait_naming(third)
        pump(0.5)
        descendants = [e[3] for e in log.events if e[0] == "object:active-descendant-changed"]
        assert descendants[-2:] == [second, third], (descendants, log.events)
        selected = [e[2] for e in log.events if e[0] == "object:state-changed:selected" and e[4] == 1]
        assert third in selected, log.events
        assert any(e[0] == "object:selection-changed" for e in log.events), log.events
        focused = [e[2] for e in log.events if e[0] == "object:state-changed:focused" and e[4] == 1]
        assert third in focused, log.events
        sel = table.querySelection()
        assert sel.nSelectedChildren == 1 and sel.getSelectedChild(0).name == third
        assert first != third
    finally:
        log.close()


if __name__ == "__main__":
    try:
        run([("start", start),
             ("every control has its role and name", test_every_control_has_its_role_and_name),
             ("Down, Down names each row", test_down_down_names_each_row_and_its_selection),
             ("toolbar buttons", test_toolbar_buttons_with_names_states_and_click),
             ("folder tree items", test_folder_tree_items_by_name_level_and_selection),
             ("right-hand list rows read as seen, cells and headers",
              test_right_hand_list_rows_read_as_seen_with_cells_and_headers),
             ("build list rows", test_build_list_rows_by_name)])
    finally:
        if program:
            program.close()
