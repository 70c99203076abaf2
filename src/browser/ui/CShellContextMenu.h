// The context-menu commands a file manager offers for a file or folder, merged into a
// pane's own menu under the ids 20000 to 21000: open it, open it with another of the
// applications registered for its type, copy it or its path, move it to the trash,
// show its properties (read beside the window). While the menu is shown, the help
// text of the highlighted command goes to the main window's status bar.
#pragma once
#include <vector>

#include <wx/string.h>

#include "platform/ui/WindowReadings.h"

class BrowserDialogs;
class BrowserHost;
class wxMenu;
class wxMenuEvent;
class wxWindow;

namespace velmora {
class OpenWithApps;
class Shell;
struct AppChoice;
}

class CShellContextMenu {
public:
    // The offset (from the first id) of the command that moves the item to the trash;
    // the folder tree refreshes the file list after it.
    static constexpr int kTrashOffset = 17;
    // The offsets of the "Open With" applications: from here up to the copy commands'
    // neighbour, the trash, at most kMaxOpenWithApps of them.
    static constexpr int kOpenWithOffset = 3;
    static constexpr int kMaxOpenWithApps = 14;

    // Without applications the desktop's own registry answers "Open With".
    CShellContextMenu(velmora::Shell* shell, BrowserDialogs* dialogs, velmora::OpenWithApps* apps = nullptr);
    virtual ~CShellContextMenu();

    // The item the next menu is about, and whether it is a folder (what the pane knows
    // of it: opening the menu reads nothing); false (and no commands) for an empty path.
    bool SetContextMenu(const wxString& path, bool isFolder = false);
    bool IsValid() const { return !path_.empty(); }
    bool IsInRange(int id) const { return IsValid() && firstId_ != 0 && id >= firstId_ && id <= lastId_; }

    // Inserts the commands into the menu at the position, with ids from firstId on (at
    // most lastId); false when none was added.
    bool QueryContextMenu(wxMenu* menu, int position, int firstId, int lastId);
    // Runs the command; true when it did what it was asked.
    bool InvokeCommand(int id, wxWindow* owner);
    // The command's offset from the first id; 0 out of range.
    int GetCommandOffset(int id) const;
    bool GetCommandHelpText(int id, wxString* text) const;

    // Shows the Properties box of the files once they are read beside the window; the
    // person goes on meanwhile, and nothing shows once this menu (its pane) has gone.
    void ShowProperties(const std::vector<wxString>& paths, wxWindow* owner);
    // Drops the Properties readings still under way: the window that asked went (hidden
    // or closed), so their boxes never show.
    void DropReadings() { propertiesReadings_.DropAll(); }

    // Shows the help texts of the highlighted commands through the host while the menu
    // of this window is open; none detaches.
    void AttachToWindow(wxWindow* window, BrowserHost* host);

private:
    void OnMenuHighlight(wxMenuEvent& event);
    // Inserts the "Open With" submenu (a greyed item when no application is known).
    void InsertOpenWith(wxMenu* menu, int position, int firstId, int lastId);
    // The "Open With" application of an offset; null for other offsets.
    const velmora::AppChoice* AppAt(int offset) const;

    velmora::Shell* shell_;
    BrowserDialogs* dialogs_;
    velmora::OpenWithApps* apps_;
    std::vector<velmora::AppChoice> appChoices_;
    wxString path_;
    bool isFolder_ = false;
    int firstId_ = 0;
    int lastId_ = 0;
    wxWindow* owner_ = nullptr;
    BrowserHost* host_ = nullptr;
    velmora::WindowReadings propertiesReadings_;
};
