// What the PDF tools sheet keeps in the profile: "Always on top", and the folder its
// lists last added files from, where their Add Files chooser opens in the next session.
#pragma once
#include <vector>

#include <wx/string.h>

#include "settings/SettingsFields.h"

namespace velmora {

struct ToolSheetValues {
    int alwaysOnTop = 0;
    wxString addFilesFolder;
};

const std::vector<Field<ToolSheetValues>>& ToolSheetFields();

}  // namespace velmora
