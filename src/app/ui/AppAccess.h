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
    // The program ends with this status (not 0: the work it was started for failed).
    virtual void SetExitStatus(int status) = 0;
};
