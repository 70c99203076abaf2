"""A value chosen from a drop-down list by keys, as a screen reader follows it: the list
reached by Tab, opened with Space or Alt+Down, an item taken with Down and Enter, and
the focus stays on the list, which reads its new value: the page size and its unit on
Page Options, and every drop-down list of every page of the settings and tools sheets
and of the tools' options windows."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (start_main_window, children, find, find_all, focused, keys, labelled_by,  # noqa: E402
                       open_settings, open_tools, role_name, send_keys, settled, showing, states, wait_closed,
                       wait_for, run, dump)
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402
# The tools' pages with an options window, and its title.
OPTIONS = {"PDF Merger": "PDF Merger Options", "PDF Splitter": "PDF Splitter Options",
           "PDF Page Extractor": "PDF Page Extractor Options", "PDF Page Remover": "PDF Page Remover Options"}

program = None
frame = None
follower = None


class FocusFollower:
    """The object that last took the focus, as a screen reader follows it: a drop-down
    list's focus is on its button, a part the list holds that it does not list."""

    def __init__(self):
        self.last = None
        self.count = 0
        pyatspi.Registry.registerEventListener(self._record, "object:state-changed:focused")

    def _record(self, event):
        if event.detail1 == 1:
            self.last = event.source
            self.count += 1

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._record, "object:state-changed:focused")

    def chain(self):
        """The last focused object and what holds it, up to its window."""
        found, accessible = [], self.last
        while accessible is not None and role_name(accessible) not in ("dialog", "frame"):
            found.append(accessible)
            accessible = accessible.parent
        return found

    def shown(self):
        try:
            return [(role_name(a), a.name) for a in self.chain()[:3]]
        except GLib.Error:  # a control of a window since closed
            return "gone"

    def drop_down(self):
        """The drop-down list (a combo box with a popup menu) that holds the focus, if one does."""
        chain = self.chain()
        if not chain or not focused(chain[0]):
            return None
        return next((a for a in chain if role_name(a) == "combo box" and a.childCount == 1
                     and role_name(a.getChildAtIndex(0)) == "menu"), None)

    def tab(self):
        count = self.count
        send_keys("Tab")
        wait_for(lambda: self.count > count, 10, lambda: "the focus moved by Tab; it is on %r" % (self.shown(),))


def start():
    global program, frame, follower
    program, frame = start_main_window()
    follower = FocusFollower()


def caption(combo):
    return tuple(c.name for c in labelled_by(combo))


def active(window):
    """Waits until `window` is active and has given the focus to its control, so that the
    focus events the follower counts next are the keys' own."""
    wait_for(lambda: pyatspi.STATE_ACTIVE in states(window), 10, "%r active" % window.name)
    settled(window)
    return window


def close(window, beneath=None):
    name = window.name
    keys("Escape")
    wait_closed(program, name, "by Esc")
    if beneath is not None:
        active(beneath)


def page_tabs(sheet):
    return find_all(sheet, "page tab list", showing=None)[0]


def show_page(tabs, index):
    tabs.querySelection().selectChild(index)
    page = tabs.getChildAtIndex(index)
    wait_for(lambda: showing(page), 10, "the page %r" % page.name)
    # Tab starts from where the page change left the focus.
    settled(page)
    return page


def pages(sheet):
    tabs = page_tabs(sheet)
    for index in range(tabs.childCount):
        yield show_page(tabs, index)


def choose_by_keys(combo, opener):
    """Opens the list that holds the focus, takes the next item (the one before, from the
    last) and Enter; answers a fault, or None when the focus stayed on the list."""
    named = caption(combo)
    before = combo.name
    items = [c.name for c in children(children(combo)[0])]
    send_keys(opener)
    popup = children(combo)[0]
    wait_for(lambda: showing(popup), 10, "%r opened by %s" % (named, opener))
    send_keys("Up" if before == items[-1] else "Down", "Return")
    wait_for(lambda: not showing(popup), 10, "%r closed by Enter" % (named,))
    wait_for(lambda: combo.name != before, 10, "%r took another value than %r" % (named, before))

    def on_the_list():
        holder = follower.drop_down()
        return holder is not None and caption(holder) == named
    try:
        wait_for(on_the_list, 10, "the focus back on %r" % (named,))
        # Nothing takes it away once the list has it again: the window gives the focus
        # back when it is idle after becoming active, which it has been once it answers.
        settled(combo)
        assert on_the_list()
    except AssertionError:
        return (named, opener, combo.name, follower.shown())
    return None


def test_a_page_size_and_a_unit_chosen_by_keys_keep_the_focus():
    sheet = active(open_settings(program, frame))
    tabs = page_tabs(sheet)
    page = show_page(tabs, [t.name for t in children(tabs)].index("Page Options"))
    wrong = []
    for named, opener in [(("Standard:",), "space"), (("Standard:",), "alt+Down"), (("Units:",), "space"),
                          (("Units:",), "alt+Down")]:
        assert [c for c in find_all(page, "combo box", showing=True) if caption(c) == named], (named, dump(page))
        for _ in range(40):
            holder = follower.drop_down()
            if holder is not None and caption(holder) == named:
                break
            follower.tab()
        else:
            raise AssertionError("Tab never reached %r" % (named,))
        if fault := choose_by_keys(holder, opener):
            wrong.append(fault)
    close(sheet)
    assert not wrong, "the focus left the list: %r" % wrong


def every_list_reached_by_tab(where, root, wrong, chosen):
    """Goes round `root` by Tab; in each drop-down list met, a value chosen by keys."""
    if not [c for c in find_all(root, "combo box", showing=True)
            if c.childCount == 1 and role_name(c.getChildAtIndex(0)) == "menu"]:
        return
    met = set()
    for _ in range(80):
        follower.tab()
        combo = follower.drop_down()
        if combo is None:
            continue
        place = combo.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        key = (caption(combo), place.x, place.y)
        if key in met:
            return
        met.add(key)
        chosen.append((where, caption(combo)))
        if fault := choose_by_keys(combo, "space"):
            wrong.append((where,) + fault)
            return
    wrong.append((where, "Tab never came round"))


def test_every_drop_down_list_keeps_the_focus_when_chosen_by_keys():
    wrong, chosen = [], []
    sheet = active(open_settings(program, frame))
    for page in pages(sheet):
        every_list_reached_by_tab("Settings: " + page.name, page, wrong, chosen)
    close(sheet)
    tools = active(open_tools(program, frame))
    for page in pages(tools):
        every_list_reached_by_tab("Tools: " + page.name, page, wrong, chosen)
        if page.name in OPTIONS:
            find(page, "push button", "Options").queryAction().doAction(0)
            options = active(program.window(OPTIONS[page.name]))
            every_list_reached_by_tab(options.name, options, wrong, chosen)
            close(options, beneath=tools)
    close(tools)
    assert not wrong, "the focus left the list:\n" + "\n".join(repr(w) for w in wrong)
    # Each window's lists were met: the settings' pages and the tools' own.
    assert len({where for where, _ in chosen}) >= 10, chosen


if __name__ == "__main__":
    try:
        run([("start", start),
             ("a page size and a unit chosen by keys keep the focus",
              test_a_page_size_and_a_unit_chosen_by_keys_keep_the_focus),
             ("every drop-down list keeps the focus when chosen by keys",
              test_every_drop_down_list_keeps_the_focus_when_chosen_by_keys)])
    finally:
        if follower:
            follower.close()
        if program:
            program.close()
