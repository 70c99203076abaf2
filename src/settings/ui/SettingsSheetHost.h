// What a settings page asks of the sheet that shows it, and what the sheet needs from
// the rest of the program.
#pragma once
#include <functional>
#include <vector>

#include <wx/string.h>

#include "settings/SettingsPage.h"

class wxWindow;

namespace velmora {

class FontManager;
class Profile;

struct SettingsSheetServices {
    // The right-hand file list's current folder, for an empty destination folder.
    std::function<wxString()> currentFolder;
    // Installed TrueType family names, sorted.
    std::function<std::vector<wxString>()> installedFonts;
    // Asks for an image file for a header, footer or watermark (the open dialog by
    // default); the empty text when cancelled.
    std::function<wxString(wxWindow* page)> chooseImageFile;
};

using MessageReporter =
    std::function<void(wxWindow* owner, const wxString& message, const wxString& caption, MessageIcon icon)>;

class SettingsSheetHost {
public:
    virtual ~SettingsSheetHost() = default;
    virtual void ActivatePage(wxWindow* page) = 0;
    virtual void ReportMessage(wxWindow* owner, const wxString& message, const wxString& caption,
                               MessageIcon icon) = 0;
    // The build mode the General page's radio buttons show now, confirmed or not.
    virtual int GetBuildModeFromControls() = 0;
    virtual const SettingsSheetServices& Services() const = 0;
    // Where the pages' text histories are written at once.
    virtual Profile& GetProfile() = 0;
    // The installed fonts the pages' font lists show.
    virtual const FontManager& Fonts() = 0;
};

}  // namespace velmora
