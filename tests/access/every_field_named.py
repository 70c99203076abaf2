"""Every window the program opens (the main window, every page of the settings and the
tools sheets, the tools' options windows, Search PDF, Properties, Customize Toolbar,
the build window and its message), reached by keys as a person reaches it where keys
reach it, read as a screen reader reads it: no control that takes the keyboard is
nameless (a control is called by its name or by the caption tied to it, as screen
readers call it; a panel that passes the keyboard on to what it holds is no control of
its own); and the
font and colour fields of the header, footer and watermark read as combo boxes with
their values, a colour's name heard as the keys move in the colour popup; and each of
those windows reads as a dialog."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessbus  # noqa: E402
from accessbus import (start_main_window, children, find, find_all, labelled_by, png, press, pump,  # noqa: E402
                       role_name, states, wait_for, walk, EventLog, run, dump, TOOLS_SHEET)
import gi  # noqa: E402

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk  # noqa: E402
import pyatspi  # noqa: E402

accessbus.KEYSYMS.update({"Alt_L": 0xFFE9, "Shift_L": 0xFFE1, "Page_Down": 0xFF56, "F10": 0xFFC7, "F6": 0xFFC3})

BUILD_WINDOW = "Creating Destination PDF File"
# The tools' pages with an options window, and its title.
OPTIONS = {"PDF Merger": "PDF Merger Options", "PDF Splitter": "PDF Splitter Options",
           "PDF Page Extractor": "PDF Page Extractor Options", "PDF Page Remover": "PDF Page Remover Options"}
# Containers that pass the keyboard on to what they hold.
PASS_ON = {"panel", "scroll pane", "filler", "viewport"}

program = None
frame = None


def two_images(home):
    for name in ("alpha.png", "beta.png"):
        png(os.path.join(home, "Desktop", name))


def start():
    global program, frame
    program, frame = start_main_window(two_images)


def keycode(keysym):
    found, entries = Gdk.Keymap.get_for_display(Gdk.Display.get_default()).get_entries_for_keyval(keysym)
    assert found, hex(keysym)
    return entries[0].keycode


def chord(modifier, key):
    """A key pressed while a modifier is held (Alt+O, Ctrl+Page_Down)."""
    held = keycode(accessbus.KEYSYMS[modifier])
    pyatspi.Registry.generateKeyboardEvent(held, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(ord(key) if len(key) == 1 else accessbus.KEYSYMS[key], None,
                                           pyatspi.KEY_SYM)
    pyatspi.Registry.generateKeyboardEvent(held, None, pyatspi.KEY_RELEASE)
    pump(0.05)


def typed(letter):
    pyatspi.Registry.generateKeyboardEvent(ord(letter), None, pyatspi.KEY_SYM)
    pump(0.05)


def called(accessible):
    """What a screen reader calls the control: its name, else its caption's; a combo
    box's field is called by its combo box, a tab list by its chosen tab."""
    if accessible.name:
        return accessible.name
    for caption in labelled_by(accessible):
        if caption.name:
            return caption.name
    parent = accessible.parent
    if parent is not None and role_name(parent) == "combo box":
        return called(parent)
    if role_name(accessible) == "page tab list":
        chosen = accessible.querySelection()
        return chosen.getSelectedChild(0).name if chosen.nSelectedChildren else ""
    return ""


def nameless(root):
    """The controls in `root` that take the keyboard and are called nothing."""
    found = []
    for accessible, _ in walk(root):
        now = states(accessible)
        if pyatspi.STATE_FOCUSABLE not in now or pyatspi.STATE_SHOWING not in now:
            continue
        if role_name(accessible) in PASS_ON and accessible.childCount > 0:
            continue
        if not called(accessible):
            e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            found.append((role_name(accessible), (e.x, e.y, e.width, e.height),
                          [called(c) for c in children(accessible.parent)][:8]))
    return found


def showing_windows():
    return [w for w in children(program.application) if w is not None and pyatspi.STATE_SHOWING in states(w)]


