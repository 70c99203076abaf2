/*
 * Checks saving and loading a project through SettingsPages. The profile's Settings group is
 * written to a hive file, and a hive or the older text format is read back, replacing that group.
 * Each test builds pages over a MemoryProfile with a FakeSecretBox and compares profiles through
 * Dump. It checks that refused files leave the profile as it was and that saves leave no temporary
 * file behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FakeSecretBox.h"
#include "SettingsValuesFixture.h"
#include "TextProjectFixture.h"
#include "WxStringPrinter.h"
#include "ProjectTestFiles.h"
#include "settings/ProjectFile.h"
#include "settings/SettingsPages.h"
#include "support/TempDir.h"

using namespace velmora;
using velmora::test::FakeSecretBox;
using velmora::test::Dump;
using velmora::test::Path;
using velmora::test::ReadAll;
using velmora::test::WriteAll;

// A project saved now (a hive) and one in the text format saved before both bring
// back every value of all eleven pages.
TEST(ProjectFile, SaveChangeEverythingAndLoadBack)
{
    // Both formats go through the same steps: a hive is written by SaveSettingsToProjectFile, and
    // the text format is written by the TextProject fixture from the same profile.
    for (const bool hive : {true, false}) {
        SCOPED_TRACE(hive ? "hive" : "text");
        velmora::test::TempDir dir;
        FakeSecretBox box;
        MemoryProfile profile;
        SettingsPages pages(profile, box);
        test::SaveEveryValue(pages);
        // A text history stored beside the page values travels with the project too.
        profile.WriteProfileString("Settings\\Watermarks", "Watermarks_WatermarkContentMRU0", "CONFIDENTIAL");
        // The profile as saved, with the watermark history included; the load must bring back
        // exactly this.
        const std::string saved = Dump(profile);

        const auto file = dir / "project.upr";
        if (hive)
            ASSERT_EQ(pages.SaveSettingsToProjectFile(Path(file)), 1);
        else
            WriteAll(file, test::TextProject(profile));
        const std::string bytes = ReadAll(file);
        EXPECT_EQ(bytes.substr(0, 4) == "regf", hive);
        // FakeSecretBox stores a password as 'sealed:k1:' followed by the reversed text. Finding
        // 'user pw' or 'owner pw' in the bytes would mean a password was written unsealed.
        EXPECT_EQ(bytes.find("user pw"), std::string::npos) << "passwords stay sealed";
        EXPECT_EQ(bytes.find("owner pw"), std::string::npos);

        // Change everything: defaults committed, and the profile overwritten.
        MemoryProfile empty;
        // Default pages over an empty profile overwrite `profile`, and a stray section is added.
        // The load then has values to replace and a section to remove, and `pages` reloads the
        // defaults too.
        SettingsPages defaults(empty, box);
        defaults.LoadAllSettings();
        for (int tab = 0; tab < kSettingsTabCount; ++tab)
            defaults.Page(static_cast<SettingsTab>(tab)).SaveSettings(profile);
        profile.WriteProfileString("Settings\\Extra", "Stray", "gone after load");
        pages.LoadAllSettings();
        ASSERT_NE(Dump(profile), saved);

        wxString error;
        ASSERT_EQ(pages.LoadSettingsFromProjectFile(Path(file), &error), 1) << error;
        // The stray section is gone, so the load replaced the whole Settings group rather than
        // merging into it.
        EXPECT_EQ(Dump(profile), saved);
        // Exactly the 11 page sections, and no other section below Settings.
        EXPECT_EQ(profile.Subsections("Settings").size(), 11u);
        pages.LoadAllSettings();
        MemoryProfile expectedProfile;
        SettingsPages expected(expectedProfile, box);
        test::SaveEveryValue(expected);
        // Comparing what each page writes shows that every value reached the pages after
        // LoadAllSettings. The EXPECT_NE keeps a page that writes nothing from passing unnoticed.
        for (int tab = 0; tab < kSettingsTabCount; ++tab) {
            // Each page, saved anew, writes what the page with every value set writes.
            MemoryProfile a, b;
            pages.Page(static_cast<SettingsTab>(tab)).SaveSettings(a);
            expected.Page(static_cast<SettingsTab>(tab)).SaveSettings(b);
            EXPECT_EQ(Dump(a), Dump(b)) << kSettingsPageInfos[tab].caption;
            EXPECT_NE(Dump(a), "") << kSettingsPageInfos[tab].caption;
        }
        // These values are ones a text format could mangle: ';' and '#' inside a text, '$HOME'
        // kept unexpanded, blanks at both ends, and a list of three fonts.
        EXPECT_EQ(pages.GetSecurityPage()->GetOwnerPassword(), "owner pw");
        EXPECT_EQ(pages.GetDocumentInfoPage()->GetSubject(), "Sub;ject # not a comment");
        EXPECT_EQ(pages.GetWatermarksPage()->GetTextWatermarkContent(), "DRAFT $HOME");
        EXPECT_EQ(pages.GetHeaderFooterPage()->GetPageTextFooterContent(), " lead and trail ");
        EXPECT_EQ(pages.GetFontOptionsPage()->GetSelectedFontList().size(), 3u);
    }
}

// A project brings the settings pages' sections only: other keys, subkeys of a page's
// key, values of the Settings key itself and values whose names a profile would read
// as a path or a line break stay out, in either format.
TEST(ProjectFile, OnlyThePagesSectionsWithPlainValueNamesAreLoaded)
{
    for (const bool hive : {true, false}) {
        SCOPED_TRACE(hive ? "hive" : "text");
        velmora::test::TempDir dir;
        FakeSecretBox box;
        MemoryProfile profile;
        SettingsPages pages(profile, box);
        test::SaveEveryValue(pages);
        const std::string pagesOnly = Dump(profile);
        // These are added after the page values were dumped: a stray section, a subkey below a
        // page key, and a value of the Settings key itself. None of them may come back.
        profile.WriteProfileString("Settings\\Extra", "Stray", "1");
        profile.WriteProfileString("Settings\\GeneralSettings\\Below", "GeneralSettings_BuildMode", "0");
        profile.WriteProfileString("Settings", "AtTheRoot", "1");
        // Names the text format cannot hold: the hive's own.
        if (hive) {
            profile.WriteProfileString("Settings\\..\\Main Frame", "ViewMode", "1");
            for (const char* name : {"..", ".", "a/b", "a\\b", "a\tb", "x\n[Main Frame]\nViewMode"})
                profile.WriteProfileString("Settings\\GeneralSettings", name, "1");
        }

        const auto file = dir / "project.upr";
        if (hive)
            ASSERT_EQ(pages.SaveSettingsToProjectFile(Path(file)), 1);
        else
            WriteAll(file, test::TextProject(profile));
        MemoryProfile live;
        SettingsPages loaded(live, box);
        wxString error;
        ASSERT_EQ(loaded.LoadSettingsFromProjectFile(Path(file), &error), 1) << error;
        // The loaded profile holds the page values and nothing else, under a single top-level
        // section.
        EXPECT_EQ(Dump(live), pagesOnly);
        EXPECT_EQ(live.Subsections("").size(), 1u);
    }
}

// Files in the text format saved before: damaged or foreign ones are refused.
TEST(ProjectFile, DamagedOrForeignFilesChangeNothingAndSaySo)
{
    velmora::test::TempDir dir;
    FakeSecretBox box;
    MemoryProfile source;
    SettingsPages sourcePages(source, box);
    test::SaveEveryValue(sourcePages);
    const std::string text = test::TextProject(source);

    // '[VelmoraProject]' is 16 characters, so the header's name is replaced whole and the rest of
    // the file stays intact.
    std::string withoutHeader = text;
    withoutHeader.replace(withoutHeader.find("[VelmoraProject]"), 16, "[Other]");
    // The cut drops every group from the security section on. The header may follow the groups, so
    // when the cut removed it, a header claiming 200 values goes in front and the cut alone must
    // cause the refusal.
    std::string truncated = text.substr(0, text.find("[Settings/PDFSecurity]"));
    if (truncated.find("[VelmoraProject]") == std::string::npos)
        truncated = "[VelmoraProject]\nFormat=1\nValues=200\n" + truncated;
    // Well-formed, but far larger than any project file of ours.
    auto header = [](size_t values) { return "[VelmoraProject]\nFormat=1\nValues=" + std::to_string(values) + "\n"; };
    // Each of these headers counts its values right, so 20000 values in one group, or 5000 groups
    // of one value, are refused for their size alone.
    std::string manyValues = "[Settings/Watermarks]\n", manyGroups;
    for (int i = 0; i < 20000; ++i) manyValues += "v" + std::to_string(i) + "=1\n";
    for (int i = 0; i < 5000; ++i) manyGroups += "[Settings/g" + std::to_string(i) + "]\nv=1\n";
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"binary", std::string("\x89PNG\r\n\x1a\n\xff\xfe\x00\x01", 12)},
        {"foreign config", "[General]\nName=Other program\n"},
        {"no header", withoutHeader},
        {"newer format", "[VelmoraProject]\nFormat=2\nValues=0\n"},
        {"truncated", truncated},
        {"stray top-level value", "Loose=1\n" + text},
        {"broken line", text + "\n[Settings/Watermarks]\nthis line has no equals sign\n"},
        {"20000 values", manyValues + header(20000)},
        {"5000 groups", manyGroups + header(5000)},
        {"groups nested 10 deep", "[Settings/a/b/c/d/e/f/g/h/i]\nv=1\n" + header(1)},
    };

    // The baseline holds the defaults, loaded and saved, so any change a refused file makes shows
    // in its dump.
    MemoryProfile live;
    SettingsPages pages(live, box);
    pages.LoadAllSettings();
    pages.SaveAllSettings();
    const std::string before = Dump(live);
    test::ExpectEachRefusedAndNothingChanged(pages, live, dir.path(), cases);
    wxString error;
    // A file that does not exist is refused with 0, and the error names the file.
    EXPECT_EQ(pages.LoadSettingsFromProjectFile(Path(dir / "missing.upr"), &error), 0);
    EXPECT_TRUE(error.Contains("missing.upr"));
    EXPECT_EQ(Dump(live), before);
}

TEST(ProjectFile, PlainPasswordsInAProjectAreSealedOnLoad)
{
    velmora::test::TempDir dir;
    FakeSecretBox box;
    MemoryProfile live;
    SettingsPages pages(live, box);
    const auto file = dir / "plain.upr";
    // Values=2 matches the two value lines, and the password is written in plain text.
    WriteAll(file,
             "[VelmoraProject]\nFormat=1\nValues=2\n[Settings/PDFSecurity]\n"
             "PDFSecurity_UserPassword=typed\nPDFSecurity_UserPasswordEnabled=1\n");
    ASSERT_EQ(pages.LoadSettingsFromProjectFile(Path(file)), 1);
    // In the profile the password is sealed at load, yet the page opens it back to 'typed'.
    EXPECT_TRUE(live.GetProfileString("Settings\\PDFSecurity", "PDFSecurity_UserPassword").StartsWith("sealed:"));
    pages.LoadAllSettings();
    EXPECT_EQ(pages.GetSecurityPage()->GetUserPassword(), "typed");
}

// A save the person did not confirm as a replace (the name was free when chosen) keeps a
// file that took the name since, byte for byte; a free name is saved as usual.
TEST(ProjectFile, SavingWithoutAConfirmedReplaceKeepsAFileThatTookTheName)
{
    velmora::test::TempDir dir;
    FakeSecretBox box;
    MemoryProfile live;
    SettingsPages pages(live, box);
    pages.LoadAllSettings();
    const auto taken = dir / "taken.upr";
    WriteAll(taken, "another program's file");
    wxString error;
    // With ExistingProject::Keep the existing file keeps its bytes, the save returns 0, and the
    // error names the file.
    EXPECT_EQ(pages.SaveSettingsToProjectFile(Path(taken), &error, ExistingProject::Keep), 0);
    EXPECT_TRUE(error.Contains("taken.upr"));
    EXPECT_EQ(ReadAll(taken), "another program's file");

    const auto free = dir / "free.upr";
    ASSERT_EQ(pages.SaveSettingsToProjectFile(Path(free), &error, ExistingProject::Keep), 1) << error;
    EXPECT_EQ(pages.LoadSettingsFromProjectFile(Path(free), &error), 1) << error;
    // Only taken.upr and free.upr remain, so neither save left a temporary file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no temporary left";
}

TEST(ProjectFile, SavingOverAnExistingFileReplacesItWhole)
{
    velmora::test::TempDir dir;
    FakeSecretBox box;
    MemoryProfile live;
    SettingsPages pages(live, box);
    pages.LoadAllSettings();
    const auto file = dir / "over.upr";
    WriteAll(file, std::string(100000, 'x'));
    ASSERT_EQ(pages.SaveSettingsToProjectFile(Path(file)), 1);
    // A new file shorter than the old 100000 bytes would keep the old tail if written in place;
    // finding no run of 11 'x' shows the old content is gone.
    EXPECT_EQ(ReadAll(file).find('x' + std::string(10, 'x')), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";

    wxString error;
    // A folder that does not exist makes the save return 0 with an error naming the file.
    EXPECT_EQ(pages.SaveSettingsToProjectFile(Path(dir / "no-such-folder" / "p.upr"), &error), 0);
    EXPECT_TRUE(error.Contains("p.upr"));

    // A name at the file system's limit is saved over too; one past it is refused.
    const auto longest = dir / (std::string(251, 'u') + ".upr");
    // 251 + 4 characters make a 255-byte name, which is saved over. 252 + 4 = 256 is refused, and
    // afterwards only over.upr and the long file remain.
    WriteAll(longest, "old");
    EXPECT_EQ(pages.SaveSettingsToProjectFile(Path(longest), &error), 1) << error;
    EXPECT_NE(ReadAll(longest), "old");
    EXPECT_EQ(pages.SaveSettingsToProjectFile(Path(dir / (std::string(252, 'u') + ".upr")), &error), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no temporary left";
}
