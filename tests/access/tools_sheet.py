"""The tools sheet as a screen reader reads it: each tool page's source list and the
finder's folder list and results as tables named by the text beside them, with their
column headers; and the tab that reaches each list."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessbus import (start_main_window, find_all, open_tools, pump, role_name,  # noqa: E402
                       states, wait_for, run, dump)
import pyatspi  # noqa: E402

# (page tab, the lists on it)
PAGES = [
    ("PDF Merger", ["Source PDF File List"]),
    ("PDF Splitter", ["Source PDF File List"]),
    ("PDF Page Extractor", ["Source PDF File List"]),
    ("PDF Page Remover", ["Source PDF File List"]),
    ("PDF Document Info Finder", ["Folder list", "Find Results"]),
]

program = None
tools = None


def start():
    global program, tools
    program, frame = start_main_window()
    tools = open_tools(program, frame)


def test_every_list_of_every_page_is_a_table_with_headers():
    tabs = find_all(tools, "page tab list", showing=None)[0]
    names = [tabs.getChildAtIndex(i).name for i in range(tabs.childCount)]
    missing = []
    for page_name, lists in PAGES:
        assert page_name in names, names
        index = names.index(page_name)
        tabs.querySelection().selectChild(index)
        page = tabs.getChildAtIndex(index)
        wait_for(lambda: pyatspi.STATE_SHOWING in states(page), 10, "the page %r" % page_name)
        for list_name in lists:
            found = find_all(page, "table", list_name, showing=True)
            if not found:
                missing.append((page_name, list_name))
                continue
            table = found[0].queryTable()
            headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
            assert table.nColumns >= 1 and all(headers), (page_name, list_name, headers)
    assert not missing, "not found: %r\n%s" % (missing, dump(tools))


if __name__ == "__main__":
    try:
        run([("start", start),
             ("every list of every page", test_every_list_of_every_page_is_a_table_with_headers)])
    finally:
        if program:
            program.close()
