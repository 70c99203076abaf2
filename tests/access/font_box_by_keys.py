"""The header's Text Font box used by keys alone, as a screen reader follows it: Space,
Enter and Alt+Down open the closed box and say so (the box expanded), each font the keys
pass in the open list is the selected one (never read "not selected"), Enter takes it and
the box says it closed, and the box stays where Tab reaches it. Enter on the closed box
opens its list: the sheet stays open, with every edit in it. The Text Color box opens by
Alt+Down too and is heard the same way."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (start_main_window, children, find_all, focused, keys, labelled_by,  # noqa: E402
                       open_settings, pump, role_name, settled, showing, states, wait_for, run, EventLog)
import pyatspi  # noqa: E402

program = None
frame = None
sheet = None
log = None


def start():
    global program, frame, sheet, log
    program, frame = start_main_window()
    log = EventLog(program.application)
    sheet = open_settings(program, frame)
    tabs = find_all(sheet, "page tab list", showing=None)[0]
    index = [t.name for t in children(tabs)].index("Page Header & Footer")
    tabs.querySelection().selectChild(index)
    page = tabs.getChildAtIndex(index)
    wait_for(lambda: showing(page), 10, "the page Page Header & Footer")
    pump(0.3)


def font_box(caption="Text Font:"):
    """The header's box of that caption: the first one on the page."""
    boxes = [c for c in find_all(sheet, "combo box", showing=True)
             if [label.name for label in labelled_by(c)] == [caption]]
    assert boxes, "no %s box" % caption
    return boxes[0]


def selected(box):
    return [c.name for c in children(box) if pyatspi.STATE_SELECTED in states(c)]


def focused_item(box):
    return next((c.name for c in children(box) if focused(c)), None)


def is_open(box):
    return pyatspi.STATE_EXPANDED in states(box)


def holder():
    """(role, name, captions) of what holds the focus in the sheet."""
    for accessible in find_all(sheet, showing=True):
        if focused(accessible):
            return role_name(accessible), accessible.name, [label.name for label in labelled_by(accessible)]
    return None


def on_box(box):
    return focused(box)


def expanded_events(box, value):
    return [e for e in log.events if e[0] == "object:state-changed:expanded" and e[1] == "combo box"
            and e[4] == value]


def test_a_font_chosen_by_keys_keeps_the_box_in_the_tab_order():
    box = font_box()
    box.queryComponent().grabFocus()
    wait_for(lambda: on_box(box), 10, "the focus on the Text Font box")
    keys("shift+Tab")
    wait_for(lambda: not on_box(box), 10, "Shift+Tab left the font box")
    before = holder()
    keys("Tab")
    wait_for(lambda: on_box(box), 10, lambda: "Tab from %r back on the font box; it is on %r" % (before, holder()))

    for opener in ("alt+Down", "space"):
        log.clear()
        value = selected(box)
        keys(opener)
        wait_for(lambda: is_open(box), 10, "the list opened by %s" % opener)
        wait_for(lambda: expanded_events(box, 1), 10, "the box heard expanding by %s; events %r" % (opener, log.events))
        keys("Down")
        highlighted = wait_for(lambda: [focused_item(box)] if focused_item(box) not in value + [None] else None, 10,
                               "the keys moved in the list from %r" % value)
        assert selected(box) == highlighted, \
            "the item the keys are on, %r, reads as not selected; selected: %r" % (highlighted, selected(box))
        keys("Return")
        wait_for(lambda: not is_open(box), 10, "the list closed by Enter")
        wait_for(lambda: expanded_events(box, 0), 10, "the box heard closing; events %r" % (log.events,))
        wait_for(lambda: selected(box) == highlighted, 10, "the box's value %r; it is %r" % (highlighted, selected(box)))
        assert showing(sheet), "Enter in the open list closed the sheet"
        wait_for(lambda: on_box(box), 10, lambda: "the focus back on the font box; it is on %r" % (holder(),))
        # Nothing takes it away once the box has it again.
        settled(box)
        assert on_box(box), "the focus left the font box for %r" % (holder(),)
        assert pyatspi.STATE_FOCUSABLE in states(box), "the font box is no longer focusable"
        keys("shift+Tab")
        wait_for(lambda: holder() == before, 10, lambda: "Shift+Tab to %r; it is on %r" % (before, holder()))
        keys("Tab")
        wait_for(lambda: on_box(box), 10, lambda: "after a font was chosen, Tab from %r on the font box; it is on %r"
                 % (before, holder()))


def test_enter_on_the_closed_box_opens_it_and_leaves_the_sheet_open():
    box = font_box()
    box.queryComponent().grabFocus()
    wait_for(lambda: on_box(box), 10, "the focus on the Text Font box")
    value = selected(box)
    keys("Return")
    wait_for(lambda: is_open(box) or not showing(sheet), 10, "Enter answered")
    assert showing(sheet), "Enter on the closed font box ended the sheet"
    keys("Escape")
    wait_for(lambda: not is_open(box), 10, "Esc closed the list")
    pump(0.5)
    assert showing(sheet), "Esc in the open list ended the sheet"
    assert selected(box) == value, (selected(box), value)
    wait_for(lambda: on_box(box), 10, lambda: "the focus stays on the font box; it is on %r" % (holder(),))


def test_the_colour_box_opens_by_alt_down_and_is_heard_opening_and_closing():
    box = font_box("Text Color:")
    box.queryComponent().grabFocus()
    wait_for(lambda: on_box(box), 10, "the focus on the Text Color box")
    log.clear()
    keys("alt+Down")
    wait_for(lambda: is_open(box), 10, "the colour list opened by Alt+Down")
    wait_for(lambda: expanded_events(box, 1), 10, "the box heard expanding; events %r" % (log.events,))
    highlighted = []
    # Past the custom box, whose Enter asks in a dialog of its own.
    for _ in range(3):
        count = len(log.events)
        keys("Down")
        highlighted = wait_for(lambda: [e[3] for e in log.events[count:] if e[0] == "object:active-descendant-changed"
                                        and e[3]][-1:], 10, "a colour named as the keys move")
        if highlighted != ["Custmize..."]:
            break
    wait_for(lambda: selected(box) == highlighted, 10,
             "the colour the keys are on, %r, read as selected; selected: %r" % (highlighted, selected(box)))
    keys("Return")
    wait_for(lambda: not is_open(box), 10, "the colour list closed by Enter")
    wait_for(lambda: expanded_events(box, 0), 10, "the box heard closing; events %r" % (log.events,))
    assert showing(sheet), "Enter in the open list closed the sheet"


if __name__ == "__main__":
    try:
        run([("start", start),
             ("a font chosen by keys keeps the box in the Tab order",
              test_a_font_chosen_by_keys_keeps_the_box_in_the_tab_order),
             ("Enter on the closed box opens it and leaves the sheet open",
              test_enter_on_the_closed_box_opens_it_and_leaves_the_sheet_open),
             ("the colour box opens by Alt+Down and is heard opening and closing",
              test_the_colour_box_opens_by_alt_down_and_is_heard_opening_and_closing)])
    finally:
        if log:
            log.close()
        if program:
            program.close()
