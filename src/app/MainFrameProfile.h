// The main window's own values in the profile: the window placement and the file
// manager integration flags under "Main Frame", and the folder toolbar's two buttons
// under "Folders Tool Bar". Value names are formed from an entry ("Position_showCmd").
#pragma once
#include <wx/string.h>

namespace velmora {

class Profile;

constexpr const char* kMainFrameSection = "Main Frame";
constexpr const char* kPlacementEntry = "Position";
constexpr const char* kShellIntegrationEntry = "ShellIntegrate";
constexpr const char* kFoldersToolBarSection = "Folders Tool Bar";
constexpr const char* kShowFoldersTreeEntry = "Show Folders Tree";
constexpr const char* kShowPdfFilesEntry = "Show PDF Files";

// Show commands as stored.
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;

struct WindowPlacement {
    int showCmd = kShowNormal;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    int top = 0, left = 0, right = 0, bottom = 0;  // the normal (not maximised) rectangle

    // A stored rectangle with a width and a height; a first start has none.
    bool HasNormalRect() const { return right != left && bottom != top; }
};

void SaveWindowPlacement(Profile& profile, const wxString& section, const wxString& entry,
                         const WindowPlacement& placement);
WindowPlacement LoadWindowPlacement(const Profile& profile, const wxString& section, const wxString& entry);

struct ShellIntegration {
    int enabled = 1;
    int disabled = 0;
};

void SaveShellIntegration(Profile& profile, const wxString& section, const wxString& entry,
                          const ShellIntegration& flags);
ShellIntegration LoadShellIntegration(const Profile& profile, const wxString& section, const wxString& entry);

}  // namespace velmora