def opened(open_it, title=None):
    """The window that `open_it` opens (the one of that title, or the new one)."""
    before = {(w.name, role_name(w)) for w in showing_windows()}
    open_it()

    def found():
        for window in showing_windows():
            if (title is None and (window.name, role_name(window)) not in before) or window.name == title:
                return window
        return None
    return wait_for(found, 20, "a window opened by %s" % open_it.__name__)


def window_named(name):
    return program.window(name)


def close_with(key, window):
    name = window.name
    press(key)
    wait_for(lambda: not [w for w in showing_windows() if w.name == name], 10, "%r closed by %s" % (name, key))


def page_tabs(window):
    return find_all(window, "page tab list", showing=None)[0]


def each_page(window):
    """Each page of a sheet in turn, as Ctrl+Page_Down brings it."""
    tabs = page_tabs(window)
    for index in range(tabs.childCount):
        if index:
            chord("Control_L", "Page_Down")
        page = wait_for(lambda: tabs.getChildAtIndex(index)
                        if pyatspi.STATE_SELECTED in states(tabs.getChildAtIndex(index)) else None,
                        10, "page %d of %r" % (index, window.name))
        wait_for(lambda: [a for a in children(page) if pyatspi.STATE_SHOWING in states(a)], 10,
                 "the page %r shown" % page.name)
        yield page


def focus(accessible):
    accessible.queryComponent().grabFocus()
    wait_for(lambda: pyatspi.STATE_FOCUSED in states(accessible), 10, "the focus in %r" % accessible.name)


# How a person opens each window from the main window.
def settings_sheet():
    chord("Alt_L", "o")
    typed("s")


def tools_sheet():
    chord("Alt_L", "t")
    typed("m")


def options_window():
    chord("Alt_L", "o")


def search_pdf():
    focus(find(frame, "table", "Files"))
    chord("Control_L", "f")


def properties_box():
    focus(find(frame, "tree", "Folders"))
    chord("Shift_L", "F10")
    find(program.application, "menu item", "Properties", seconds=10)
    typed("r")


def build_all_files():
    focus(find(frame, "table", "Files"))
    chord("Alt_L", "b")
    typed("a")


def customize_toolbar():
    # The toolbars' menu, on the first toolbar button F6 reaches from the list.
    focus(find(frame, "table", "Files"))
    button = children(find(frame, "tool bar", "Build toolbar"))[0]
    press("F6")
    press("F6")
    wait_for(lambda: pyatspi.STATE_FOCUSED in states(button), 10, "the first toolbar button focused")
    chord("Shift_L", "F10")
    find(program.application, "menu item", "Customize...", seconds=10)
    typed("c")


def test_no_control_of_any_window_is_nameless():
    wrong = {}

    def look(where, root):
        if found := nameless(root):
            wrong[where] = found

    look("main window", frame)

    sheet = opened(settings_sheet, "Settings")
    for page in each_page(sheet):
        look("Settings: " + page.name, page)
    close_with("Escape", sheet)

    tools = opened(tools_sheet, TOOLS_SHEET)
    for page in each_page(tools):
        look("Tools: " + page.name, page)
        if page.name in OPTIONS:
            options = opened(options_window, OPTIONS[page.name])
            look(options.name, options)
            close_with("Escape", options)
    close_with("Escape", tools)

    # (how it opens, the key that closes it)
    for open_it, key in [(search_pdf, "Escape"), (properties_box, "Return"), (customize_toolbar, "Escape")]:
        window = opened(open_it)
        look("%s (%s)" % (window.name, open_it.__name__), window)
        close_with(key, window)

    # The build window, with its message at the end over it.
    message = opened(build_all_files, "Information")
    look("the build's message", message)
    look("the build window", window_named(BUILD_WINDOW))
    close_with("Return", message)

    assert not wrong, "\n".join("%s: %r" % item for item in wrong.items())

