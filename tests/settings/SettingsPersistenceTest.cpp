/*
 * Round-trips the settings pages through profiles and checks how loading treats missing, damaged
 * and legacy values. Most tests build a SettingsPages over a MemoryProfile or FileProfile with a
 * secret box. They call LoadAllSettings before touching Edited() values, then commit them with
 * CommitDialogValues. Finally they save and reload into a fresh SettingsPages over the same
 * profile and compare Committed() values. Password tests seal with FakeSecretBox under a chosen
 * key, or with SodiumSecretBox whose key path holds a folder. They check that passwords are not
 * written in clear and that sealed values survive runs where the key cannot be read.
 */
#include <gtest/gtest.h>

#include "FakeSecretBox.h"
#include "SettingsValuesFixture.h"
#include "TextProjectFixture.h"
#include "platform/FileProfile.h"
#include "platform/SodiumSecretBox.h"
#include "settings/SettingsPages.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

using namespace velmora;
using velmora::test::FakeSecretBox;

namespace {

// Committed values of every page, compared as a whole.
void ExpectSameCommitted(SettingsPages& a, SettingsPages& b)
{
    // EXPECT_EQ rather than ASSERT_EQ, so every page is compared even after an earlier one
    // differs; a failure names the page getter that was compared.
    EXPECT_EQ(a.GetGeneralPage()->Committed(), b.GetGeneralPage()->Committed());
    EXPECT_EQ(a.GetPageOptionsPage()->Committed(), b.GetPageOptionsPage()->Committed());
    EXPECT_EQ(a.GetHeaderFooterPage()->Committed(), b.GetHeaderFooterPage()->Committed());
    EXPECT_EQ(a.GetDocumentInfoPage()->Committed(), b.GetDocumentInfoPage()->Committed());
    EXPECT_EQ(a.GetSecurityPage()->Committed(), b.GetSecurityPage()->Committed());
    EXPECT_EQ(a.GetImageLayoutPage()->Committed(), b.GetImageLayoutPage()->Committed());
    EXPECT_EQ(a.GetTIFFImagePage()->Committed(), b.GetTIFFImagePage()->Committed());
    EXPECT_EQ(a.GetViewerOptionsPage()->Committed(), b.GetViewerOptionsPage()->Committed());
    EXPECT_EQ(a.GetWatermarksPage()->Committed(), b.GetWatermarksPage()->Committed());
    EXPECT_EQ(a.GetFontOptionsPage()->Committed(), b.GetFontOptionsPage()->Committed());
    // These eleven pages match the eleven subsections that a first save is expected to create
    // under "Settings".
    EXPECT_EQ(a.GetOptimizeOptionsPage()->Committed(), b.GetOptimizeOptionsPage()->Committed());
}

}  // namespace

// Both SettingsPages share one profile, so `after` can only see what `before` wrote through
// SaveEveryValue. The second half guards against a round trip that passes only because both sides
// held defaults.
TEST(SettingsPersistence, EveryValueOfEveryPageSurvivesSaveAndRestart)
{
    FakeSecretBox box;
    MemoryProfile profile;
    SettingsPages before(profile, box);
    test::SaveEveryValue(before);

    SettingsPages after(profile, box);
    // The reload goes through LoadAllSettings, the same entry point a first start uses.
    after.LoadAllSettings();
    ExpectSameCommitted(before, after);

    // Every page really holds something other than its defaults.
    MemoryProfile empty;
    SettingsPages defaults(empty, box);
    defaults.LoadAllSettings();
    // For each tab, the reloaded page and the defaults page each save into their own empty
    // MemoryProfile. Their entries can then be compared key by key under that tab's section from
    // kSettingsPageInfos.
    for (int tab = 0; tab < kSettingsTabCount; ++tab) {
        MemoryProfile a, b;
        after.Page(static_cast<SettingsTab>(tab)).SaveSettings(a);
        defaults.Page(static_cast<SettingsTab>(tab)).SaveSettings(b);
        std::vector<wxString> differing;
        const wxString section = kSettingsPageInfos[tab].section;
        // Entries are walked from `a`, the page holding the set values; if none reads differently
        // from the defaults page, the tab's caption is reported.
        for (const wxString& entry : a.Entries(section))
            if (a.GetProfileString(section, entry) != b.GetProfileString(section, entry))
                differing.push_back(entry);
        EXPECT_FALSE(differing.empty()) << kSettingsPageInfos[tab].caption;
    }
    // The fixture's TIFF page-range text, once reloaded, is expected to parse to 6 pages, which
    // checks the parsed form and not only the stored string.
    EXPECT_EQ(after.GetTIFFImagePage()->GetParsedPageCount(), 6);
}

