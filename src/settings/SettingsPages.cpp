/*
 * Ties the eleven pages to the table of rows and drives loading, saving and project files through
 * it. Each row gives a page's section, prefix and load position. Page looks up a tab's row by
 * index, and the load and save loops walk the pages in load order, not tab order. Project files go
 * through the profile: saving writes what the profile holds, and loading stages the file, seals
 * its passwords and then replaces the Settings group.
 */
#include "settings/SettingsPages.h"

#include <array>

#include "resources/ids.h"
#include "settings/ProjectFile.h"

namespace velmora {

namespace {
// Turns a member-function getter into a plain function pointer, so that each row of the constexpr
// table can name its page.
template <class Page, Page* (SettingsPages::*get)()>
SettingsPage& PageOf(SettingsPages& pages)
{
    return *(pages.*get)();
}
}  // namespace

// Load positions differ from tab order: TIFF Options, tab 6, loads at position 9, and PDF Viewer
// Options, tab 7, loads at 6.
constexpr SettingsPageInfo kSettingsPageInfos[kSettingsTabCount] = {
    {kTabGeneral, ids::settings::kGeneralPage, "General", "Settings\\GeneralSettings", "GeneralSettings", 0,
     &PageOf<GeneralSettings, &SettingsPages::GetGeneralPage>},
    {kTabPageOptions, ids::settings::kPageOptionsPage, "Page Options", "Settings\\PDFPageOptions", "PDFPageOptions", 1,
     &PageOf<PageOptionsSettings, &SettingsPages::GetPageOptionsPage>},
    {kTabHeaderFooter, ids::settings::kHeaderFooterPage, "Page Header & Footer", "Settings\\PDFPageHeader&Footer",
     "PDFPageHeader&Footer", 2, &PageOf<HeaderFooterSettings, &SettingsPages::GetHeaderFooterPage>},
    {kTabDocumentInfo, ids::settings::kDocumentInfoPage, "PDF Document Info", "Settings\\DocumentInfo", "DocumentInfo", 3,
     &PageOf<DocumentInfoSettings, &SettingsPages::GetDocumentInfoPage>},
    {kTabSecurity, ids::settings::kSecurityPage, "PDF Security", "Settings\\PDFSecurity", "PDFSecurity", 4,
     &PageOf<SecuritySettings, &SettingsPages::GetSecurityPage>},
    {kTabImageLayout, ids::settings::kImageLayoutPage, "PDF / Image Layout", "Settings\\ImageLayout", "ImageLayout", 5,
     &PageOf<ImageLayoutSettings, &SettingsPages::GetImageLayoutPage>},
    {kTabTiffOptions, ids::settings::kTiffOptionsPage, "TIFF Options", "Settings\\MultipageTiffImageOptions",
     "MultipageTiffImageOptions", 9, &PageOf<TiffOptionsSettings, &SettingsPages::GetTIFFImagePage>},
    {kTabViewerOptions, ids::settings::kViewerOptionsPage, "PDF Viewer Options", "Settings\\PDFViewerOptions",
     "PDFViewerOptions", 6, &PageOf<ViewerOptionsSettings, &SettingsPages::GetViewerOptionsPage>},
    {kTabWatermarks, ids::settings::kWatermarksPage, "Watermarks", "Settings\\Watermarks", "Watermarks", 10,
     &PageOf<WatermarkSettings, &SettingsPages::GetWatermarksPage>},
    {kTabFontEmbedding, ids::settings::kFontEmbeddingPage, "Font Embedding", "Settings\\PDFFontEmbedOptions",
     "PDFFontEmbedOptions", 8, &PageOf<FontEmbedSettings, &SettingsPages::GetFontOptionsPage>},
    {kTabOptimizing, ids::settings::kOptimizingPage, "PDF Optimizing", "Settings\\PDFOptimizeOptions",
     "PDFOptimizeOptions", 7, &PageOf<OptimizeSettings, &SettingsPages::GetOptimizeOptionsPage>},
};

namespace {

// A row left out leaves a zero row behind (tab 0, position 0, no page): caught here.
constexpr bool EveryTabOnceInItsPlace()
{
    // Each position may be claimed only once. With eleven rows and eleven positions, this makes
    // the positions a permutation.
    bool positionTaken[kSettingsTabCount] = {};
    for (int i = 0; i < kSettingsTabCount; ++i) {
        const SettingsPageInfo& row = kSettingsPageInfos[i];
        if (row.tab != i || row.page == nullptr || row.loadPosition < 0 || row.loadPosition >= kSettingsTabCount ||
            positionTaken[row.loadPosition])
            return false;
        positionTaken[row.loadPosition] = true;
    }
    return true;
}
static_assert(EveryTabOnceInItsPlace(), "one row per settings tab, in tab order, each with its own load position");

constexpr std::array<SettingsTab, kSettingsTabCount> MakeLoadOrder()
{
    // Inverts the positions: order[6] is kTabViewerOptions because that row has load position 6.
    std::array<SettingsTab, kSettingsTabCount> order{};
    for (const SettingsPageInfo& row : kSettingsPageInfos)
        order[static_cast<std::size_t>(row.loadPosition)] = row.tab;
    return order;
}
constexpr std::array<SettingsTab, kSettingsTabCount> kLoadOrder = MakeLoadOrder();

}  // namespace

// security_ takes the member secrets_, not the parameter. That member is declared before
// security_, so it is built first.
SettingsPages::SettingsPages(Profile& profile, const SecretBox& secrets, std::function<int()> focusedPane)
    : profile_(profile), secrets_(secrets), general_(std::move(focusedPane)), security_(secrets_)
{
}

// Indexing by tab works because the static_assert above proves that row i has tab i.
SettingsPage& SettingsPages::Page(SettingsTab tab) { return kSettingsPageInfos[tab].page(*this); }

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
    // Cleared first, so PasswordProblem reports only what this save could not seal.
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
    // Saves what the profile holds, so committed page values reach the file only after they have
    // been written to the profile.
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
    // Cleared whether or not the read succeeded, so a problem from an earlier save is not reported
    // after a load.
    secrets_.ForgetProblem();
    if (ok) {
        const SettingsPageInfo& security = kSettingsPageInfos[kTabSecurity];
        // Sealed in the staged copy before the replace, so a password stored in clear in the file
        // never reaches the live profile.
        SecuritySettings::SealPlainPasswords(staged, security.section, security.prefix, secrets_);
        ok = ReplaceGroup(profile_, staged, kSettingsGroup, &reason);
    }
    if (error)
        *error = reason;
    return ok ? 1 : 0;
}

}  // namespace velmora
