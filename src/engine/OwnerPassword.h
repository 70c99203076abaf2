// The owner password of secured source PDF files: the check of the password dialog's
// entries, and the option text that hands a password to the PDF layer.
#pragma once
#include <optional>
#include <string>

#include <wx/string.h>

#include "settings/SettingsPage.h"  // MessageIcon

namespace velmora {

extern const char* const kPasswordCaption;        // "Enter PDF Password"
extern const char* const kInvalidOwnerPassword;   // after a password that did not open the file

// Why the dialog's entries cannot be taken; none when they can. Ticking the skip box
// accepts any entries.
std::optional<wxString> CheckOwnerPasswordEntry(const wxString& password, const wxString& confirmation,
                                                bool skipProtectedFiles);

// "password {...}": the password brace-quoted, whatever characters it holds.
std::string MakePasswordOption(const wxString& password);

}  // namespace velmora
