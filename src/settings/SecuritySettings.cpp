/*
 * Gives the security page its field table and dialog checks, and seals clear passwords in a
 * profile. CheckDialogValues works on the edited copy and returns the first refusal, in the "PDF
 * Security" caption, so the page commits nothing. SealPlainPasswords needs no page object and
 * works on any profile, so it can run on a staged project before that project replaces the live
 * group.
 */
#include "settings/SecuritySettings.h"

#include "pdf/pdf.h"

namespace velmora {
namespace {
constexpr const char* kSecurityCaption = "PDF Security";
// Stored text that begins with this counts as already sealed, and SealPlainPasswords leaves it
// alone.
constexpr const char* kSealedTextPrefix = "sealed:";

ValidationFailure SecurityRefusal(const wxString& message)
{
    return ValidationFailure{message, kSecurityCaption, MessageIcon::Exclamation, 0};
}

// Readers encode a typed password in PDFDocEncoding; a password with a character that
// encoding lacks would give a file that no reader opens.
CheckResult CheckPasswordCharacters(const wxString& password, const char* which)
{
    const wxString unusable = wxString::FromUTF8(PdfPasswordUnusableCharacters(password.utf8_string()));
    if (unusable.empty())
        return std::nullopt;
    wxString listed;
    // Lists the characters separated by single spaces, e.g. two unusable characters a and b give
    // "a b".
    for (const wxUniChar c : unusable)
        listed += (listed.empty() ? "" : " ") + wxString(c);
    return SecurityRefusal(wxString::Format("%s password contains characters that a PDF password cannot hold: %s\n"
                                    "Please enter the password again without them.",
                                    which, listed));
}

CheckResult CheckOwnerPassword(const SecurityValues& v)
{
    // Both empty asks for the password. One empty and the other filled in differ, so the next test
    // reports a mismatch.
    if (v.ownerPassword.empty() && v.ownerPasswordConfirm.empty())
        return SecurityRefusal("Please enter owner password.");
    if (v.ownerPassword != v.ownerPasswordConfirm)
        return SecurityRefusal("Owner password do not match, please enter again.");
    return std::nullopt;
}
}  // namespace

const std::vector<Field<SecurityValues>>& SecuritySettings::Fields() const
{
    using V = SecurityValues;
    // Built once and shared by all calls. Flags accept only 0 or 1 and the level 0 to 4; any other
    // stored number reads as the default 0.
    static const std::vector<Field<V>> fields = {
        IntField<V>{"SecurityLevel", &V::level, 0, 0, kLevelCount - 1},
        IntField<V>{"UserPasswordEnabled", &V::userPasswordEnabled, 0, 0, 1},
        SecretField<V>{"UserPassword", &V::userPassword},
        SecretField<V>{"UserPasswordConfirm", &V::userPasswordConfirm},
        IntField<V>{"OwnerPasswordEnabled", &V::ownerPasswordEnabled, 0, 0, 1},
        SecretField<V>{"OwnerPassword", &V::ownerPassword},
        SecretField<V>{"OwnerPasswordConfirm", &V::ownerPasswordConfirm},
        IntField<V>{"ShowPassword", &V::showPassword, 0, 0, 1},
        IntField<V>{"DisablePrintPermission", &V::disablePrint, 0, 0, 1},
        IntField<V>{"DisableModifyPermission", &V::disableModify, 0, 0, 1},
        IntField<V>{"DisableAssemblePermission", &V::disableAssemble, 0, 0, 1},
        IntField<V>{"DisableAccessPermission", &V::disableAccess, 0, 0, 1},
        IntField<V>{"DisableCopyAndExtractPermission", &V::disableCopyAndExtract, 0, 0, 1},
        IntField<V>{"DisableCommentPermission", &V::disableComment, 0, 0, 1},
        IntField<V>{"DisableFormFieldFillingPermission", &V::disableFormFieldFilling, 0, 0, 1},
        IntField<V>{"DisableHRPrintPermission", &V::disableHRPrint, 0, 0, 1},
    };
    return fields;
}

CheckResult SecuritySettings::CheckDialogValues()
{
    const SecurityValues& v = edited_;
    // An enabled user password also needs a complete, matching owner password, whether or not the
    // owner password is enabled.
    if (v.userPasswordEnabled == 1) {
        if (v.userPassword.empty() && v.userPasswordConfirm.empty())
            return SecurityRefusal("Please enter user password.");
        if (v.userPassword != v.userPasswordConfirm)
            return SecurityRefusal("User password do not match, please enter again.");
        if (CheckResult failure = CheckOwnerPassword(v))
            return failure;
    }
    if (v.ownerPasswordEnabled == 1) {
        if (CheckResult failure = CheckOwnerPassword(v))
            return failure;
    }
    // The two passwords are compared only when both are enabled. The tests run in this order, so a
    // mismatch is reported before any unusable characters.
    if (v.userPasswordEnabled == 1 && v.ownerPasswordEnabled == 1 && v.userPassword == v.ownerPassword)
        return SecurityRefusal("Owner password is same with user password.\n"
                       "For the sake of security, please make them different.");
    if (v.userPasswordEnabled == 1)
        if (CheckResult failure = CheckPasswordCharacters(v.userPassword, "User"))
            return failure;
    if (v.ownerPasswordEnabled == 1)
        if (CheckResult failure = CheckPasswordCharacters(v.ownerPassword, "Owner"))
            return failure;
    return std::nullopt;
}

void SecuritySettings::SealPlainPasswords(Profile& profile, const wxString& section, const wxString& prefix,
                                          const SecretBox& secrets)
{
    // Only the four password entries are touched, each looked up as "<prefix>_<name>", e.g.
    // "PDFSecurity_UserPassword" with the security row's prefix.
    for (const char* name : {"UserPassword", "UserPasswordConfirm", "OwnerPassword", "OwnerPasswordConfirm"}) {
        wxString entry = prefix + "_" + name;
        wxString stored;
        // Missing, empty or already sealed entries are skipped, so a second run seals nothing
        // twice and an empty password stays empty.
        if (!profile.ReadText(section, entry, &stored) || stored.empty() || stored.StartsWith(kSealedTextPrefix))
            continue;
        profile.WriteProfileString(section, entry, secrets.Seal(stored));
    }
}

}  // namespace velmora
