// The security of built PDF files: level (which also chooses the PDF version), user
// and owner passwords with their confirmations, and eight denied permissions. The
// passwords are sealed whenever they are written to a profile.
#pragma once
#include "settings/TablePage.h"

namespace velmora {

struct SecurityValues {
    int level = 0;  // 0 none, 1 RC4 40-bit, 2 RC4 128-bit (5.x), 3 RC4 128-bit (6.x), 4 AES 128-bit
    int userPasswordEnabled = 0;
    wxString userPassword;
    wxString userPasswordConfirm;
    int ownerPasswordEnabled = 0;
    wxString ownerPassword;
    wxString ownerPasswordConfirm;
    int showPassword = 0;
    int disablePrint = 0;
    int disableModify = 0;
    int disableAssemble = 0;
    int disableAccess = 0;
    int disableCopyAndExtract = 0;
    int disableComment = 0;
    int disableFormFieldFilling = 0;
    int disableHRPrint = 0;
    bool operator==(const SecurityValues&) const = default;
};

class SecuritySettings : public TablePage<SecurityValues> {
public:
    static constexpr int kLevelCount = 5;

    explicit SecuritySettings(const SecretBox& secrets) : secrets_(secrets) {}

    int GetSecurityLevel() const { return committed_.level; }
    int GetUserPasswordEnabled() const { return committed_.userPasswordEnabled; }
    wxString GetUserPassword() const { return committed_.userPassword; }
    int GetOwnerPasswordEnabled() const { return committed_.ownerPasswordEnabled; }
    wxString GetOwnerPassword() const { return committed_.ownerPassword; }
    wxString GetOwnerPasswordConfirm() const { return committed_.ownerPasswordConfirm; }
    int GetDisablePrintPermission() const { return committed_.disablePrint; }
    int GetDisableModifyPermission() const { return committed_.disableModify; }
    int GetDisableAssemblePermission() const { return committed_.disableAssemble; }
    int GetDisableAccessPermission() const { return committed_.disableAccess; }
    int GetDisableCopyAndExtractPermission() const { return committed_.disableCopyAndExtract; }
    int GetDisableCommentPermission() const { return committed_.disableComment; }
    int GetDisableFormFieldFillingPermission() const { return committed_.disableFormFieldFilling; }
    int GetDisableHRPrintPermission() const { return committed_.disableHRPrint; }

    // Seals every password value of `section` that is still stored in clear, so that
    // no plain password stays behind in a profile (for example after a project load).
    static void SealPlainPasswords(Profile& profile, const wxString& section, const wxString& prefix,
                                   const SecretBox& secrets);

protected:
    const std::vector<Field<SecurityValues>>& Fields() const override;
    const SecretBox* Secrets() const override { return &secrets_; }
    CheckResult CheckDialogValues() override;

private:
    const SecretBox& secrets_;
};

}  // namespace velmora
