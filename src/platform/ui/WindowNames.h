// The program's windows show its name to people and carry its desktop id as their
// class. wx makes the application's display name the class (X11's WM_CLASS) of each
// top-level window it makes, and also the name in the titles of its own message boxes
// ("... Error"); the two must differ here: the titles name the program, while the class
// must stay the desktop entry's id (StartupWMClass), which ties the windows to the menu
// entry. The Wayland app id is the program name GLib was given
// (g_set_prgname), which no window changes.
#pragma once

namespace velmora {

// Shows `name` wherever GTK or wx name the program (the log's message titles, a window
// without a title of its own), while every window keeps the class `windowClass`.
// Call once, after the toolkit has started and before the first window is made.
void NameWindows(const char* name, const char* windowClass);

}  // namespace velmora
