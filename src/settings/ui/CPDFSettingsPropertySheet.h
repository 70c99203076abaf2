// The settings sheet: the eleven pages' values (loaded at start, saved at exit and into
// project files) and the modal dialog that edits them, with OK and Cancel.
#pragma once
#include <array>
#include <memory>
#include <optional>

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

#include "controls/FontManager.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/WindowReadings.h"
#include "settings/SettingsPages.h"
#include "settings/ui/SettingsPropertyPage.h"
#include "settings/ui/SettingsSheetHost.h"

class CPDFSettingsGeneralPropertyPage;
class CPDFSettingsSheetDialog;

class CPDFSettingsPropertySheet : public velmora::SettingsPages {
public:
    static constexpr const char* kCaption = "Settings";

    CPDFSettingsPropertySheet(velmora::Profile& profile, const velmora::SecretBox& secrets,
                              std::function<int()> focusedPane = {}, velmora::SettingsSheetServices services = {});

    // Shows the sheet modally on `firstPage`; wxID_OK or wxID_CANCEL. What OK committed
    // reaches the profile file at once.
    int DoModal(wxWindow* parent, int firstPage = velmora::kTabGeneral);
    // Every page into the profile and the profile onto disk; says what could not be kept.
    void StoreSettings(wxWindow* owner);
    // Tells the user, once in the program's life each, that stored passwords cannot be
    // read (they are kept as they are) and that new ones cannot be kept.
    void TellPasswordProblem(wxWindow* owner);
    // The sheet's dialog without showing it modally (the caller destroys it).
    CPDFSettingsSheetDialog* CreateDialog(wxWindow* parent, int firstPage = velmora::kTabGeneral);

    // The main window's Save Settings and Load Settings commands: a file dialog, the
    // project file, and the message that says how it went.
    void SaveProjectCommand(wxWindow* owner);
    void LoadProjectCommand(wxWindow* owner);
    // The same without the file dialog; a file of that name is replaced only where the
    // person confirmed it.
    void SaveProjectTo(wxWindow* owner, const wxString& path,
                       velmora::ExistingProject existing = velmora::ExistingProject::Replace);
    void LoadProjectFrom(wxWindow* owner, const wxString& path);

    // Where messages go (a message box by default; tests record them).
    void SetMessageReporter(velmora::MessageReporter reporter) { reporter_ = std::move(reporter); }
    const velmora::MessageReporter& GetMessageReporter() const { return reporter_; }
    const velmora::SettingsSheetServices& GetServices() const { return services_; }

private:
    velmora::SettingsSheetServices services_;
    velmora::MessageReporter reporter_;
    bool passwordProblemTold_ = false;
    bool storedPasswordProblemTold_ = false;
};

class CPDFSettingsSheetDialog : public wxPropertySheetDialog, public velmora::SettingsSheetHost {
public:
    CPDFSettingsSheetDialog(wxWindow* parent, CPDFSettingsPropertySheet& sheet, int firstPage);

    velmora::SettingsPropertyPage* GetPage(int tab) { return pages_[tab]; }
    int GetCurrentTab() const;
    // Shows a tab as the user's click does (leaving the current page's values first);
    // false when the current page refused to be left.
    bool SwitchToTab(int tab);
    // OK: true when every shown page accepted and the sheet closed. A named destination
    // folder is looked at beside the window first: then false at once, and the pages
    // are checked (and the sheet closes) when the look has answered.
    bool ConfirmSheet();
    // OK waits for the look at the destination folder.
    bool IsLookingAtFolder() const { return folderLook_.AnyWanted(); }
    void CancelSheet();

    // SettingsSheetHost
    void ActivatePage(wxWindow* page) override;
    void ReportMessage(wxWindow* owner, const wxString& message, const wxString& caption,
                       velmora::MessageIcon icon) override;
    int GetBuildModeFromControls() override;
    const velmora::SettingsSheetServices& Services() const override { return sheet_.GetServices(); }
    velmora::Profile& GetProfile() override { return sheet_.GetProfile(); }
    const velmora::FontManager& Fonts() override;

private:
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void ShowPage(int tab);
    void Close(int result);
    // The pages' checks and commits at OK, in tab order.
    bool ApplyPages();

    CPDFSettingsPropertySheet& sheet_;
    std::array<velmora::SettingsPropertyPage*, velmora::kSettingsTabCount> pages_{};
    std::array<bool, velmora::kSettingsTabCount> shown_{};
    CPDFSettingsGeneralPropertyPage* general_ = nullptr;
    std::optional<velmora::FontManager> fonts_;
    std::unique_ptr<velmora::FocusReturn> focusReturn_;
    velmora::WindowReadings folderLook_;
};
