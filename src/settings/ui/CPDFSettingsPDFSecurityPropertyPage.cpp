/*
 * Builds the PDF Security page from small tables that tie control ids to members of
 * SecurityValues, so both exchange directions are loops over the same tables. Check boxes are
 * stored as 0 or 1 ints, and the four password edits as strings. The Update* methods enable
 * controls from the chosen level and the two password switches. They run in a fixed order, because
 * IsOn treats a disabled box as off, so each later step depends on the enabled state an earlier
 * step set. ReadLevel also writes the choice back into the edited model each time a
 * level-dependent step asks for it.
 */
#include "settings/ui/CPDFSettingsPDFSecurityPropertyPage.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "settings/ui/PasswordField.h"
#include "resources/ids.h"

using namespace velmora;

namespace {
using namespace ids::settings::security;

using SecurityV = SecurityValues;
// Ties a password edit's id to its wxString member through a pointer to member, read and written
// as v.*value.
struct PasswordBinding {
    int id;
    wxString SecurityV::*value;
};
// The two passwords and their confirmations; the exchange loops and UpdatePasswordDisplay all walk
// this one list.
const PasswordBinding kPasswords[] = {
    {kUser, &SecurityV::userPassword},
    {kUserConfirm, &SecurityV::userPasswordConfirm},
    {kOwner, &SecurityV::ownerPassword},
    {kOwnerConfirm, &SecurityV::ownerPasswordConfirm},
};

// One check box: its id, label and the int member that holds its tick as 0 or 1.
struct FlagBox {
    int id;
    const char* label;
    int SecurityV::*value;
    bool fromLevel2;  // offered for the 128-bit levels only
};
// Boxes with fromLevel2 set are enabled only when the level index is above 1. For example, at
// index 1 (40-bit) only print, modify, copy and comment can be chosen.
const FlagBox kPermissions[] = {
    {kNoPrint, "Disable printing", &SecurityV::disablePrint, false},
    {kNoModify, "Disable modifying", &SecurityV::disableModify, false},
    {kNoAssemble, "Disable assembling", &SecurityV::disableAssemble, true},
    {kNoAccess, "Disable accessibility", &SecurityV::disableAccess, true},
    {kNoCopy, "Disable copying && extracting", &SecurityV::disableCopyAndExtract, false},
    {kNoComment, "Disable comments", &SecurityV::disableComment, false},
    {kNoFormFilling, "Disable form field filling", &SecurityV::disableFormFieldFilling, true},
    {kNoHighResPrint, "Disable high-resolution printing", &SecurityV::disableHRPrint, true},
};
// The constructor takes these labels by index 0, 1 and 2, so the order must stay user, owner,
// show.
const FlagBox kSecurityFlags[] = {
    {kUserOn, "User Password (required to open the PDF document)", &SecurityV::userPasswordEnabled, false},
    {kOwnerOn, "Owner Password (required to change PDF document permission)", &SecurityV::ownerPasswordEnabled, false},
    {kShowPassword, "Show password", &SecurityV::showPassword, false},
};

// Every check box of the page with its value: the three switches, then the permissions.
template <class F>
void ForEachCheckBox(F f)
{
    for (const FlagBox& flag : kSecurityFlags)
        f(flag);
    for (const FlagBox& flag : kPermissions)
        f(flag);
}
}  // namespace

CPDFSettingsPDFSecurityPropertyPage::CPDFSettingsPDFSecurityPropertyPage(wxWindow* parent, SettingsSheetHost& host,
                                                                         SecuritySettings& model)
    : SettingsPropertyPage(parent, host, model), model_(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* level = Group("PDF Security Level");
    level->Add(Row(level->GetStaticBox(), "Security Level:",
                   Choice(level->GetStaticBox(), kLevel,
                          {"No Password (Default)", "40-bit RC4 Encryption for Acrobat 3.x, 4.x",
                           "128-bit RC4 Encryption for Acrobat 5.x", "128-bit RC4 Encryption for Acrobat 6.x",
                           "128-bit AES Encryption for Acrobat 7.x & above"})),
               0, wxEXPAND | wxALL, 3);
    top->Add(level, 0, wxEXPAND | wxALL, 5);

    auto* passwords = Group("Password");
    wxWindow* box = passwords->GetStaticBox();
    // Each password gets its switch above a row of edit, "Confirm:" label and confirm edit; the
    // label has its own id so it is enabled together with the edits.
    auto addPassword = [&](int checkId, const char* label, int editId, int confirmLabelId, int confirmId) {
        passwords->Add(new wxCheckBox(box, checkId, label), 0, wxALL, 3);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new PasswordField(box, editId), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
        row->Add(new wxStaticText(box, confirmLabelId, "Confirm:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        row->Add(new PasswordField(box, confirmId), 1, wxALIGN_CENTER_VERTICAL);
        passwords->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    };
    addPassword(kUserOn, kSecurityFlags[0].label, kUser, kUserConfirmLabel, kUserConfirm);
    addPassword(kOwnerOn, kSecurityFlags[1].label, kOwner, kOwnerConfirmLabel, kOwnerConfirm);
    passwords->Add(new wxCheckBox(box, kShowPassword, kSecurityFlags[2].label), 0, wxALL, 3);
    top->Add(passwords, 0, wxEXPAND | wxALL, 5);

    auto* permissions = Group("Permissions");
    // Two columns, so the eight permission boxes fill four rows in table order.
    auto* grid = new wxGridSizer(2, 3, 10);
    for (const FlagBox& flag : kPermissions)
        grid->Add(new wxCheckBox(permissions->GetStaticBox(), flag.id, flag.label));
    permissions->Add(grid, 0, wxEXPAND | wxALL, 3);
    top->Add(permissions, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    CaptionedBy(FindWindow(kUserOn), kUser);
    CaptionedBy(FindWindow(kOwnerOn), kOwner);

    // A level change reruns the whole update chain, since every switch and permission depends on
    // the level.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateControls(); }, kLevel);
    // Ticking the user switch also forces the owner switch on; UpdateOwnerBox then resets the
    // owner box's enabled state from the level before the owner edits follow it.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        UpdateUserEdits();
        UpdateUserImpliesOwner();
        UpdateOwnerBox();
        UpdateOwnerEdits();
        UpdatePermissions();
    }, kUserOn);
    // Keeps the rule the other way round: unticking or disabling the owner switch clears the user
    // tick before the edits and permissions are updated.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // No user password without an owner password.
        if (!IsOn(kOwnerOn))
            Find<wxCheckBox>(kUserOn)->SetValue(false);
        UpdateUserEdits();
        UpdateOwnerEdits();
        UpdatePermissions();
    }, kOwnerOn);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdatePasswordDisplay(); }, kShowPassword);
}