// An empty profile makes every value come from the defaults applied while reading; several are
// pinned here, including transition effect index 8, whose name is "Replace".
TEST(SettingsPersistence, FirstStartGivesReadTimeDefaultsAndCreatesEverySection)
{
    FakeSecretBox box;
    MemoryProfile profile;
    SettingsPages pages(profile, box);
    pages.LoadAllSettings();

    EXPECT_EQ(pages.GetGeneralPage()->GetSkipUnsupportedFile(), 1);
    EXPECT_EQ(pages.GetGeneralPage()->Committed().buildListPathOption, 1);
    EXPECT_EQ(pages.GetPageOptionsPage()->GetPageSizeStandardIndex(), 9);
    EXPECT_EQ(pages.GetPageOptionsPage()->GetPageSizeUnitsIndex(), kUnitInches);
    EXPECT_FLOAT_EQ(pages.GetPageOptionsPage()->GetPageSizeCustomWidth(), 2.0f);
    EXPECT_EQ(pages.GetViewerOptionsPage()->GetPDFPageFitOptions(), 1);
    EXPECT_EQ(pages.GetViewerOptionsPage()->GetPDFPageTransitionEffectIndex(), 8);
    EXPECT_STREQ(ViewerOptionsSettings::GetTransitionEffectNames()[8], "Replace");
    EXPECT_EQ(pages.GetImageLayoutPage()->GetImageFitIntoPDFPageDPISettingsCustom(), 72);
    EXPECT_EQ(pages.GetImageLayoutPage()->GetImageFitIntoPDFPageScalingFactors(), 100);
    EXPECT_EQ(pages.GetTIFFImagePage()->GetTIFFConvertRangeOptions(), 1);
    EXPECT_EQ(pages.GetTIFFImagePage()->GetTIFFConvertModeOptions(), 1);
    EXPECT_EQ(pages.GetFontOptionsPage()->GetEnableFontSubsettingStatus(), 1);
    EXPECT_EQ(pages.GetHeaderFooterPage()->GetPageFooterFitMode(), 1);
    EXPECT_EQ(pages.GetWatermarksPage()->GetWatermarkVerticalPosition(), 1);

    // Saving after a first load writes every page, creating one subsection per page under
    // "Settings", 11 in all. Floats are written with three decimals, so the default width 2.0 is
    // stored as "2.000".
    pages.SaveAllSettings();
    EXPECT_EQ(profile.Subsections("Settings").size(), 11u);
    EXPECT_EQ(profile.GetProfileString("Settings\\PDFPageOptions", "PDFPageOptions_PageSizeCustomWidth"), "2.000");
    // The footer colour's blue component gets an entry although no colour was ever set.
    EXPECT_TRUE(profile.HasEntry("Settings\\PDFPageHeader&Footer", "PDFPageHeader&Footer_TextPageFooterColor_B"));
}