def test_every_dialog_reads_as_a_dialog():
    """A screen reader says "dialog" as each opens, not "frame" as for the main window."""
    roles = {}

    def close(window):
        # Escape goes to the window once it is the active one.
        wait_for(lambda: pyatspi.STATE_ACTIVE in states(window), 10, "%r active" % window.name)
        close_with("Escape", window)

    sheet = opened(settings_sheet, "Settings")
    roles[sheet.name] = role_name(sheet)
    close(sheet)
    tools = opened(tools_sheet, TOOLS_SHEET)
    roles[tools.name] = role_name(tools)
    options = opened(options_window, OPTIONS["PDF Merger"])
    roles[options.name] = role_name(options)
    close(options)
    close(tools)
    # (Properties shows its facts in a message, read as an alert.)
    for open_it in (search_pdf, customize_toolbar):
        window = opened(open_it)
        roles[window.name] = role_name(window)
        close(window)
    assert role_name(frame) == "frame", role_name(frame)
    assert roles and set(roles.values()) == {"dialog"}, roles


# The text's font and colour fields of each page that has them.
FONT_AND_COLOUR = {"Page Header & Footer": 2, "Watermarks": 1}


def fields_captioned(page, caption):
    return [a for a, _ in walk(page) if role_name(a) == "combo box" and a.name == caption]


def value(combo):
    """What a screen reader reads as the box's value: its selected item."""
    selection = combo.querySelection()
    assert selection.nSelectedChildren == 1, (combo.name, selection.nSelectedChildren)
    return selection.getSelectedChild(0).name


def test_font_and_colour_fields_read_with_their_values():
    sheet = opened(settings_sheet, "Settings")
    seen = {}
    for page in each_page(sheet):
        if page.name not in FONT_AND_COLOUR:
            continue
        fonts, colours = fields_captioned(page, "Text Font:"), fields_captioned(page, "Text Color:")
        seen[page.name] = (len(fonts), len(colours))
        assert seen[page.name] == (FONT_AND_COLOUR[page.name],) * 2, (page.name, seen[page.name], dump(page))
        for field in fonts + colours:
            assert [c.name for c in labelled_by(field)] == [field.name], (field.name, labelled_by(field))
            assert pyatspi.STATE_FOCUSABLE in states(field), field.name
            items = children(field)
            assert items and {role_name(i) for i in items} == {"list item"} and all(i.name for i in items), \
                [(role_name(i), i.name) for i in items[:5]]
        for font in fonts:
            # The first installed font is the one chosen at first.
            assert value(font) == children(font)[0].name, (value(font), children(font)[0].name)
        for colour in colours:
            names = [i.name for i in children(colour)]
            assert names[:3] == ["Automatic", "Black", "Brown"] and names[-1] == "Custmize...", names
            assert value(colour) == "Black", value(colour)
        if page.name != "Page Header & Footer":
            continue
        log = EventLog(program.application)
        try:
            # Down in the closed font box takes the next font, and names it.
            font = fonts[0]
            focus(font)
            following = children(font)[1].name
            log.clear()
            press("Down")
            log.wait_naming(following)
            wait_for(lambda: value(font) == following, 10, "the next font chosen, got %r" % value(font))
            # In the colour popup the keys go from the custom box to "Automatic", to
            # the first colour, and down its column: each cell named as it is reached.
            colour = colours[0]
            focus(colour)
            log.clear()
            press("space")
            for key, cell in [("Down", "Custmize..."), ("Down", "Automatic"), ("Down", "Black"),
                              ("Down", "Dark yellow")]:
                press(key)
                log.wait_naming(cell)
                heard = [e for e in log.events if e[0] == "object:active-descendant-changed"]
                assert heard and heard[-1][1:4] == ("combo box", "Text Color:", cell), log.events
                wait_for(lambda: [e for e in log.events if e[0] == "object:state-changed:focused" and e[2] == cell
                                  and e[4] == 1], 10, "%r focused" % cell)
            press("Return")
            wait_for(lambda: value(colour) == "Dark yellow", 10, "the colour chosen, got %r" % value(colour))
        finally:
            log.close()
    assert seen == {name: (count, count) for name, count in FONT_AND_COLOUR.items()}, seen
    close_with("Escape", sheet)


if __name__ == "__main__":
    try:
        run([("start", start),
             ("no control of any window is nameless", test_no_control_of_any_window_is_nameless),
             ("font and colour fields with their values", test_font_and_colour_fields_read_with_their_values),
             ("every dialog reads as a dialog", test_every_dialog_reads_as_a_dialog)])
    finally:
        if program:
            program.close()
