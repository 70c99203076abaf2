"""Buttons that show a symbol ("...", ">>", "Add ->") as a screen reader reads them: each
is called by words that say what it does; no button of
those windows is called by symbols alone; and the header's Content button is called
after what it does for the area's type."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (start_main_window, children, extents, find, find_all, open_settings,  # noqa: E402
                       open_tools, role_name, showing, wait_closed, wait_for, walk, run, TOOLS_SHEET)
import pyatspi  # noqa: E402

# (window, page, the name of words, how many such buttons the page shows)
NAMES = [
    ("Settings", "General", "Browse for the output folder", 1),
    ("Settings", "Page Header & Footer", "Insert text macro", 2),
    ("Settings", "Watermarks", "Browse for the image file", 1),
    (TOOLS_SHEET, "PDF Merger", "Browse for the destination", 1),
    (TOOLS_SHEET, "PDF Splitter", "Browse for the destination", 1),
    (TOOLS_SHEET, "PDF Page Extractor", "Browse for the destination", 1),
    (TOOLS_SHEET, "PDF Page Remover", "Browse for the destination", 1),
    (TOOLS_SHEET, "PDF Document Info Finder", "Browse for the folder to search", 1),
    ("Customize Toolbar", None, "Add to the toolbar", 1),
    ("Customize Toolbar", None, "Remove from the toolbar", 1),
]

program = None
frame = None


def start():
    global program, frame
    program, frame = start_main_window()


def buttons(root):
    return [a for a, _ in walk(root) if role_name(a) == "push button" and showing(a)]


def by_symbols(name):
    """A name with no letter in it: what a reader spells out as symbols."""
    return not any(c.isalpha() for c in name)


def open_customize():
    bar = find(frame, "tool bar", "Folders toolbar")
    x, y, width, height = extents(children(bar)[0])
    pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "b3c")
    find(program.application, "menu item", "Customize...", seconds=10).queryAction().doAction(0)
    return program.window("Customize Toolbar")


def page_of(window, name):
    tabs = find_all(window, "page tab list", showing=None)[0]
    names = [tabs.getChildAtIndex(i).name for i in range(tabs.childCount)]
    assert name in names, (name, names)
    tabs.querySelection().selectChild(names.index(name))
    page = tabs.getChildAtIndex(names.index(name))
    wait_for(lambda: showing(page) and buttons(page), 10, "the page %r shown" % name)
    return page


def close(window, button):
    name = window.name
    find(window, "push button", button).queryAction().doAction(0)
    wait_closed(program, name, "by " + button)


def test_every_button_shown_by_a_symbol_is_called_by_words():
    wrong = []
    opened = {"Settings": lambda: open_settings(program, frame), TOOLS_SHEET: lambda: open_tools(program, frame),
              "Customize Toolbar": open_customize}
    closing = {"Settings": "Cancel", TOOLS_SHEET: "OK", "Customize Toolbar": "Close"}
    for title in opened:
        window = opened[title]()
        for _, page_name, name, count in [row for row in NAMES if row[0] == title]:
            where = page_of(window, page_name) if page_name else window
            found = [b for b in buttons(where) if b.name == name]
            if len(found) != count:
                wrong.append((title, page_name, name, "%d found of %d" % (len(found), count)))
            symbols = [b.name for b in buttons(where) if by_symbols(b.name) or "->" in b.name or "<-" in b.name]
            if symbols:
                wrong.append((title, page_name, "called by symbols", symbols))
        close(window, closing[title])
    assert not wrong, "\n".join(repr(w) for w in wrong)


def test_the_header_content_button_says_what_it_does_for_the_type():
    window = open_settings(program, frame)
    page = page_of(window, "Page Header & Footer")
    # The header's Type: the page's first drop-down list.
    header_type = [a for a, _ in walk(page) if role_name(a) == "combo box" and showing(a)][0]
    header_type.querySelection().selectChild(1)
    wait_for(lambda: [b for b in buttons(page) if b.name == "Browse for the image file"], 10,
             "the header's Content button called for an image; got %r" % [b.name for b in buttons(page)])
    assert [b.name for b in buttons(page)].count("Insert text macro") == 1, [b.name for b in buttons(page)]
    header_type.querySelection().selectChild(0)
    wait_for(lambda: [b.name for b in buttons(page)].count("Insert text macro") == 2, 10,
             "both Content buttons called for text again; got %r" % [b.name for b in buttons(page)])
    close(window, "Cancel")


if __name__ == "__main__":
    try:
        run([("start", start),
             ("every button shown by a symbol is called by words",
              test_every_button_shown_by_a_symbol_is_called_by_words),
             ("the header's Content button follows the type",
              test_the_header_content_button_says_what_it_does_for_the_type)])
    finally:
        if program:
            program.close()
