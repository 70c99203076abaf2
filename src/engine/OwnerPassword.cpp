/*
 * Checks the owner-password dialog's two entries and builds the option text that passes a password
 * to the PDF layer. The check returns a message to show, or nothing when the entries can be
 * accepted.
 */
#include "engine/OwnerPassword.h"

#include "pdf/pdf.h"

namespace velmora {

const char* const kPasswordCaption = "Enter PDF Password";
const char* const kInvalidOwnerPassword = "Current owner password is invalid, please enter again.";

std::optional<wxString> CheckOwnerPasswordEntry(const wxString& password, const wxString& confirmation,
                                                bool skipProtectedFiles)
{
    if (skipProtectedFiles)
        return std::nullopt;
    // Only two empty entries are refused here. One empty entry and one filled entry fail the
    // mismatch test below instead.
    if (password.empty() && confirmation.empty())
        return wxString("Please enter owner password.");
    if (password != confirmation)
        return wxString("Owner password do not match, please enter again.");
    return std::nullopt;
}

std::string MakePasswordOption(const wxString& password)
{
    return "password " + pdf::QuoteOptionText(password.utf8_string());
}

}  // namespace velmora
