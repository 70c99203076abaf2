"""The focus after a build started by keys, as a screen reader follows it: once the
build's closing message is answered with Enter, the focus is back in the pane that held
it when the build began, whichever way the person reached that pane, and the keys go on
there."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (start_main_window, find, focused, focus_holder, keys, png, pump,  # noqa: E402
                       role_name, states, wait_for, walk, run, dump)
import pyatspi  # noqa: E402

IMAGES = ["a.png", "b.png", "c.png"]
MESSAGE = "Information"
FILE_CHOOSER = "Add Files"


def prepare(home):
    photos = os.path.join(home, "Desktop", "photos")
    os.makedirs(photos)
    for name in IMAGES:
        png(os.path.join(photos, name))


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True, timeout=60)
    pump(0.1)


def first_cells(table):
    return [table.queryTable().getAccessibleAt(i, 0).name for i in range(table.childCount)]


def wait_focused(frame, pane, how):
    wait_for(lambda: focused(pane), 20, "%s: the focus on the %s %r; it is on %r"
             % (how, role_name(pane), pane.name, focus_holder(frame)))


def photos_shown(frame):
    files = find(frame, "table", "Files")
    wait_for(lambda: set(IMAGES) <= set(first_cells(files)), 20,
             "the photos in the right-hand list, got %r" % first_cells(files))


# How a person reaches each pane from the start, where the focus is in the right-hand
# list; each answers the pane.
def list_through_the_address_bar(program, frame):
    files = find(frame, "table", "Files")
    combo = find(frame, "combo box", None)
    field = next(a for a, _ in walk(combo) if role_name(a) == "text")
    keys("Tab")
    wait_focused(frame, field, "Tab")
    keys("ctrl+a")
    type_text(os.path.join(program.home, "Desktop", "photos"))
    keys("Return")
    photos_shown(frame)
    keys("shift+Tab")
    wait_focused(frame, files, "Shift+Tab from the address bar")
    keys("Down")
    return files


def build_list_through_shift_tab_and_its_file_chooser(program, frame):
    build = find(frame, "table", "Build list")
    keys("shift+Tab")
    wait_focused(frame, build, "Shift+Tab from the right-hand list")
    keys("ctrl+f")
    chooser = program.window(FILE_CHOOSER)
    wait_for(lambda: pyatspi.STATE_ACTIVE in states(chooser), 20, "the file chooser active")
    type_text(os.path.join(program.home, "Desktop", "photos", IMAGES[0]))
    pump(0.3)  # the chooser's location field completes what was typed
    keys("Return")
    wait_for(lambda: first_cells(build) == [IMAGES[0]], 20, "the image in the build list, got %r" % first_cells(build))
    wait_focused(frame, build, "the file chooser closed")
    return build


def tree_through_shift_tab(program, frame):
    tree = find(frame, "tree", "Folders")
    keys("shift+Tab", "shift+Tab")
    wait_focused(frame, tree, "Shift+Tab twice from the right-hand list")
    desktop = wait_for(lambda: tree.querySelection().getSelectedChild(0), 20, "the tree's selected item")
    if pyatspi.STATE_EXPANDED not in states(desktop):
        keys("Right")
        wait_for(lambda: pyatspi.STATE_EXPANDED in states(desktop), 10, "Desktop expanded")
    keys("Down")
    photos_shown(frame)
    return tree


CASES = [
    ("the right-hand list reached from the address bar", list_through_the_address_bar),
    ("the build list reached by Shift+Tab, after its file chooser", build_list_through_shift_tab_and_its_file_chooser),
    ("the folder tree reached by Shift+Tab", tree_through_shift_tab),
]


def test_the_focus_is_back_in_its_pane_after_a_build():
    wrong = []
    for case, reach in CASES:
        program, frame = start_main_window(prepare)
        try:
            files = find(frame, "table", "Files", seconds=20)
            wait_focused(frame, files, "the start")
            pane = reach(program, frame)
            keys("alt+b", "a")
            message = program.window(MESSAGE, seconds=60)
            wait_for(lambda: [a for a, _ in walk(message) if a.name == "Building complete successful."], 10,
                     "the build's closing message in\n%s" % dump(message))
            wait_for(lambda: pyatspi.STATE_ACTIVE in states(message), 20, "the message active")
            keys("Return")
            wait_for(lambda: pyatspi.STATE_SHOWING not in states(message), 20, "the message answered")
            try:
                wait_focused(frame, pane, case)
            except AssertionError as error:
                wrong.append(str(error))
        finally:
            program.close()
    assert not wrong, "\n".join(wrong)


if __name__ == "__main__":
    run([("the focus is back in its pane after a build", test_the_focus_is_back_in_its_pane_after_a_build)])
