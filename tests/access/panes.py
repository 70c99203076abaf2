"""The main window's panes as a screen reader follows the keys: the focus at start in the
right-hand list whichever view it was left in, Shift+Tab going round the panes the other
way, a pane beside the focused one that fills claiming no focus, and the folder tree's
menu showing the highlighted command's help text in the status bar."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (start_main_window, children, find, find_all, focused, focus_holder, keys, pump,  # noqa: E402
                       role_name, states, wait_for, walk, EventLog, run, MAIN_WINDOW)
import pyatspi  # noqa: E402

FOLDERS = ["Reports", "Scans"]
FILES = ["alpha.pdf", "beta.jpg"]
PROFILE = os.path.join("config", "Brenholt Software", MAIN_WINDOW + ".conf")

# The view the list was left in (its stored command), and what the list is read as there.
VIEWS = [
    (32816, "Icons", "list"),
    (32818, "Small Icons", "list"),
    (32820, "List", "list"),
    (32822, "Details", "table"),
]


def prepare_with_view(command):
    def prepare(home):
        desktop = os.path.join(home, "Desktop")
        for name in FILES:
            with open(os.path.join(desktop, name), "wb") as file:
                file.write(b"x")
        for name in FOLDERS:
            os.makedirs(os.path.join(desktop, name, "inner"))
        if command is not None:
            os.makedirs(os.path.dirname(os.path.join(home, PROFILE)))
            with open(os.path.join(home, PROFILE), "w") as profile:
                profile.write("[Main Frame]\nViewMode_FileListViewMode=%d\n" % command)
    return prepare


def test_the_focus_at_start_is_in_the_list_in_every_view():
    wrong = []
    for command, view, role in VIEWS:
        program, frame = start_main_window(prepare_with_view(command))
        try:
            files = find(frame, role, "Files", seconds=20)
            try:
                wait_for(lambda: focused(files), 10, "the focus in the list")
            except AssertionError:
                wrong.append((view, focus_holder(frame)))
        finally:
            program.close()
    assert not wrong, "the focus at start was not in the list in: %r" % wrong


program = None
frame = None


def start():
    global program, frame
    program, frame = start_main_window(prepare_with_view(None))


def address_text():
    combo = find(frame, "combo box", None)
    return next(a for a, _ in walk(combo) if role_name(a) == "text")


def test_shift_tab_goes_round_the_panes_backwards():
    files = find(frame, "table", "Files")
    wait_for(lambda: focused(files), 10, "the focus in the list at start")
    # From the right-hand list back to the build list, the folder tree, the address bar
    # and round to the right-hand list again.
    panes = [find(frame, "table", "Build list"), find(frame, "tree", "Folders"), address_text(), files]
    for pane in panes:
        keys("shift+Tab")
        wait_for(lambda: focused(pane), 10, "Shift+Tab to the %s %r; the focus is on %r"
                 % (role_name(pane), pane.name, focus_holder(frame)))
    # Tab still goes forwards.
    keys("Tab")
    wait_for(lambda: focused(panes[2]), 10, "Tab to the address bar; the focus is on %r" % (focus_holder(frame),))


def test_a_pane_beside_the_focused_one_claims_no_focus():
    files = find(frame, "table", "Files")
    tree = find(frame, "tree", "Folders")
    tree.queryComponent().grabFocus()
    wait_for(lambda: focused(tree), 10, "the focus in the folder tree")
    assert not focused(files), "the right-hand list still says it has the focus"
    desktop = wait_for(lambda: tree.querySelection().getSelectedChild(0), 20, "the tree's selected item")
    if pyatspi.STATE_EXPANDED not in states(desktop):
        keys("Right")
        wait_for(lambda: pyatspi.STATE_EXPANDED in states(desktop), 10, "Desktop expanded")
    log = EventLog(program.application)
    try:
        # Down moves to the first folder in the tree, and the list beside it fills with
        # that folder's rows, selecting its first.
        keys("Down")
        log.wait_naming(FOLDERS[0])
        wait_for(lambda: [e for e in log.events if e[0] == "object:selection-changed" and e[2] == "Files"], 20,
                 "the right-hand list filled with the folder; got %r" % log.events)
        pump(0.3)
        claims = [e for e in log.events if e[2] == "Files" and e[0] == "object:active-descendant-changed"]
        claims += [e for e in log.events if e[0] == "object:state-changed:focused" and e[4] == 1 and e[1] == "table row"]
        assert not claims, "the list beside the tree claims the focus: %r" % claims
        assert not focused(files)
        assert focused(tree)
    finally:
        log.close()


def status_text():
    bar = find(frame, "status bar", "Status bar")
    return children(bar)[0].name


def test_the_tree_menus_help_text_shows_in_the_status_bar():
    tree = find(frame, "tree", "Folders")
    tree.queryComponent().grabFocus()
    wait_for(lambda: focused(tree), 10, "the focus in the folder tree")
    totals = status_text()
    assert totals.startswith("Total"), totals
    keys("shift+F10")
    opened = wait_for(lambda: [m for m in find_all(program.application, "menu item", "Open", showing=True)], 10,
                      "the tree's menu with its Open item")
    assert opened
    keys("Down")
    wait_for(lambda: status_text() == "Opens the item with its default application.", 10,
             "Open's help text in the status bar; it shows %r" % status_text())
    keys("Escape")
    wait_for(lambda: status_text() == totals, 10, "the totals again once the menu is gone; it shows %r" % status_text())


if __name__ == "__main__":
    try:
        run([("the focus at start is in the list in every view", test_the_focus_at_start_is_in_the_list_in_every_view),
             ("start", start),
             ("Shift+Tab goes round the panes backwards", test_shift_tab_goes_round_the_panes_backwards),
             ("a pane beside the focused one claims no focus", test_a_pane_beside_the_focused_one_claims_no_focus),
             ("the tree menu's help text shows in the status bar",
              test_the_tree_menus_help_text_shows_in_the_status_bar)])
    finally:
        if program:
            program.close()