// Each case writes one damaged or out-of-range text value into an otherwise empty profile. Loading
// must give committed values equal to an empty profile's on every page, so a bad entry neither
// comes through nor disturbs other values.
TEST(SettingsPersistence, DamagedValuesFallBackToDefaults)
{
    struct Case {
        const char* section;
        const char* entry;
        const char* stored;
    };
    // Cases cover list indexes past the end (13 for the transition effect, 17 for the standard
    // size), negatives, values just past a limit (501 seconds, 361 degrees, 256 for a colour
    // byte), text that is not a number ("nan", "x", "12,5" with a comma), a huge float (1e30) and
    // a count near int overflow (2000000000).
    const Case cases[] = {
        {"Settings\\PDFViewerOptions", "PDFViewerOptions_PDFPageTransitionEffect_ComboIndex", "13"},
        {"Settings\\PDFViewerOptions", "PDFViewerOptions_PDFPageTransitionDuration_ComboIndex", "-1"},
        {"Settings\\PDFViewerOptions", "PDFViewerOptions_PDFPageTransitionCustomDurationSeconds", "501"},
        {"Settings\\PDFPageOptions", "PDFPageOptions_PageSizeStandard_ComboIndex", "17"},
        {"Settings\\PDFPageOptions", "PDFPageOptions_PageSizeUnits_ComboIndex", "3"},
        {"Settings\\PDFPageOptions", "PDFPageOptions_PageSizeCustomWidth", "nan"},
        {"Settings\\PDFPageOptions", "PDFPageOptions_PageSizeCustomHeight", "1e30"},
        {"Settings\\PDFPageOptions", "PDFPageOptions_PageSizeMarginTop", "-4"},
        {"Settings\\PDFPageOptions", "PDFPageOptions_PageSizeMarginLeft", "12,5"},
        {"Settings\\PDFPageOptions", "PDFPageOptions_ImagesPerPageImages_ComboIndex", "12"},
        {"Settings\\ImageLayout", "ImageLayout_ImageFitIntoPDFPage_DPISettings_Custom", "50"},
        {"Settings\\ImageLayout", "ImageLayout_ImageFitIntoPDFPage_ScalingFactors", "0"},
        {"Settings\\PDFSecurity", "PDFSecurity_SecurityLevel", "9"},
        {"Settings\\MultipageTiffImageOptions", "MultipageTiffImageOptions_TIFFImageConvert_PageFrom_EndPage", "65536"},
        {"Settings\\PDFFontEmbedOptions", "PDFFontEmbedOptions_SelectedFontMruCount", "2000000000"},
        {"Settings\\GeneralSettings", "GeneralSettings_WhenDestinationPDFFileExistedOptions", "4"},
        {"Settings\\Watermarks", "Watermarks_TextWatermarkRotationDegree", "361"},
        {"Settings\\Watermarks", "Watermarks_TextWatermarkColor_R", "256"},
        {"Settings\\PDFPageHeader&Footer", "PDFPageHeader&Footer_TextPageHeaderSize", "20"},
        {"Settings\\PDFPageHeader&Footer", "PDFPageHeader&Footer_PageFooterType", "x"},
    };
    FakeSecretBox box;
    MemoryProfile empty;
    // The reference comes from loading an empty profile, the same path the damaged profiles take,
    // so defaults applied at read time are part of it.
    SettingsPages defaults(empty, box);
    defaults.LoadAllSettings();
    for (const Case& c : cases) {
        // A fresh profile per case keeps each damaged value alone.
        MemoryProfile profile;
        profile.WriteText(c.section, c.entry, c.stored);
        SettingsPages pages(profile, box);
        pages.LoadAllSettings();
        // Names the entry in any failure of the comparison below.
        SCOPED_TRACE(c.entry);
        ExpectSameCommitted(pages, defaults);
    }
}

// Width 8.5 and top margin 3 are committed, then the page reloads a profile that has no such
// entries. The width stays 8.5 in both Committed and Edited, but the margin drops to 0.
TEST(SettingsPersistence, MissingFloatsKeepWidthButZeroMargins)
{
    FakeSecretBox box;
    MemoryProfile profile;
    SettingsPages pages(profile, box);
    pages.LoadAllSettings();
    auto* page = pages.GetPageOptionsPage();
    page->Edited().customWidth = 8.5f;
    page->Edited().marginTop = 3.0f;
    page->CommitDialogValues();
    // Nothing was saved after LoadAllSettings, so the profile holds none of the values committed
    // just above.
    page->LoadSettings(profile, "Settings\\PDFPageOptions", "PDFPageOptions");
    EXPECT_FLOAT_EQ(page->GetPageSizeCustomWidth(), 8.5f);
    EXPECT_FLOAT_EQ(page->GetPageSizeMarginTop(), 0.0f);
    EXPECT_FLOAT_EQ(page->Edited().customWidth, 8.5f);
}

