// What the main window asks of the application object.
#pragma once

class wxWindow;

class AppAccess {
public:
    virtual ~AppAccess() = default;
    virtual int GetLaunchMode() const = 0;
    // True until the folder tree was first shown by command in this process.
    virtual bool IsFirstShowFolders() const = 0;
    virtual void SetFoldersShown(int shown) = 0;
    virtual void ShowAbout(wxWindow* parent) = 0;
    // A build the file manager asked for was refused or failed: the program's exit
    // status says so to whoever started it.
    virtual void NoteFailedBuild() = 0;
};
