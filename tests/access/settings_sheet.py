"""The settings sheet as a screen reader reads it: every caption of every page tied to
its own field, the field beside it on its row (a caption with no field beside it ties
to nothing or to the field right below it), and every group's title to its group."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (start_main_window, extents, find_all, label_for,  # noqa: E402
                       open_settings, pump, role_name, states, wait_for, walk, run)
import pyatspi  # noqa: E402

FIELD_ROLES = {"combo box", "text", "password text", "spin button", "scroll pane", "list", "table", "slider"}

# Notes that follow a field and come before another caption: they caption nothing, also
# once their page has been shown (when the toolkit ties such a note to the window made
# after it).
NOTES = {("Page Options", "Page Size (Width x Height)"), ("PDF / Image Layout", "%")}

program = None
sheet = None


def start():
    global program, sheet
    program, frame = start_main_window()
    sheet = open_settings(program, frame)


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def is_field(accessible):
    role = role_name(accessible)
    if role in FIELD_ROLES:
        return True
    # A field drawn by the program that gave no role of its own reads as a panel.
    return role == "panel" and not accessible.name and pyatspi.STATE_FOCUSABLE in states(accessible)


def own_field(label, fields, labels):
    """The field beside the caption on its row, with no other caption between them."""
    lx, ly, lw, lh = extents(label)
    middle = ly + lh / 2
    beside = []
    for field in fields:
        fx, fy, fw, fh = extents(field)
        if fx >= lx + lw - 2 and fy <= middle <= fy + fh:
            beside.append((fx, field))
    if not beside:
        return None
    fx, field = min(beside, key=lambda pair: pair[0])
    for other in labels:
        ox, oy, ow, oh = extents(other)
        if other is not label and lx < ox < fx and oy <= middle <= oy + oh:
            return None
    return field


def test_every_caption_is_tied_to_its_own_field():
    tabs = find_all(sheet, "page tab list", showing=None)[0]
    wrong, tied, notes_seen = [], 0, 0
    for index in range(tabs.childCount):
        tabs.querySelection().selectChild(index)
        page = tabs.getChildAtIndex(index)
        wait_for(lambda: pyatspi.STATE_SHOWING in states(page), 10, "the page %r" % page.name)
        pump(0.5)
        everything = [a for a, _ in walk(page) if pyatspi.STATE_SHOWING in states(a)]
        labels = [a for a in everything if role_name(a) == "label"]
        fields = [a for a in everything if is_field(a)]
        for label in labels:
            # A field shown in one of two ways (a password shown or hidden) has both tied.
            targets = [t for t in label_for(label) if pyatspi.STATE_SHOWING in states(t)]
            parent = label.parent
            if role_name(parent) == "panel" and parent.name == label.name:
                # A group's title: tied to its own group, if to anything.
                if targets and targets[0].name != label.name:
                    wrong.append((page.name, label.name, "group", targets[0].name))
                continue
            expected = own_field(label, fields, labels)
            if expected is not None:
                tied += 1
                if len(targets) != 1 or not (inside(extents(targets[0]), extents(expected)) or
                                             inside(extents(expected), extents(targets[0]))):
                    wrong.append((page.name, label.name, [(role_name(t), t.name, extents(t)) for t in targets],
                                  (role_name(expected), expected.name, extents(expected))))
            elif (page.name, label.name) in NOTES:
                notes_seen += 1
                if targets:
                    wrong.append((page.name, label.name, "a note", [(role_name(t), t.name) for t in targets]))
            elif targets:
                # Nothing beside it: a caption above its field, or a note.
                lx, ly, lw, lh = extents(label)
                tx, ty, tw, th = extents(targets[0])
                if not (ty >= ly + lh - 2 and abs(tx - lx) < 40 and ty - (ly + lh) < 30):
                    wrong.append((page.name, label.name, [(role_name(t), t.name, extents(t)) for t in targets], None))
    assert tied >= 50, tied
    assert notes_seen == len(NOTES), notes_seen
    assert not wrong, "\n".join(repr(w) for w in wrong)


if __name__ == "__main__":
    try:
        run([("start", start),
             ("every caption is tied to its own field", test_every_caption_is_tied_to_its_own_field)])
    finally:
        if program:
            program.close()