// An OptimizeSettings page that was never loaded writes nothing, leaving the one entry written
// beforehand. A load with an empty section name leaves the value at 0. Only a load with the real
// section picks up the stored 1.
TEST(SettingsPersistence, LoadWithoutSectionChangesNothingAndUnloadedPageWritesNothing)
{
    MemoryProfile profile;
    profile.WriteProfileInt("Settings\\PDFOptimizeOptions", "PDFOptimizeOptions_OptimizePDFForFastWebViewEnabled", 1);
    OptimizeSettings page;
    // Saving before any load must not overwrite the entry written above with the page's own value.
    page.SaveSettings(profile);
    EXPECT_EQ(profile.Entries("Settings\\PDFOptimizeOptions").size(), 1u);
    page.LoadSettings(profile, "", "PDFOptimizeOptions");
    EXPECT_EQ(page.GetOptimizePDFForFastWebViewEnabled(), 0);
    page.LoadSettings(profile, "Settings\\PDFOptimizeOptions", "PDFOptimizeOptions");
    EXPECT_EQ(page.GetOptimizePDFForFastWebViewEnabled(), 1);
}

// The profile starts with a plain legacy user password and an owner password sealed under another
// key. Loading takes the plain value as it is and gives an empty string for the one that cannot be
// opened.
TEST(SettingsPersistence, PasswordsAreStoredSealedAndLegacyPlainValuesAreRead)
{
    FakeSecretBox box;
    MemoryProfile profile;
    const wxString section = "Settings\\PDFSecurity";
    profile.WriteProfileString(section, "PDFSecurity_UserPassword", "legacy");
    // Sealed under the key "other", which `box` does not open.
    profile.WriteProfileString(section, "PDFSecurity_OwnerPassword", FakeSecretBox("other").Seal("foreign"));
    SecuritySettings page(box);
    page.LoadSettings(profile, section, "PDFSecurity");
    EXPECT_EQ(page.GetUserPassword(), "legacy");
    EXPECT_EQ(page.GetOwnerPassword(), "");  // sealed under another key

    page.Edited().ownerPassword = "s3cret";
    page.CommitDialogValues();
    // Saving seals every password entry, including the legacy user password read in plain; the
    // loop checks that no stored entry contains either clear password.
    page.SaveSettings(profile);
    for (const wxString& entry : profile.Entries(section)) {
        wxString stored = profile.GetProfileString(section, entry);
        EXPECT_EQ(stored.Find("legacy"), wxNOT_FOUND) << entry;
        EXPECT_EQ(stored.Find("s3cret"), wxNOT_FOUND) << entry;
    }
    // The user password, read in plain, is now stored with the "sealed:" prefix.
    EXPECT_TRUE(profile.GetProfileString(section, "PDFSecurity_UserPassword").StartsWith("sealed:"));

    // A new page with the same box opens both values, so the owner password typed after loading
    // replaced the one that could not be opened.
    SecuritySettings reread(box);
    reread.LoadSettings(profile, section, "PDFSecurity");
    EXPECT_EQ(reread.GetUserPassword(), "legacy");
    EXPECT_EQ(reread.GetOwnerPassword(), "s3cret");
}

