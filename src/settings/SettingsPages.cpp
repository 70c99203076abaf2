#include "settings/SettingsPages.h"

#include "resources/ids.h"
#include "settings/ProjectFile.h"

namespace velmora {

const SettingsPageInfo kSettingsPageInfos[11] = {
    {ids::settings::kGeneralPage, "General", "Settings\\GeneralSettings", "GeneralSettings"},
    {ids::settings::kPageOptionsPage, "Page Options", "Settings\\PDFPageOptions", "PDFPageOptions"},
    {ids::settings::kHeaderFooterPage, "Page Header & Footer", "Settings\\PDFPageHeader&Footer", "PDFPageHeader&Footer"},
    {ids::settings::kDocumentInfoPage, "PDF Document Info", "Settings\\DocumentInfo", "DocumentInfo"},
    {ids::settings::kSecurityPage, "PDF Security", "Settings\\PDFSecurity", "PDFSecurity"},
    {ids::settings::kImageLayoutPage, "PDF / Image Layout", "Settings\\ImageLayout", "ImageLayout"},
    {ids::settings::kTiffOptionsPage, "TIFF Options", "Settings\\MultipageTiffImageOptions", "MultipageTiffImageOptions"},
    {ids::settings::kViewerOptionsPage, "PDF Viewer Options", "Settings\\PDFViewerOptions", "PDFViewerOptions"},
    {ids::settings::kWatermarksPage, "Watermarks", "Settings\\Watermarks", "Watermarks"},
    {ids::settings::kFontEmbeddingPage, "Font Embedding", "Settings\\PDFFontEmbedOptions", "PDFFontEmbedOptions"},
    {ids::settings::kOptimizingPage, "PDF Optimizing", "Settings\\PDFOptimizeOptions", "PDFOptimizeOptions"},
};

namespace {
// Pages are loaded and saved in this order.
constexpr SettingsTab kLoadOrder[kSettingsTabCount] = {
    kTabGeneral,   kTabPageOptions,   kTabHeaderFooter, kTabDocumentInfo,  kTabSecurity, kTabImageLayout,
    kTabViewerOptions, kTabOptimizing, kTabFontEmbedding, kTabTiffOptions, kTabWatermarks,
};
}  // namespace

SettingsPages::SettingsPages(Profile& profile, const SecretBox& secrets, std::function<int()> focusedPane)
    : profile_(profile), secrets_(secrets), general_(std::move(focusedPane)), security_(secrets_)
{
}

SettingsPage& SettingsPages::Page(SettingsTab tab)
{
    SettingsPage* pages[kSettingsTabCount] = {
        &general_,  &pageOptions_, &headerFooter_, &documentInfo_, &security_,  &imageLayout_,
        &tiffOptions_, &viewerOptions_, &watermarks_, &fontEmbedding_, &optimizing_,
    };
    return *pages[tab];
}

const SettingsPage& SettingsPages::Page(SettingsTab tab) const
{
    return const_cast<SettingsPages*>(this)->Page(tab);
}

StoredKinds SettingsPages::StoredValueKinds() const
{
    StoredKinds kinds;
    for (int tab = 0; tab < kSettingsTabCount; ++tab)
        Page(static_cast<SettingsTab>(tab))
            .DescribeValues(kSettingsPageInfos[tab].section, kSettingsPageInfos[tab].prefix, &kinds);
    return kinds;
}

void SettingsPages::LoadAllSettings()
{
    for (SettingsTab tab : kLoadOrder)
        Page(tab).LoadSettings(profile_, kSettingsPageInfos[tab].section, kSettingsPageInfos[tab].prefix);
}

void SettingsPages::SaveAllSettings()
{
    secrets_.ForgetProblem();
    for (SettingsTab tab : kLoadOrder)
        Page(tab).SaveSettings(profile_);
}

bool SettingsPages::StoreAllSettings(wxString* error)
{
    SaveAllSettings();
    return profile_.Flush(error);
}

int SettingsPages::SaveSettingsToProjectFile(const wxString& path, wxString* error, ExistingProject existing)
{
    wxString reason;
    bool ok = SaveProjectFile(profile_, kSettingsGroup, StoredValueKinds(), path, &reason, existing);
    if (error)
        *error = reason;
    return ok ? 1 : 0;
}

int SettingsPages::LoadSettingsFromProjectFile(const wxString& path, wxString* error)
{
    MemoryProfile staged;
    wxString reason;
    bool ok = ReadProjectFile(path, kSettingsGroup, StoredValueKinds(), &staged, &reason);
    secrets_.ForgetProblem();
    if (ok) {
        const SettingsPageInfo& security = kSettingsPageInfos[kTabSecurity];
        SecuritySettings::SealPlainPasswords(staged, security.section, security.prefix, secrets_);
        ok = ReplaceGroup(profile_, staged, kSettingsGroup, &reason);
    }
    if (error)
        *error = reason;
    return ok ? 1 : 0;
}

}  // namespace velmora
