""""Show PDF files only" switched by keys alone in the main window at its first size
(1000x700), where the folder toolbar's button is behind the toolbar's overflow: the
View menu's check item, read with its check mark, switches the right-hand list to the
folders and PDF files and back."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (desktop_files, start_main_window, extents, find, focused, keys, states,  # noqa: E402
                       wait_for, run)
import pyatspi  # noqa: E402

FILES = ["alpha.pdf", "beta.jpg", "gamma.png"]
ITEM = "Show PDF files only"

program = None
frame = None


def start():
    global program, frame
    program, frame = start_main_window(desktop_files(FILES))


def first_cells(table):
    return [table.queryTable().getAccessibleAt(i, 0).name for i in range(table.childCount)]


def test_show_pdf_files_only_is_switched_by_keys_at_the_first_size():
    x, y, width, height = extents(frame)
    assert width < 1024, "the first size is %dx%d" % (width, height)
    table = find(frame, "table", "Files", seconds=20)
    every = [".."] + FILES
    wait_for(lambda: first_cells(table) == every, 20, "the right-hand list's rows %r, got %r" % (every, first_cells(table)))
    wait_for(lambda: focused(table), 20, "the focus in the right-hand list")
    item = find(frame, "check menu item", ITEM, showing=None)
    for checked, rows in ((True, ["..", "alpha.pdf"]), (False, every)):
        keys("alt+v")
        wait_for(lambda: pyatspi.STATE_SHOWING in states(item), 10, "the View menu open, with %r in it" % ITEM)
        keys("p")
        wait_for(lambda: (pyatspi.STATE_CHECKED in states(item)) == checked, 10,
                 "%r read as %s" % (ITEM, "checked" if checked else "not checked"))
        wait_for(lambda: first_cells(table) == rows, 20, "the rows %r, got %r" % (rows, first_cells(table)))
        wait_for(lambda: focused(table), 10, "the focus back in the right-hand list")


if __name__ == "__main__":
    try:
        run([("start", start),
             ("Show PDF files only is switched by keys at the first size",
              test_show_pdf_files_only_is_switched_by_keys_at_the_first_size)])
    finally:
        if program:
            program.close()