// The count entry decides how many numbered slots are read. With count 3, slots 0 to 2 are read;
// slot 1 is missing and becomes an empty string, and slot 3 is ignored although present.
TEST(SettingsPersistence, SelectedFontsFollowTheStoredCount)
{
    MemoryProfile profile;
    const wxString section = "Settings\\PDFFontEmbedOptions";
    profile.WriteProfileString(section, "PDFFontEmbedOptions_SelectedFontMru0", "A");
    profile.WriteProfileString(section, "PDFFontEmbedOptions_SelectedFontMru2", "C");
    profile.WriteProfileString(section, "PDFFontEmbedOptions_SelectedFontMru3", "stale");
    profile.WriteProfileInt(section, "PDFFontEmbedOptions_SelectedFontMruCount", 3);
    FontEmbedSettings page;
    page.LoadSettings(profile, section, "PDFFontEmbedOptions");
    EXPECT_EQ(page.GetSelectedFontList(), (std::vector<wxString>{"A", "", "C"}));

    // Both calls work on Edited(). From {A, "", C}, adding C, D, D appends D once, since C is
    // already there and duplicates are not added twice. Removing "" and A then leaves {C, D}.
    page.AddSelectedFonts({"C", "D", "D"});
    page.RemoveSelectedFonts({"", "A"});
    EXPECT_EQ(page.Edited().selectedFonts, (std::vector<wxString>{"C", "D"}));
    // Committed values keep the three loaded fonts until CommitDialogValues.
    EXPECT_EQ(page.GetSelectedFontList().size(), 3u);  // not committed yet
}

// The page is given a callback returning the current pane, and its path getters answer for
// whatever pane the callback reports at call time, so changing `pane` switches which stored path
// pair is read.
TEST(SettingsPersistence, GeneralPageKeepsOnePathPairPerPane)
{
    int pane = 1538;
    GeneralSettings page([&] { return pane; });
    MemoryProfile profile;
    page.LoadSettings(profile, "Settings\\GeneralSettings", "GeneralSettings");

    // Opened from the build list with an empty build-list folder: the current folder
    // is shown and kept, even when the sheet is cancelled.
    page.PrepareDialogPath("/home/u/Pictures");
    // With the pane's stored path empty, PrepareDialogPath puts option 1 and the given folder into
    // Edited.
    EXPECT_EQ(page.Edited().pathOption, 1);
    EXPECT_EQ(page.Edited().path, "/home/u/Pictures");
    // RestoreDialogValues, the cancel path, still leaves the prepared folder and option in the
    // committed values.
    page.RestoreDialogValues();
    EXPECT_EQ(page.GetDestinationPDFFilePathString(), "/home/u/Pictures");
    EXPECT_EQ(page.GetDestinationPDFFilePathOptions(), 1);

    page.Edited().path = "/tmp";
    page.CommitDialogValues();
    // Under pane 1536 the other pair is read, still empty from the empty profile; back under 1538
    // the committed "/tmp" shows.
    pane = 1536;
    EXPECT_EQ(page.GetDestinationPDFFilePathOptions(), 0);
    EXPECT_EQ(page.GetDestinationPDFFilePathString(), "");
    pane = 1538;
    EXPECT_EQ(page.GetDestinationPDFFilePathString(), "/tmp");

    // An Explorer request's override changes the getters, not the dialog values.
    page.SetBuildMode(1);
    page.SetDestinationPDFFileNameString("req");
    // The getters return the override while Edited keeps its loaded 0 and empty name.
    EXPECT_EQ(page.GetBuildMode(), 1);
    EXPECT_EQ(page.Edited().buildMode, 0);
    EXPECT_EQ(page.Edited().name, "");
}

