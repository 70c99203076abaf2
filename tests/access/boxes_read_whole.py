"""Boxes as a screen reader reads them when they come: the document-information
finder's closing message is an alert named by its caption (no caption of the progress
window read as its title), its text read with it, the focus on its button; the About
box is a dialog whose texts are read with it; the File Filter dialog's last check box
is read by its own text, not by the title of the group above it."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (start_main_window, children, find, find_all, focused, keys, labelled_by, pump,  # noqa: E402
                       role_name, showing, states, wait_closed, wait_for, walk, run, dump, TOOLS_SHEET)
import pyatspi  # noqa: E402

FINDER = "PDF Document Info Finder"
FINISHED = "Searching PDF Files Ok!"

program = None
frame = None


def start():
    global program, frame
    program, frame = start_main_window()
    files = find(frame, "table", "Files", seconds=20)
    wait_for(lambda: focused(files), 20, "the focus in the right-hand list: the window takes keys")


def open_menu(key, item):
    """A menu opened by its key; answers its item, waited for."""
    keys(key)
    return find(frame, "menu item", item)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True, timeout=60)
    pump(0.1)


def field(root, caption):
    found = [a for a in find_all(root, "text", showing=True) if [l.name for l in labelled_by(a)] == [caption]]
    assert found, "no field %r in\n%s" % (caption, dump(root))
    return found[0]


def windows():
    return [(role_name(w), w.name) for w in children(program.application) if w is not None and showing(w)]


def test_the_finders_closing_message_is_an_alert_with_its_text():
    find(frame, "menu item", "PDF Doc Info Finder...", showing=None).queryAction().doAction(0)
    tools = program.window(TOOLS_SHEET)
    page = find(tools, "page tab", FINDER)
    wait_for(lambda: showing(page), 10, "the finder's page")
    what = field(page, "Find what:")
    what.queryComponent().grabFocus()
    wait_for(lambda: focused(what), 10, "the focus in Find what:")
    type_text("nothing")
    folder = field(page, "Find in folder:")
    folder.queryComponent().grabFocus()
    wait_for(lambda: focused(folder), 10, "the focus in Find in folder:")
    type_text(os.path.join(program.home, "Desktop"))
    keys("Return")
    folders = find(page, "table", "Folder list")
    wait_for(lambda: folders.childCount >= 1, 10, "the folder in the folder list")
    button = find(page, "push button", "Find")
    button.queryComponent().grabFocus()
    wait_for(lambda: focused(button), 10, "the focus on Find")
    keys("space")

    alert = wait_for(lambda: next((w for w in children(program.application) if w is not None and showing(w)
                                   and role_name(w) == "alert"), None), 30,
                     "the closing message as an alert; the windows are %r" % windows())
    assert alert.name == FINDER, alert.name
    captions = [l.name for l in labelled_by(alert)]
    assert captions == [], "read by the progress window's caption %r, not by its title" % captions
    texts = [a.name for a, _ in walk(alert) if role_name(a) == "label"]
    assert FINISHED in texts or FINISHED in alert.description, (texts, alert.description)
    assert FINISHED in alert.description, "the text is not read with the alert: %r" % alert.description
    ok = wait_for(lambda: next((a for a, _ in walk(alert) if role_name(a) == "push button" and focused(a)), None),
                  10, "the focus on the message's button in\n%s" % dump(alert))
    print("read: %s %r, %r; focus: %s %r" % (role_name(alert), alert.name, alert.description, role_name(ok), ok.name))
    keys("Return")
    wait_for(lambda: not showing(alert), 10, "the message answered by Enter")
    keys("Escape")
    wait_closed(program, TOOLS_SHEET, "by Esc")


def test_the_about_box_is_read_with_its_texts():
    open_menu("alt+h", "About...")
    keys("a")
    about = program.window("About Velmora PDF Manager")
    wait_for(lambda: pyatspi.STATE_ACTIVE in states(about), 10, "the About box active")
    assert role_name(about) == "dialog", role_name(about)
    for text in ("Velmora PDF Manager (Standard Edition)", "Version 4.0 (build 110122)"):
        assert text in about.description, "%r not read with the box: %r" % (text, about.description)
    print("read: %s %r, %r" % (role_name(about), about.name, about.description))
    keys("Escape")
    wait_closed(program, "About Velmora PDF Manager", "by Esc")


def test_the_file_filter_check_box_is_read_by_its_own_text():
    open_menu("alt+f", "Filter options...")
    keys("f")
    dialog = program.window("File Filter")
    wait_for(lambda: pyatspi.STATE_ACTIVE in states(dialog), 10, "the File Filter dialog active")
    pump(0.5)  # the toolkit ties its captions once more as the dialog shows
    text = "Apply file filtering criteria automatically"
    check = find(dialog, "check box", text)
    captions = [l.name for l in labelled_by(check)]
    assert captions in ([], [text]), "the check box is read as %r" % captions
    group = find(dialog, "panel", "File Filter Options")
    assert [l.name for l in labelled_by(group)] in ([], ["File Filter Options"]), labelled_by(group)
    keys("Escape")
    wait_closed(program, "File Filter", "by Esc")


if __name__ == "__main__":
    try:
        run([("start", start),
             ("the About box is read with its texts", test_the_about_box_is_read_with_its_texts),
             ("the File Filter check box is read by its own text", test_the_file_filter_check_box_is_read_by_its_own_text),
             ("the finder's closing message is an alert with its text",
              test_the_finders_closing_message_is_an_alert_with_its_text)])
    finally:
        if program:
            program.close()
