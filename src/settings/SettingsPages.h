// The eleven settings pages together: the build settings of the program. Loads and
// saves every page through the profile in a fixed order, and saves and loads project
// files. The engine reads the committed values through the page accessors. Adding a
// page: docs/ARCHITECTURE.md, "Adding a settings page".
#pragma once
#include <functional>

#include "settings/DocumentInfoSettings.h"
#include "settings/FontEmbedSettings.h"
#include "settings/GuardedSecretBox.h"
#include "settings/GeneralSettings.h"
#include "settings/HeaderFooterSettings.h"
#include "settings/ImageLayoutSettings.h"
#include "settings/OptimizeSettings.h"
#include "settings/PageOptionsSettings.h"
#include "settings/ProjectFile.h"
#include "settings/SecuritySettings.h"
#include "settings/TiffOptionsSettings.h"
#include "settings/ViewerOptionsSettings.h"
#include "settings/WatermarkSettings.h"

namespace velmora {

enum SettingsTab {
    kTabGeneral,
    kTabPageOptions,
    kTabHeaderFooter,
    kTabDocumentInfo,
    kTabSecurity,
    kTabImageLayout,
    kTabTiffOptions,
    kTabViewerOptions,
    kTabWatermarks,
    kTabFontEmbedding,
    kTabOptimizing,
    kSettingsTabCount
};

class SettingsPage;
class SettingsPages;

// The one list of the pages: where each lives in the profile, when it is loaded and
// saved, and which page of SettingsPages it is. One row per tab, in tab order; a row
// missing or out of place does not compile.
struct SettingsPageInfo {
    SettingsTab tab;
    int dialogId;
    const char* caption;  // the tab caption
    const char* section;  // below the profile's root
    const char* prefix;   // the first part of every value name
    int loadPosition;     // pages are loaded and saved in this order, from 0
    SettingsPage& (*page)(SettingsPages& pages);
};
extern const SettingsPageInfo kSettingsPageInfos[kSettingsTabCount];
constexpr const char* kSettingsGroup = "Settings";

class SettingsPages {
public:
    // `focusedPane` answers the FocusedPaneCode (which destination folder applies).
    SettingsPages(Profile& profile, const SecretBox& secrets, std::function<int()> focusedPane = {});

    SettingsPages(const SettingsPages&) = delete;
    SettingsPages& operator=(const SettingsPages&) = delete;

    void LoadAllSettings();
    // Writes every page into the profile. A password that cannot be sealed is not
    // stored (PasswordProblem then says why); a stored one that could not be read at
    // the last load stays as it is until the user gives a new one.
    void SaveAllSettings();
    // SaveAllSettings, then the profile made durable at once; false (with *error) when
    // it could not be written.
    bool StoreAllSettings(wxString* error = nullptr);
    // Why stored passwords could not be kept at the last save or project load; empty
    // when they were.
    const wxString& PasswordProblem() const { return secrets_.Problem(); }
    // Why stored passwords could not be read at the last load (names the key file);
    // empty when they could.
    const wxString& StoredPasswordProblem() const { return security_.UnopenedSecretsProblem(); }

    // 1 on success, 0 on failure (`*error`, when given, says why; no password in it).
    int SaveSettingsToProjectFile(const wxString& path, wxString* error = nullptr,
                                  ExistingProject existing = ExistingProject::Replace);
    // Replaces the profile's whole "Settings" group from the file, or changes nothing
    // when the file cannot be read or is not a project file. Does not reload the pages.
    int LoadSettingsFromProjectFile(const wxString& path, wxString* error = nullptr);

    GeneralSettings* GetGeneralPage() { return &general_; }
    PageOptionsSettings* GetPageOptionsPage() { return &pageOptions_; }
    HeaderFooterSettings* GetHeaderFooterPage() { return &headerFooter_; }
    DocumentInfoSettings* GetDocumentInfoPage() { return &documentInfo_; }
    SecuritySettings* GetSecurityPage() { return &security_; }
    ImageLayoutSettings* GetImageLayoutPage() { return &imageLayout_; }
    TiffOptionsSettings* GetTIFFImagePage() { return &tiffOptions_; }
    ViewerOptionsSettings* GetViewerOptionsPage() { return &viewerOptions_; }
    WatermarkSettings* GetWatermarksPage() { return &watermarks_; }
    FontEmbedSettings* GetFontOptionsPage() { return &fontEmbedding_; }
    OptimizeSettings* GetOptimizeOptionsPage() { return &optimizing_; }
    const GeneralSettings* GetGeneralPage() const { return &general_; }
    const PageOptionsSettings* GetPageOptionsPage() const { return &pageOptions_; }
    const HeaderFooterSettings* GetHeaderFooterPage() const { return &headerFooter_; }
    const DocumentInfoSettings* GetDocumentInfoPage() const { return &documentInfo_; }
    const SecuritySettings* GetSecurityPage() const { return &security_; }
    const ImageLayoutSettings* GetImageLayoutPage() const { return &imageLayout_; }
    const TiffOptionsSettings* GetTIFFImagePage() const { return &tiffOptions_; }
    const ViewerOptionsSettings* GetViewerOptionsPage() const { return &viewerOptions_; }
    const WatermarkSettings* GetWatermarksPage() const { return &watermarks_; }
    const FontEmbedSettings* GetFontOptionsPage() const { return &fontEmbedding_; }
    const OptimizeSettings* GetOptimizeOptionsPage() const { return &optimizing_; }

    // The kind of every value the pages store, by section and name.
    StoredKinds StoredValueKinds() const;

    // The page of a tab.
    SettingsPage& Page(SettingsTab tab);
    const SettingsPage& Page(SettingsTab tab) const;

    Profile& GetProfile() { return profile_; }

private:
    Profile& profile_;
    GuardedSecretBox secrets_;
    GeneralSettings general_;
    PageOptionsSettings pageOptions_;
    HeaderFooterSettings headerFooter_;
    DocumentInfoSettings documentInfo_;
    SecuritySettings security_;
    ImageLayoutSettings imageLayout_;
    TiffOptionsSettings tiffOptions_;
    ViewerOptionsSettings viewerOptions_;
    WatermarkSettings watermarks_;
    FontEmbedSettings fontEmbedding_;
    OptimizeSettings optimizing_;
};

}  // namespace velmora
