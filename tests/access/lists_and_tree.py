"""The build list and the folder tree as a screen reader reads them once a person has
worked with them: files added to the build list through the window (Ctrl+D and the
folder dialog), read back as rows as they are seen with their cells under the column
headers;
the events Right, Down and Left send in the folder tree, each naming the item and its
new state; and the file list in its icon view, read as a list of the files by name
whose arrow keys name the item they select."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (start_main_window, children, find, find_all, pump, role_name, states,  # noqa: E402
                       wait_for, walk, EventLog, run, dump, keys, press)
import pyatspi  # noqa: E402

FILES = {"alpha.pdf": b"%PDF-1.4\n", "beta.jpg": b"x", "gamma.png": b"xyz"}
SUBFOLDER = "Reports"
FOLDER_DIALOG = "Add selected folder to drag&drop file list:"


def prepare(home):
    desktop = os.path.join(home, "Desktop")
    for name, content in FILES.items():
        with open(os.path.join(desktop, name), "wb") as file:
            file.write(content)
    os.makedirs(os.path.join(desktop, SUBFOLDER, "2026"))


class TreeEventLog(EventLog):
    TYPES = EventLog.TYPES + ("object:state-changed:expanded",)


program = None
frame = None


def start():
    global program, frame
    program, frame = start_main_window(prepare)


def click(accessible):
    """A click in the middle of what the accessible shows, as the mouse sends it."""
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"], check=True,
                   timeout=20)
    pump(0.3)


def row_names(container):
    return [container.getChildAtIndex(i).name for i in range(container.childCount)]


def first_cells(table):
    return [table.queryTable().getAccessibleAt(i, 0).name for i in range(table.childCount)]


def test_build_list_rows_added_through_the_window():
    build = find(frame, "table", "Build list")
    build.queryComponent().grabFocus()
    wait_for(lambda: pyatspi.STATE_FOCUSED in states(build), 10, "the focus in the build list")
    keys("ctrl+d")
    dialog = program.window(FOLDER_DIALOG)
    # The Desktop among the dialog's places, clicked, then chosen with the dialog's button.
    places = find(dialog, "scroll pane", "Places")
    desktop_place = wait_for(lambda: next((a for a, _ in walk(places, 0, False)
                                           if role_name(a) == "label" and a.name == "Desktop"), None), 10,
                             "the Desktop among the dialog's places")
    choose = find(dialog, "push button", "Open")
    wait_for(lambda: pyatspi.STATE_ACTIVE in states(dialog), 10, "the folder dialog active")

    def desktop_chosen():
        # A click the dialog missed while the window manager still placed it is made again.
        if pyatspi.STATE_SENSITIVE not in states(choose):
            click(desktop_place)
            pump(0.5)
        return pyatspi.STATE_SENSITIVE in states(choose)
    wait_for(desktop_chosen, 20, "the dialog's Open button enabled once the Desktop is chosen")
    choose.queryAction().doAction(0)
    wait_for(lambda: sorted(first_cells(build)) == sorted(FILES), 20,
             "the build list's rows %r, got %r" % (sorted(FILES), first_cells(build)))
    table = build.queryTable()
    headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
    assert headers[:2] == ["Name", "Size"] and "Source File Location" in headers, headers
    desktop = os.path.join(program.home, "Desktop")
    for index in range(build.childCount):
        row = build.getChildAtIndex(index)
        assert role_name(row) == "table row", role_name(row)
        cells = {c.queryTableCell().columnHeaderCells[0].name: c.name for c in children(row)}
        # Read as it is seen: each shown cell in column order.
        assert row.name == ", ".join(c.name for c in children(row) if c.name), (row.name, cells)
        assert cells["Name"] in FILES, cells
        assert cells["Size"] == "%d bytes" % len(FILES[cells["Name"]]), cells
        assert cells["Source File Location"].rstrip("/") == desktop, (cells, desktop)
        assert table.getAccessibleAt(index, headers.index("Size")).name == cells["Size"]


def expanded_events(log, name, value):
    return [e for e in log.events if e[0] == "object:state-changed:expanded" and e[2] == name and e[4] == value]


def test_folder_tree_keys_name_the_item_and_its_state():
    tree = find(frame, "tree", "Folders")
    tree.queryComponent().grabFocus()
    wait_for(lambda: pyatspi.STATE_FOCUSED in states(tree), 10, "the focus in the folder tree")
    # The folder shown on the right, the tree's selected item.
    desktop = wait_for(lambda: tree.querySelection().getSelectedChild(0), 20, "the tree's selected item")
    assert desktop.name == "Desktop", desktop.name
    log = TreeEventLog(program.application)
    try:
        if pyatspi.STATE_EXPANDED in states(desktop):
            press("Left")
            wait_for(lambda: expanded_events(log, "Desktop", 0), 10, "Desktop collapsed; got %r" % log.events)
        log.clear()
        press("Right")
        wait_for(lambda: expanded_events(log, "Desktop", 1), 10, "Desktop expanded; got %r" % log.events)
        log.clear()
        press("Down")
        log.wait_naming(SUBFOLDER)
        pump(0.5)
        descendants = [e[3] for e in log.events if e[0] == "object:active-descendant-changed" and e[1] == "tree"]
        assert descendants[-1:] == [SUBFOLDER], log.events
        assert any(e[0] == "object:state-changed:selected" and e[2] == SUBFOLDER and e[4] == 1
                   for e in log.events), log.events
        assert any(e[0] == "object:state-changed:focused" and e[2] == SUBFOLDER and e[4] == 1
                   for e in log.events), log.events
        log.clear()
        # Left on a closed item goes up to its parent, named again.
        press("Left")
        wait_for(lambda: [e for e in log.events if e[0] == "object:active-descendant-changed"
                          and e[1] == "tree" and e[3] == "Desktop"], 10, "the focus back on Desktop; got %r" % log.events)
        log.clear()
        press("Left")
        wait_for(lambda: expanded_events(log, "Desktop", 0), 10, "Desktop collapsed; got %r" % log.events)
    finally:
        log.close()


def test_file_list_as_icons_reads_as_a_list_of_named_items():
    frame.queryComponent().grabFocus()
    keys("alt+v")
    keys("t")
    files = find(frame, "list", "Files", seconds=20)
    expected = sorted(list(FILES) + [SUBFOLDER])
    wait_for(lambda: sorted(n for n in row_names(files) if n != "..") == expected, 20,
             "the icons named %r, got %r" % (expected, row_names(files)))
    files.queryComponent().grabFocus()
    wait_for(lambda: pyatspi.STATE_FOCUSED in states(files), 10, "the focus in the file list")
    log = EventLog(program.application)
    try:
        press("Home")
        first = files.getChildAtIndex(0).name
        log.wait_naming(first)
        log.clear()
        press("Right")
        second = files.getChildAtIndex(1).name
        wait_for(lambda: any(e[0] == "object:state-changed:selected" and e[2] == second and e[4] == 1
                             for e in log.events), 10, "%r selected; got %r" % (second, log.events))
        assert any(e[0] == "object:active-descendant-changed" and e[1] == "list" and e[3] == second
                   for e in log.events), log.events
        assert files.querySelection().getSelectedChild(0).name == second
    finally:
        log.close()


if __name__ == "__main__":
    try:
        run([("start", start),
             ("build list rows added through the window", test_build_list_rows_added_through_the_window),
             ("folder tree keys name the item and its state", test_folder_tree_keys_name_the_item_and_its_state),
             ("file list as icons reads as a list of named items",
              test_file_list_as_icons_reads_as_a_list_of_named_items)])
    finally:
        if program:
            program.close()
