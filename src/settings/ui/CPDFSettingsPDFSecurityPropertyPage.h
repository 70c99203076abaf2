// The PDF Security page: security level, user and owner passwords with their
// confirmations, showing them in clear, and the denied permissions.
#pragma once
#include "settings/SecuritySettings.h"
#include "settings/ui/SettingsPropertyPage.h"

namespace velmora {
class PasswordField;
}

class CPDFSettingsPDFSecurityPropertyPage : public velmora::SettingsPropertyPage {
public:
    CPDFSettingsPDFSecurityPropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                        velmora::SecuritySettings& model);

    bool ExchangeFromControls() override;
    void ExchangeToControls() override;

private:
    void UpdateControls() override;
    int ReadLevel();
    bool IsOn(int checkId) const;
    void UpdateUserBox();
    void UpdateUserEdits();
    void UpdateUserImpliesOwner();
    void UpdateOwnerBox();
    void UpdateOwnerEdits();
    void UpdateShowPasswordBox();
    void UpdatePasswordDisplay();
    void UpdatePermissions();

    velmora::SecuritySettings& model_;
};
