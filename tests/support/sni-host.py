#!/usr/bin/python3
"""A StatusNotifierWatcher and host for the tray tests, on the session bus named by
DBUS_SESSION_BUS_ADDRESS (a private one the test started). It records the items that
register and, on commands read from its standard input, writes what a panel would show
of them, or acts on them as a panel does when a person clicks:

  report N            write the report file, its first line "report N"
  activate ID         SecondaryActivate on the item ID (what appindicator answers)
  click ID LABEL      the menu item LABEL of item ID is clicked (dbusmenu "clicked")

Report lines: "ID|status|Active", "ID|title|...", "ID|icon|<file the picture is in>",
"ID|menu|<label>|<enabled 0/1>|<checked 0/1, - for no check mark>".
Usage: sni-host.py REPORT_FILE
"""
import os
import sys

from gi.repository import Gio, GLib

WATCHER_XML = """
<node><interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
</interface></node>"""
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"

report_path = sys.argv[1]
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
items = []  # (bus name, object path)


def on_watcher_call(connection, sender, path, interface, method, params, invocation):
    if method == "RegisterStatusNotifierItem":
        service = params.unpack()[0]
        # An object path means the item lives on the caller's connection.
        item = (sender, service) if service.startswith("/") else (service, "/StatusNotifierItem")
        if item not in items:
            items.append(item)
        connection.emit_signal(None, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                               "StatusNotifierItemRegistered", GLib.Variant("(s)", (item[0] + item[1],)))
    invocation.return_value(None)


def on_watcher_property(connection, sender, path, interface, name):
    if name == "RegisteredStatusNotifierItems":
        return GLib.Variant("as", [name + path for name, path in items])
    if name == "IsStatusNotifierHostRegistered":
        return GLib.Variant("b", True)
    return GLib.Variant("i", 0)


def call(name, path, interface, method, args, reply_type=None):
    return bus.call_sync(name, path, interface, method, args,
                         GLib.VariantType(reply_type) if reply_type else None,
                         Gio.DBusCallFlags.NONE, 3000, None)


def props(item):
    reply = call(item[0], item[1], "org.freedesktop.DBus.Properties", "GetAll",
                 GLib.Variant("(s)", (ITEM,)), "(a{sv})")
    return reply.unpack()[0]


def find(item_id):
    for item in items:
        try:
            if props(item).get("Id") == item_id:
                return item
        except GLib.Error:
            pass
    return None


def menu_entries(item):
    menu_path = props(item)["Menu"]
    layout = call(item[0], menu_path, MENU, "GetLayout", GLib.Variant("(iias)", (0, -1, [])),
                  "(u(ia{sv}av))").unpack()[1]
    return menu_path, layout[2]


def report(number):
    lines = ["report %s" % number]
    for item in items:
        try:
            p = props(item)
            item_id = p.get("Id", "")
            lines.append("%s|status|%s" % (item_id, p.get("Status", "")))
            lines.append("%s|title|%s" % (item_id, p.get("Title", "")))
            # As a panel finds the picture: the name in the item's own icon folder.
            folder, name = p.get("IconThemePath", ""), p.get("IconName", "")
            lines.append("%s|icon|%s" % (item_id, os.path.join(folder, name + ".png") if folder else name))
            for child in menu_entries(item)[1]:
                entry = child[1]
                if entry.get("type") == "separator":
                    lines.append("%s|menu|-" % item_id)
                    continue
                checked = "-" if "toggle-type" not in entry else str(entry.get("toggle-state", 0))
                lines.append("%s|menu|%s|%d|%s" % (item_id, entry.get("label", ""),
                                                   1 if entry.get("enabled", True) else 0, checked))
        except GLib.Error as error:
            lines.append("error|%s" % error.message)
    with open(report_path + ".part", "w") as out:
        out.write("\n".join(lines) + "\n")
    os.replace(report_path + ".part", report_path)


def on_command(channel, condition):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    words = line.rstrip("\n").split(" ", 2)
    try:
        if words[0] == "report":
            report(words[1])
        elif words[0] == "activate":
            item = find(words[1])
            call(item[0], item[1], ITEM, "SecondaryActivate", GLib.Variant("(ii)", (0, 0)))
        elif words[0] == "click":
            item = find(words[1])
            menu_path, children = menu_entries(item)
            for child in children:
                if child[1].get("label") == words[2]:
                    call(item[0], menu_path, MENU, "Event",
                         GLib.Variant("(isvu)", (child[0], "clicked", GLib.Variant("i", 0), 0)))
    except (GLib.Error, TypeError) as error:
        sys.stderr.write("sni-host: %s: %s\n" % (line.strip(), error))
    return True


node = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML)
bus.register_object("/StatusNotifierWatcher", node.interfaces[0], on_watcher_call, on_watcher_property, None)
loop = GLib.MainLoop()


def on_name(connection, name):
    report("ready")


Gio.bus_own_name_on_connection(bus, "org.kde.StatusNotifierWatcher", Gio.BusNameOwnerFlags.NONE, on_name, None)
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP,
                  lambda channel, condition: on_command(sys.stdin, condition))
loop.run()
