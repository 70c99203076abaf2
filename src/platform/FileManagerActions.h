// The actions that let a person build PDF files from their file manager's context
// menu: for GNOME Files (scripts), Dolphin (a service menu), Thunar (custom actions),
// Nemo (actions), and, where the program has no installed entry, a desktop entry for
// it under its desktop id (com.brenholt.VelmoraPdfManager), so that it shows in the
// application menu. An installed entry of that id is never hidden by one of ours. Each
// action runs the launcher beside the program, which hands the chosen files to the
// program.
//
// Everything goes into the user's own folders. Every file written carries a marker,
// so that removing takes away exactly what was installed and never a file of the
// user's or of another program; Thunar's shared action list is merged, not replaced.
#pragma once
#include <string>
#include <vector>

namespace velmora {

struct FileManagerActionPlaces {
    std::string dataHome;    // $XDG_DATA_HOME or ~/.local/share
    std::string configHome;  // $XDG_CONFIG_HOME or ~/.config (Thunar keeps its actions there)
    std::string launcher;    // absolute path of the launcher the actions run
    std::string iconPng;     // the program's icon as PNG bytes
    // The system's data folders ($XDG_DATA_DIRS), where an installed program's desktop
    // entry is: with one there, no entry of ours is written.
    std::vector<std::string> dataDirs;
};

// The program's desktop id: its installed entry's name (without ".desktop"), the window's
// class and app id.
constexpr const char* kDesktopId = "com.brenholt.VelmoraPdfManager";
// The program's name, as every window and message shows it to a person.
constexpr const char* kProgramName = "Velmora PDF Manager";

struct FileManagerActionOutcome {
    // The files that could not be written or removed, each with the reason.
    std::vector<std::string> failures;
    bool Succeeded() const { return failures.empty(); }
};

// The files the actions consist of, relative to their base folder, for the note on
// what is installed and for tests.
std::vector<std::string> FileManagerActionFiles(const FileManagerActionPlaces& places);

// Installs every action; installing again rewrites the same files to the same bytes.
// Fails for a launcher that is not there, since every action would be dead. Where an
// installed entry of the program is found, an entry of ours an earlier enable wrote
// goes, since it would hide that one.
FileManagerActionOutcome InstallFileManagerActions(const FileManagerActionPlaces& places);

// Removes what InstallFileManagerActions wrote, and only that; nothing installed is a
// success. The folders it made for them (it keeps a list, under the data folder) go too
// when nothing else is left in them; a folder that was there before enable stays.
FileManagerActionOutcome RemoveFileManagerActions(const FileManagerActionPlaces& places);

// True when every action is there as installed for this launcher: a file the user
// removed by hand, or actions that run a launcher elsewhere (the program moved, another
// copy of it), make it false; installing again puts them right.
bool FileManagerActionsInstalled(const FileManagerActionPlaces& places);

}  // namespace velmora
