"""Boxes as a screen reader reads them when they come: the document-information
finder's closing message is an alert named by its caption (no caption of the progress
window read as its title), its text read with it, the focus on its button; the About
box is a dialog whose texts are read with it; the File Filter dialog's last check box
is read by its own text, not by the title of the group above it; a build's question
with a check box (an image that cannot be read) is an alert with its text, its check
box read by its own text, not by the question's last line above it; the question for
a destination that exists already is a dialog read with why it is asked (once), its
name field (where the focus lands) named by the choice above it, each group by its
own title and its buttons by their own names."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (start_main_window, children, find, find_all, focused, keys, label_for, labelled_by, png,  # noqa: E402
                       pump, role_name, showing, states, wait_closed, wait_for, walk, write_profile, run, dump,
                       TOOLS_SHEET)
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


def image_that_cannot_be_read(home):
    """On the desktop: an image and one cut short after its header, which the build
    cannot load; the build asks about it rather than skipping it."""
    desktop = os.path.join(home, "Desktop")
    png(os.path.join(desktop, "good.png"))
    png(os.path.join(desktop, "bad.png"))
    with open(os.path.join(desktop, "bad.png"), "r+b") as image:
        image.truncate(600)  # in the middle of its pixels
    write_profile(home, "[Settings]\n[Settings/GeneralSettings]\nGeneralSettings_SkipUnsupportedFile=0\n")


def build_all_from_the_list(main):
    """Build > All, by keys, once the right-hand list has the focus."""
    files = find(main, "table", "Files", seconds=20)
    wait_for(lambda: focused(files), 20, "the focus in the right-hand list")
    keys("alt+b", "a")


def wait_until_read_whole(question):
    """The question active, and its captions tied as it shows: the toolkit ties them once
    more then."""
    wait_for(lambda: pyatspi.STATE_ACTIVE in states(question), 20, "the question active")
    pump(0.5)


def test_a_question_with_a_check_box_is_an_alert_with_its_text():
    asker, main = start_main_window(image_that_cannot_be_read)
    try:
        build_all_from_the_list(main)
        question = wait_for(lambda: next((w for w in children(asker.application) if w is not None and showing(w)
                                          and w.name == "Building..." and find_all(w, "check box")), None), 60,
                            "the build's question")
        wait_until_read_whole(question)
        assert role_name(question) == "alert", "read as a %s" % role_name(question)
        # Its lines are read as its text: captions of nothing in it.
        lines = [a for a, _ in walk(question) if role_name(a) == "label" and not label_for(a)]
        texts = [line.name for line in lines]
        for text in ('Can\'t load image file "bad.png".', "Do you want to continue building next file?"):
            assert text in texts, "%r not read with the question; read: %r" % (text, texts)
        check = find(question, "check box", "Always skip building unsupported image files")
        captions = [l.name for l in labelled_by(check)]
        assert captions in ([], [check.name]), "the check box is read as %r" % captions
        wait_for(lambda: next((a for a, _ in walk(question) if role_name(a) == "push button" and focused(a)), None),
                 10, "the focus on a button of\n%s" % dump(question))
        print("read: %s %r, %r" % (role_name(question), question.name, texts))
    finally:
        asker.close()


NEW_NAME = "Get New PDF File Name"


def destination_that_exists(home):
    """An image on the desktop whose PDF already stands in the set folder, and the
    build set to ask for a new name."""
    png(os.path.join(home, "Desktop", "good.png"))
    out = os.path.join(home, "out")
    os.makedirs(out)
    with open(os.path.join(out, "good.pdf"), "wb") as existing:
        existing.write(b"old")
    write_profile(home, "[Settings]\n[Settings/GeneralSettings]\nGeneralSettings_DestinationPDFFilePathOptions=1\n"
                  "GeneralSettings_DestinationPDFFilePathString=%s\n"
                  "GeneralSettings_WhenDestinationPDFFileExistedOptions=3\n" % out)


def test_the_new_name_question_is_read_with_its_reason():
    asker, main = start_main_window(destination_that_exists)
    try:
        build_all_from_the_list(main)
        question = asker.window(NEW_NAME, seconds=60)
        wait_until_read_whole(question)
        reason = "good.pdf already exist."
        assert role_name(question) == "dialog", "read as a %s" % role_name(question)
        # Readers say a dialog's texts that caption nothing when it opens (and its
        # description after them: the same text there would be said twice).
        shown = [a for a, _ in walk(question) if role_name(a) == "label" and a.name == reason]
        assert shown, "why it is asked is not among its texts:\n%s" % dump(question)
        assert not label_for(shown[0]), "the reason captions %r" % [t.name for t in label_for(shown[0])]
        assert reason not in question.description, "the reason read twice: %r" % question.description
        field = wait_for(lambda: next((a for a, _ in walk(question) if role_name(a) == "text" and focused(a)), None),
                         10, "the focus in the name field of\n%s" % dump(question))
        called = [l.name for l in labelled_by(field)] or [field.name]
        assert called == ["Enter a new PDF file name"], "the name field is read as %r" % called
        # Each group by its own title; its buttons by their own names, not by a title.
        for role, name in (("panel", "Destination PDF File"), ("panel", "When Destination PDF File Exist"),
                           ("push button", "Ok"), ("push button", "Cancel")):
            captions = [l.name for l in labelled_by(find(question, role, name))]
            assert captions in ([], [name]), "the %s %r is read as %r" % (role, name, captions)
        print("read: %s %r, %r; focus: %s %r" % (role_name(question), question.name, question.description,
                                                 role_name(field), called))
        keys("Escape")
        wait_closed(asker, NEW_NAME, "by Esc")
    finally:
        asker.close()


if __name__ == "__main__":
    try:
        run([("start", start),
             ("the About box is read with its texts", test_the_about_box_is_read_with_its_texts),
             ("the File Filter check box is read by its own text", test_the_file_filter_check_box_is_read_by_its_own_text),
             ("the finder's closing message is an alert with its text",
              test_the_finders_closing_message_is_an_alert_with_its_text),
             ("a question with a check box is an alert with its text",
              test_a_question_with_a_check_box_is_an_alert_with_its_text),
             ("the new-name question is read with its reason", test_the_new_name_question_is_read_with_its_reason)])
    finally:
        if program:
            program.close()