// Any nonzero stored flag shows as a tick.
void CPDFSettingsPDFSecurityPropertyPage::ExchangeToControls()
{
    const SecurityV& v = model_.Edited();
    SetChoiceIndex(Find<wxChoice>(kLevel), v.level);
    ForEachCheckBox([&](const FlagBox& flag) { Find<wxCheckBox>(flag.id)->SetValue(v.*flag.value != 0); });
    for (const PasswordBinding& password : kPasswords)
        Find<PasswordField>(password.id)->SetValue(v.*password.value);
}

// Nothing here can refuse the values, so it always returns true.
bool CPDFSettingsPDFSecurityPropertyPage::ExchangeFromControls()
{
    SecurityV& v = model_.Edited();
    v.level = ChoiceIndex(Find<wxChoice>(kLevel), v.level);
    ForEachCheckBox([&](const FlagBox& flag) { v.*flag.value = Find<wxCheckBox>(flag.id)->GetValue() ? 1 : 0; });
    for (const PasswordBinding& password : kPasswords)
        v.*password.value = Find<PasswordField>(password.id)->GetValue();
    return true;
}

// Reads the level choice into the edited model and returns it.
int CPDFSettingsPDFSecurityPropertyPage::ReadLevel()
{
    SecurityV& v = model_.Edited();
    v.level = ChoiceIndex(Find<wxChoice>(kLevel), v.level);
    return v.level;
}

// A disabled box counts as off even when ticked, so a tick kept while the level is 0 does not
// enable its edits or permissions.
bool CPDFSettingsPDFSecurityPropertyPage::IsOn(int checkId) const
{
    auto* box = Find<wxCheckBox>(checkId);
    return box->IsEnabled() && box->GetValue();
}

// Example at level 0: both switches are disabled, so IsOn is false for both. The user and owner
// edits are disabled, the owner switch is not forced on, and every permission is disabled.
void CPDFSettingsPDFSecurityPropertyPage::UpdateControls()
{
    UpdateUserBox();
    UpdateUserEdits();
    UpdateUserImpliesOwner();
    UpdateOwnerBox();
    UpdateOwnerEdits();
    UpdateShowPasswordBox();
    UpdatePasswordDisplay();
    UpdatePermissions();
}

void CPDFSettingsPDFSecurityPropertyPage::UpdateUserBox()
{
    Enable({kUserOn}, ReadLevel() > 0);
}

void CPDFSettingsPDFSecurityPropertyPage::UpdateUserEdits()
{
    Enable({kUser, kUserConfirm, kUserConfirmLabel}, IsOn(kUserOn));
}

void CPDFSettingsPDFSecurityPropertyPage::UpdateUserImpliesOwner()
{
    // This step can only turn the owner switch on, never off.
    if (!IsOn(kUserOn))
        return;
    Enable({kOwnerOn}, true);
    Find<wxCheckBox>(kOwnerOn)->SetValue(true);
}

void CPDFSettingsPDFSecurityPropertyPage::UpdateOwnerBox()
{
    Enable({kOwnerOn}, ReadLevel() > 0);
}

void CPDFSettingsPDFSecurityPropertyPage::UpdateOwnerEdits()
{
    Enable({kOwner, kOwnerConfirm, kOwnerConfirmLabel}, IsOn(kOwnerOn));
}

void CPDFSettingsPDFSecurityPropertyPage::UpdateShowPasswordBox()
{
    Enable({kShowPassword}, ReadLevel() > 0);
}

void CPDFSettingsPDFSecurityPropertyPage::UpdatePasswordDisplay()
{
    // This uses GetValue rather than IsOn, so the display follows the tick even while the box is
    // disabled.
    const bool clear = Find<wxCheckBox>(kShowPassword)->GetValue();
    for (const PasswordBinding& password : kPasswords)
        Find<PasswordField>(password.id)->ShowInClear(clear);
    Layout();
}

void CPDFSettingsPDFSecurityPropertyPage::UpdatePermissions()
{
    // A permission needs a level above 0 and an enabled, ticked user or owner switch.
    const int level = ReadLevel();
    const bool any = level > 0 && (IsOn(kUserOn) || IsOn(kOwnerOn));
    // Disabling never clears a tick: the ticks are stored and built unchanged.
    for (const FlagBox& flag : kPermissions)
        Enable({flag.id}, any && (!flag.fromLevel2 || level > 1));
}
