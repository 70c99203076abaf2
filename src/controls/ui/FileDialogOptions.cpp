/*
 * Converts the Windows-style dialog arguments into the toolkit's forms. The filter becomes a
 * wildcard whose patterns match in any case, the OFN flags become file dialog style bits, and save
 * names without an extension get the first default extension.
 */
#include "controls/ui/FileDialogOptions.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

namespace velmora {

wxString AnyCasePattern(const wxString& pattern)
{
    wxString result;
    for (wxUniChar c : pattern) {
        // Characters without case, such as '*', '.' or digits, are copied as they are. For
        // example, "*.A1" becomes "*.[aA]1".
        const wxString lower = wxString(c).Lower(), upper = wxString(c).Upper();
        if (lower != upper)
            result << "[" << lower << upper << "]";
        else
            result << c;
    }
    return result;
}

wxString FilterToWildcard(const wxString& filter)
{
    wxString trimmed = filter;
    // Removes every trailing bar: "A|*.a||" becomes "A|*.a".
    while (trimmed.EndsWith("|"))
        trimmed.RemoveLast();
    // Descriptions and patterns alternate; only the patterns change.
    wxString wildcard;
    // Empty tokens are kept, so even indices stay descriptions and odd ones stay patterns.
    wxStringTokenizer parts(trimmed, "|", wxTOKEN_RET_EMPTY_ALL);
    for (int index = 0; parts.HasMoreTokens(); ++index) {
        const wxString part = parts.GetNextToken();
        if (index > 0)
            wildcard << "|";
        wildcard << (index % 2 == 1 ? AnyCasePattern(part) : part);
    }
    return wildcard;
}

long FileDialogStyle(bool open, unsigned flags)
{
    // Only three flags are mapped, each just for the kind of dialog it applies to; the other OFN
    // flags change nothing here.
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
    // With defaults "upr bak", "report" becomes "report.upr" and "report.txt" stays as it is.
    wxString extension = defaultExtensions.BeforeFirst(' ');
    if (path.empty() || extension.empty() || wxFileName(path).HasExt())
        return path;
    return path + "." + extension;
}

}  // namespace velmora
