"""What the accessibility tests share: the real program started in a home of its own,
found on the accessibility bus, read as a screen reader reads it (roles, names, states,
relations, children), keys pressed, and the events the program sends.

Every wait is bounded. A bus that cannot be read raises HarnessError, which the runner
reports as "harness:" with exit status 2: never a pass.
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import zlib

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402


def _accessibility_bus_reachable():
    """Whether the accessibility bus answers; the accessibility library ends the
    process when it cannot reach it, so it is asked first."""
    try:
        address = os.environ.get("AT_SPI_BUS_ADDRESS")
        if not address:
            session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
            reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                      GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, 5000, None)
            address = reply.unpack()[0]
        bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        bus.close_sync(None)
        return None
    except GLib.Error as error:
        return error.message


_problem = _accessibility_bus_reachable()
if _problem:
    print("harness: the accessibility bus cannot be reached: " + _problem)
    sys.exit(2)

import pyatspi  # noqa: E402


class HarnessError(Exception):
    """The accessibility bus or the display cannot be used: no result either way."""


PROGRAM = os.environ.get("VELMORA_PROGRAM", "")


def pump(seconds=0.0):
    """Runs the main loop (events from the bus) for about `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(condition, seconds, what):
    """Polls `condition` (pumping events) until it gives a true value; AssertionError
    naming `what` at the timeout (a function giving the text, when reading it costs)."""
    end = time.monotonic() + seconds
    while True:
        try:
            value = condition()
        except (GLib.Error, RuntimeError, LookupError):
            value = None
        if value:
            return value
        if time.monotonic() >= end:
            raise AssertionError("timed out waiting for " + (what() if callable(what) else what))
        pump(0.02)


def desktop():
    try:
        found = pyatspi.Registry.getDesktop(0)
        found.childCount  # a call over the bus: fails when the registry is not there
        return found
    except Exception as error:  # any failure of the bus itself
        raise HarnessError("the accessibility registry cannot be read: %s" % error)


def role_name(accessible):
    return accessible.getRoleName()


def states(accessible):
    return set(accessible.getState().getStates())


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def walk(accessible, depth=0, skip_managed=True):
    """Every descendant (depth first) with its depth. The items of lists and trees
    that make their rows on demand (MANAGES_DESCENDANTS) are left out unless asked."""
    yield accessible, depth
    if skip_managed and depth > 0 and pyatspi.STATE_MANAGES_DESCENDANTS in states(accessible):
        return
    for child in children(accessible):
        if child is not None:
            yield from walk(child, depth + 1, skip_managed)


def find_all(root, role=None, name=None, showing=None):
    found = []
    for accessible, _ in walk(root):
        if role is not None and role_name(accessible) != role:
            continue
        if name is not None and accessible.name != name:
            continue
        if showing is not None and (pyatspi.STATE_SHOWING in states(accessible)) != showing:
            continue
        found.append(accessible)
    return found


def find(root, role=None, name=None, showing=True, seconds=10):
    """The first showing descendant with that role and name, waited for."""
    return wait_for(lambda: (find_all(root, role, name, showing) or [None])[0], seconds,
                    "%s %r" % (role, name))


def dump(root, limit=400):
    """The tree as text, for messages."""
    lines = []
    for accessible, depth in walk(root):
        lines.append("%s%s %r" % ("  " * depth, role_name(accessible), accessible.name))
        if len(lines) >= limit:
            break
    return "\n".join(lines)


def labelled_by(accessible):
    """The objects the accessible's LABELLED_BY relation names."""
    targets = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def label_for(accessible):
    targets = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


KEYSYMS = {"Down": 0xFF54, "Up": 0xFF52, "Tab": 0xFF09, "Return": 0xFF0D, "Escape": 0xFF1B,
           "Home": 0xFF50, "Right": 0xFF53, "Left": 0xFF51, "space": 0x20, "F10": 0xFFC7,
           "Control_L": 0xFFE3}


def press(key):
    """One key pressed and released, as the keyboard sends it (XTest)."""
    pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)
    pump(0.05)


def send_keys(*names):
    """Keys pressed as the keyboard sends them, with their modifiers (xdotool), for a
    caller that then waits for what they do."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True, timeout=20)


def keys(*names):
    """send_keys, and a moment for the program to take them."""
    send_keys(*names)
    pump(0.1)


def settled(accessible):
    """Returns once the program showing `accessible` has answered two calls in a row and
    the events it sent before each answer have been taken in (an answer comes after the
    events sent before it): work it left for when it is idle, such as the focus given
    back as a window becomes active, has had its turn between the two. For "nothing
    happens" checks, instead of a fixed wait."""
    component = accessible.queryComponent()
    for _ in range(2):
        component.getExtents(pyatspi.DESKTOP_COORDS)  # never cached: a call to the program
        pump()


def focused(accessible):
    return pyatspi.STATE_FOCUSED in states(accessible)


def showing(accessible):
    return pyatspi.STATE_SHOWING in states(accessible)


def extents(accessible):
    """(x, y, width, height) of what the accessible shows, on the desktop."""
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def focus_on(accessible, what):
    """The focus given to `accessible` and waited for; `what` names it in the message."""
    accessible.queryComponent().grabFocus()
    wait_for(lambda: focused(accessible), 10, "the focus in " + what)


def focus_holder(window):
    """(role, name) of the object in the window that says it has the focus."""
    for accessible, _ in walk(window):
        if focused(accessible):
            return role_name(accessible), accessible.name
    return None


class EventLog:
    """The events the program sends while it lives: (type, source role, source name,
    any_data name)."""

    TYPES = ("object:active-descendant-changed", "object:state-changed:focused",
             "object:state-changed:selected", "object:selection-changed", "focus:",
             "object:state-changed:expanded")

    def __init__(self, application):
        self.application = application
        self.events = []
        self._listener = self._record
        pyatspi.Registry.registerEventListener(self._listener, *self.TYPES)

    def _record(self, event):
        try:
            if event.host_application != self.application and event.source.getApplication() != self.application:
                return
        except Exception:
            pass
        detail = ""
        try:
            if isinstance(event.any_data, pyatspi.Accessible) and event.any_data is not None:
                detail = event.any_data.name
        except Exception:
            detail = ""
        try:
            source_name, source_role = event.source.name, role_name(event.source)
        except Exception:
            source_name, source_role = "", ""
        self.events.append((event.type, source_role, source_name, detail, event.detail1))

    def clear(self):
        pump(0.2)
        self.events = []

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._listener, *self.TYPES)

    def naming(self, text):
        """The events that name `text` (their source or the descendant they announce)."""
        return [e for e in self.events if text in (e[2], e[3])]

    def wait_naming(self, text, seconds=10):
        return wait_for(lambda: self.naming(text), seconds, "an event naming %r; got %r" % (text, self.events))


class Program:
    """The real program in a home of its own: HOME and the XDG folders point into a
    temporary folder, so nothing of the person running the tests is read or changed."""

    def __init__(self, arguments=(), prepare=None, more_environment=None):
        if not PROGRAM or not os.access(PROGRAM, os.X_OK):
            raise HarnessError("VELMORA_PROGRAM does not name the program: %r" % PROGRAM)
        self.home = tempfile.mkdtemp(prefix="velmora-access.")
        for sub in ("config", "data", "cache", "Desktop"):
            os.makedirs(os.path.join(self.home, sub), exist_ok=True)
        if prepare:
            prepare(self.home)
        environment = {k: v for k, v in os.environ.items()
                       if not k.startswith("XDG_") and k not in ("HOME", "NO_AT_BRIDGE")}
        environment.update(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                           XDG_DATA_HOME=os.path.join(self.home, "data"),
                           XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                           XDG_RUNTIME_DIR=self.home, GTK_A11Y="atspi")
        # What the test adds (a preloaded double), given the home it made.
        environment.update(more_environment(self.home) if more_environment else {})
        self.process = subprocess.Popen([PROGRAM, *arguments], env=environment, cwd=self.home,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.application = None

    def wait_application(self, seconds=60):
        """The program's application object on the bus, once it shows a window."""
        def found():
            if self.process.poll() is not None:
                raise HarnessError("the program ended at start with status %s: %s"
                                   % (self.process.returncode, self.process.stderr.read().decode(errors="replace")))
            for application in children(desktop()):
                if application is not None and application.get_process_id() == self.process.pid:
                    if application.childCount > 0:
                        return application
            return None
        try:
            self.application = wait_for(found, seconds, "the program on the accessibility bus")
        except AssertionError as error:
            raise HarnessError(str(error))
        return self.application

    def window(self, name, seconds=20):
        return wait_for(lambda: next((w for w in children(self.application)
                                      if w is not None and w.name == name), None),
                        seconds, "the window %r among %r" % (name, [w.name for w in children(self.application)]))

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait(10)
        shutil.rmtree(self.home, ignore_errors=True)


MAIN_WINDOW = "Velmora PDF Manager (Standard Edition)"


TOOLS_SHEET = "PDF Tools (Velmora PDF Manager)"


def open_settings(program, frame):
    """The settings sheet, opened by the build toolbar's Settings button."""
    settings = [b for b in children(find(frame, "tool bar", "Build toolbar")) if b.name == "Settings"][0]
    settings.queryAction().doAction(0)
    return program.window("Settings")


def open_tools(program, frame):
    """The tools sheet, opened by the main menu's PDF Merger item."""
    find(frame, "menu item", "PDF Merger...", showing=None).queryAction().doAction(0)
    return program.window(TOOLS_SHEET)


def wait_closed(program, name, how):
    """Waits until no window called `name` shows; `how` says what closed it."""
    wait_for(lambda: not [w for w in children(program.application) if w is not None and w.name == name
                          and showing(w)], 10, "%r closed %s" % (name, how))


def desktop_files(names):
    """A `prepare` for start_main_window that puts small files of these names on the
    scratch home's desktop, the folder the main window shows first."""
    def prepare(home):
        for name in names:
            with open(os.path.join(home, "Desktop", name), "wb") as file:
                file.write(b"x")
    return prepare


def write_profile(home, text):
    """The main window's profile in the home `start_main_window` prepares, as `text` (its
    sections and entries) before the program first starts."""
    config = os.path.join(home, "config", "Brenholt Software")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, MAIN_WINDOW + ".conf"), "w") as profile:
        profile.write(text)


def png(path, width=400, height=300):
    """A small image the build turns into a PDF."""
    rows = b"".join(b"\x00" + b"\x80\x20\x20" * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                   chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def start_main_window(prepare=None, more_environment=None):
    """The program started in a scratch home (filled by `prepare`, its environment
    added to by `more_environment(home)`), and its main window."""
    program = Program(prepare=prepare, more_environment=more_environment)
    program.wait_application()
    return program, program.window(MAIN_WINDOW)


def run(tests):
    """Runs the tests (name, function) in order; exit status 0 all passed, 1 one
    failed, 2 the harness failed."""
    failed = 0
    for name, test in tests:
        try:
            test()
            print("[ PASS ] " + name)
        except HarnessError as error:
            print("harness: %s (in %s)" % (error, name))
            sys.exit(2)
        except Exception:
            failed += 1
            print("[ FAIL ] " + name)
            traceback.print_exc(file=sys.stdout)
        sys.stdout.flush()
    sys.exit(1 if failed else 0)
