#include "controls/ui/FileDialogOptions.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace velmora {

wxString FilterToWildcard(const wxString& filter)
{
    wxString wildcard = filter;
    while (wildcard.EndsWith("|"))
        wildcard.RemoveLast();
    return wildcard;
}

long FileDialogStyle(bool open, unsigned flags)
{
    long style = open ? wxFD_OPEN : wxFD_SAVE;
    if (!open && (flags & OFN_OVERWRITEPROMPT))
        style |= wxFD_OVERWRITE_PROMPT;
    if (open && (flags & OFN_FILEMUSTEXIST))
        style |= wxFD_FILE_MUST_EXIST;
    if (open && (flags & OFN_ALLOWMULTISELECT))
        style |= wxFD_MULTIPLE;
    return style;
}

wxString WithDefaultExtension(const wxString& path, const wxString& defaultExtensions)
{
    wxString extension = defaultExtensions.BeforeFirst(' ');
    if (path.empty() || extension.empty() || wxFileName(path).HasExt())
        return path;
    return path + "." + extension;
}

}  // namespace velmora
