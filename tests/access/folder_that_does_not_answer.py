"""A folder that does not answer, as a screen reader hears it: the program starts on a
folder whose every look is held (the preloaded double, support/hold-folder.c), and the
status bar's first field says that it waits for that folder; once the folder answers,
the field reads the folder's totals again."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import HarnessError, start_main_window, children, find, wait_for, run  # noqa: E402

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
    config = os.path.join(home, "config", "Brenholt Software")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "Velmora PDF Manager (Standard Edition).conf"), "w") as profile:
        profile.write("[Address Bar]\nMRU List=%s\n" % held_folder(home))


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


def first_field():
    bar = find(frame, "status bar", "Status bar")
    fields = children(bar)
    return fields[0].name if fields else ""


def test_the_status_bar_names_the_folder_it_waits_for_until_it_answers():
    held = held_folder(program.home)
    waiting = 'Waiting for "%s": it does not answer.' % held
    wait_for(lambda: first_field() == waiting, 20, "%r in the status bar, got %r" % (waiting, first_field()))
    with open(os.path.join(program.home, "release"), "w"):
        pass
    wait_for(lambda: re.fullmatch(r"Total .+ in 1 file", first_field()), 20,
             "the folder's totals once it answered, got %r" % first_field())


if __name__ == "__main__":
    try:
        run([("start", start),
             ("the folder waited for, named until it answers",
              test_the_status_bar_names_the_folder_it_waits_for_until_it_answers)])
    finally:
        if program:
            program.close()
