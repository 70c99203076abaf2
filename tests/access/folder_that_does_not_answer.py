"""A folder that does not answer, as a screen reader hears it: the program starts on a
folder whose every look is held (the preloaded double, support/hold-folder.c), and the
status bar's first field says that it waits for that folder; once the folder answers,
the field reads the folder's totals again. It reads the totals again too once the
person goes to another folder while it still does not answer."""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import HarnessError, start_main_window, write_profile, children, find, keys, pump, wait_for, run  # noqa: E402

DOUBLE = os.environ.get("VELMORA_HOLD_FOLDER_LIBRARY", "")

program = None
frame = None


def held_folder(home):
    return os.path.join(home, "share", "held")


def prepare(home):
    """The held folder with one file, the last folder of the address history."""
    os.makedirs(held_folder(home))
    with open(os.path.join(held_folder(home), "a.pdf"), "wb") as file:
        file.write(b"%PDF-1.4\n")
    write_profile(home, "[Address Bar]\nMRU List=%s\n" % held_folder(home))


def holding(home):
    asan = os.environ.get("ASAN_OPTIONS", "")
    return {"LD_PRELOAD": DOUBLE, "VELMORA_HOLD_FOLDER": held_folder(home),
            "VELMORA_HOLD_RELEASE": os.path.join(home, "release"),
            # The preloaded double comes before a sanitizer's own library.
            "ASAN_OPTIONS": asan + ":verify_asan_link_order=0"}


def start():
    global program, frame
    if not DOUBLE or not os.path.exists(DOUBLE):
        raise HarnessError("VELMORA_HOLD_FOLDER_LIBRARY does not name the double: %r" % DOUBLE)
    program, frame = start_main_window(prepare, holding)


def restart():
    global program
    program.close()
    program = None
    start()


def first_field():
    bar = find(frame, "status bar", "Status bar")
    fields = children(bar)
    return fields[0].name if fields else ""


def waiting_for_the_held_folder():
    waiting = 'Waiting for "%s": it does not answer.' % held_folder(program.home)
    wait_for(lambda: first_field() == waiting, 20, "%r in the status bar, got %r" % (waiting, first_field()))


def test_the_status_bar_names_the_folder_it_waits_for_until_it_answers():
    waiting_for_the_held_folder()
    with open(os.path.join(program.home, "release"), "w"):
        pass
    wait_for(lambda: re.fullmatch(r"Total .+ in 1 file", first_field()), 20,
             "the folder's totals once it answered, got %r" % first_field())


def test_the_status_bar_stops_naming_it_once_the_person_goes_elsewhere():
    waiting_for_the_held_folder()
    # Tab from the list into the address bar, the desktop folder typed over its text.
    keys("Tab")
    keys("ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "2", os.path.join(program.home, "Desktop")], check=True, timeout=20)
    keys("Return")
    pump(0.1)
    wait_for(lambda: re.fullmatch(r"Total .+ in 0 file", first_field()), 20,
             "the desktop's totals while the held folder still does not answer, got %r" % first_field())


if __name__ == "__main__":
    try:
        run([("start", start),
             ("the folder waited for, named until it answers",
              test_the_status_bar_names_the_folder_it_waits_for_until_it_answers),
             ("start again", restart),
             ("the folder waited for, no longer named once the person goes elsewhere",
              test_the_status_bar_stops_naming_it_once_the_person_goes_elsewhere)])
    finally:
        if program:
            program.close()