// A colour of 0xFF000000 marks automatic. Once committed, the footer red getter already gives 0
// and the watermark's stored blue is "0". Reloading gives a plain 0 colour on both pages, so the
// automatic marker is not kept.
TEST(SettingsPersistence, AutomaticTextColourIsSavedAsBlack)
{
    constexpr ColourValue kAutomatic = 0xFF000000u;
    FakeSecretBox box;
    MemoryProfile profile;
    SettingsPages pages(profile, box);
    pages.LoadAllSettings();
    pages.GetHeaderFooterPage()->Edited().footer.colour = kAutomatic;
    pages.GetWatermarksPage()->Edited().textColour = kAutomatic;
    pages.GetHeaderFooterPage()->CommitDialogValues();
    pages.GetWatermarksPage()->CommitDialogValues();
    EXPECT_EQ(pages.GetHeaderFooterPage()->GetTextPageFooterColorR(), 0);
    pages.SaveAllSettings();
    EXPECT_EQ(profile.GetProfileString("Settings\\Watermarks", "Watermarks_TextWatermarkColor_B"), "0");

    SettingsPages after(profile, box);
    after.LoadAllSettings();
    EXPECT_EQ(after.GetHeaderFooterPage()->Committed().footer.colour, 0u);
    EXPECT_EQ(after.GetWatermarksPage()->Committed().textColour, 0u);
}

// With a folder at the key path nothing can be sealed, yet StoreAllSettings still succeeds. The
// build mode and security level reach the file, the user password entry is empty, and
// PasswordProblem names the key path.
TEST(SettingsPersistence, AnUnusableKeyStoresNoPasswordButEverythingElse)
{
    // A folder where the key file should be: nothing can be sealed.
    test::TempDir dir;
    const auto keyPath = dir / "key";
    std::filesystem::create_directory(keyPath);
    SodiumSecretBox box(wxString::FromUTF8(keyPath.string()));
    FileProfile profile(wxString::FromUTF8((dir / "profile.conf").string()));
    SettingsPages pages(profile, box);
    pages.LoadAllSettings();
    SecurityValues& security = pages.GetSecurityPage()->Edited();
    security.level = 4;
    security.userPasswordEnabled = 1;
    security.userPassword = security.userPasswordConfirm = "open sesame";
    pages.GetSecurityPage()->CommitDialogValues();
    pages.GetGeneralPage()->SetBuildMode(1);

    wxString error;
    // StoreAllSettings returns true despite the sealing failure, which is reported separately
    // through PasswordProblem.
    ASSERT_TRUE(pages.StoreAllSettings(&error)) << error;
    EXPECT_TRUE(pages.PasswordProblem().Contains(keyPath.string())) << pages.PasswordProblem();
    // A second FileProfile on the same file reads what StoreAllSettings put on disk.
    FileProfile reread(wxString::FromUTF8((dir / "profile.conf").string()));
    EXPECT_EQ(reread.GetProfileInt("Settings\\GeneralSettings", "GeneralSettings_BuildMode", 0), 1);
    EXPECT_EQ(reread.GetProfileInt("Settings\\PDFSecurity", "PDFSecurity_SecurityLevel", 0), 4);
    EXPECT_EQ(reread.GetProfileString("Settings\\PDFSecurity", "PDFSecurity_UserPassword"), "");

    // A project's plain password is not kept in clear either.
    MemoryProfile project;
    project.WriteProfileString("Settings\\PDFSecurity", "PDFSecurity_UserPassword", "plain");
    const wxString projectPath = wxString::FromUTF8((dir / "p.upr").string());
    // The project text comes from the TextProject fixture over a profile holding a plain password;
    // binary mode writes the bytes exactly as produced.
    std::ofstream(std::string(projectPath.utf8_str()), std::ios::binary) << test::TextProject(project);
    // The plain password brought in by the project cannot be sealed either, so PasswordProblem is
    // non-empty and the profile's password entry stays empty.
    ASSERT_EQ(pages.LoadSettingsFromProjectFile(projectPath, &error), 1) << error;
    EXPECT_FALSE(pages.PasswordProblem().empty());
    EXPECT_EQ(profile.GetProfileString("Settings\\PDFSecurity", "PDFSecurity_UserPassword"), "");
}

// Four passwords are saved sealed, then the key is made unreadable for two runs. Each run must
// write the four sealed entries back unchanged, even when a new owner password is typed. With the
// key restored, both original passwords open again.
TEST(SettingsPersistence, PasswordsThatCannotBeReadAreKeptUntilTheKeyIsBack)
{
    test::TempDir dir;
    const auto keyPath = dir / "app.key";
    const wxString keyFile = wxString::FromUTF8(keyPath.string());
    const wxString profileFile = wxString::FromUTF8((dir / "profile.conf").string());
    const wxString section = "Settings\\PDFSecurity";
    const char* const kSecrets[] = {"PDFSecurity_UserPassword", "PDFSecurity_UserPasswordConfirm",
                                    "PDFSecurity_OwnerPassword", "PDFSecurity_OwnerPasswordConfirm"};
    // Stored text of each secret entry as sealed with the working key, in kSecrets order.
    std::vector<wxString> sealed;
    {
        SodiumSecretBox box(keyFile);
        FileProfile profile(profileFile);
        SettingsPages pages(profile, box);
        pages.LoadAllSettings();
        SecurityValues& v = pages.GetSecurityPage()->Edited();
        v.level = 4;
        v.userPasswordEnabled = v.ownerPasswordEnabled = 1;
        v.userPassword = v.userPasswordConfirm = "user secret";
        v.ownerPassword = v.ownerPasswordConfirm = "owner secret";
        pages.GetSecurityPage()->CommitDialogValues();
        ASSERT_TRUE(pages.StoreAllSettings());
        for (const char* entry : kSecrets)
            sealed.push_back(profile.GetProfileString(section, entry));
    }

    // The key cannot be read (a folder stands in for a file without read permission,
    // which root would read all the same): the program starts and closes, and in
    // another run the user types a new owner password, which cannot be sealed.
    std::filesystem::rename(keyPath, dir / "aside.key");
    std::filesystem::create_directory(keyPath);
    // The first run only loads and saves; the second also commits a new owner password that cannot
    // be sealed.
    for (bool typesNewOwnerPassword : {false, true}) {
        SodiumSecretBox box(keyFile);
        FileProfile profile(profileFile);
        SettingsPages pages(profile, box);
        pages.LoadAllSettings();
        // The sealed user password cannot be opened, so it reads as empty, and
        // StoredPasswordProblem names the key file.
        EXPECT_EQ(pages.GetSecurityPage()->GetUserPassword(), "");
        EXPECT_TRUE(pages.StoredPasswordProblem().Contains(keyFile)) << pages.StoredPasswordProblem();
        if (typesNewOwnerPassword) {
            SecurityValues& v = pages.GetSecurityPage()->Edited();
            v.ownerPassword = v.ownerPasswordConfirm = "new owner secret";
            pages.GetSecurityPage()->CommitDialogValues();
        }
        // Here saving and flushing to disk are separate calls; the flush's error text is shown if
        // it fails.
        pages.SaveAllSettings();
        wxString error;
        ASSERT_TRUE(profile.Flush(&error)) << error;
        // PasswordProblem is set only in the run where a new password had to be sealed; loading
        // and saving values that cannot be opened does not set it.
        EXPECT_EQ(pages.PasswordProblem().empty(), !typesNewOwnerPassword);
        FileProfile reread(profileFile);
        // Both runs must leave the sealed texts exactly as first stored, so values that cannot be
        // opened are not replaced by empty ones or by the new password.
        for (size_t i = 0; i < sealed.size(); ++i)
            EXPECT_EQ(reread.GetProfileString(section, kSecrets[i]), sealed[i]) << kSecrets[i];
    }

    // The folder is removed and the saved key file moved back to its path.
    std::filesystem::remove(keyPath);
    std::filesystem::rename(dir / "aside.key", keyPath);
    SodiumSecretBox box(keyFile);
    FileProfile profile(profileFile);
    SettingsPages pages(profile, box);
    pages.LoadAllSettings();
    // With the original key nothing is reported and both passwords open to their first values.
    EXPECT_TRUE(pages.StoredPasswordProblem().empty());
    EXPECT_EQ(pages.GetSecurityPage()->GetUserPassword(), "user secret");
    EXPECT_EQ(pages.GetSecurityPage()->GetOwnerPassword(), "owner secret");
}
