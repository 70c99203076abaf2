/*
 * Drives the settings property sheet through SheetFixture: every tab opens, OK commits edits into
 * the sheet's page objects, and a page that refuses at OK takes the sheet to itself with a message
 * whose text and caption are checked. Security, page-size, unit-conversion, TIFF page-list and
 * font-embedding rules are checked the same way. StoredSheet then runs the sheet modally over a
 * real profile file and the real secret box, to show that OK reaches the file at once. It also
 * shows that a key which cannot be made or read is reported once, without a clear or lost
 * password. The last tests cover a failed project save and the titles of the file choosers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include "../FakeSecretBox.h"
#include "../WxStringPrinter.h"
#include "controls/ui/CFontListBox.h"
#include "controls/ui/CQXFileDialog.h"
#include "settings/ui/CPDFSettingsPropertySheet.h"
#include "settings/ui/CPDFSettingsFontOptionsPropertyPage.h"
#include "settings/ui/PasswordField.h"
#include "platform/FileProfile.h"
#include "platform/SodiumSecretBox.h"
#include "SheetFixture.h"
#include "resources/ids.h"

using namespace velmora;
using velmora::test::SheetFixture;
using namespace ids::settings;


TEST_F(SheetFixture, EveryPageOpensAndAnEditIsCommittedByOk)
{
    Open();
    // When this environment variable names a folder, each page is also captured with the import
    // command into pageN.png; without it only the switching is checked.
    const char* shots = std::getenv("VELMORA_SHEET_SHOTS");
    for (int tab = 0; tab < kSettingsTabCount; ++tab) {
        ASSERT_TRUE(dialog_->SwitchToTab(tab)) << tab;
        EXPECT_EQ(dialog_->GetCurrentTab(), tab);
        // Yielding lets each page lay out and paint before the next switch; a capture waits 200 ms
        // more.
        wxYield();
        if (shots) {
            wxMilliSleep(200);
            wxYield();
            std::string command = "import -window root " + std::string(shots) + "/page" + std::to_string(tab) + ".png";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
    }
    ASSERT_TRUE(dialog_->SwitchToTab(kTabDocumentInfo));
    Control<wxTextCtrl>(kTabDocumentInfo, docinfo::kTitle)->SetValue("Quarterly report");
    // The creator field is filled in by the page and cannot be edited.
    EXPECT_EQ(Control<wxTextCtrl>(kTabDocumentInfo, docinfo::kCreator)->GetValue(), "Velmora PDF Manager Standard 4.0");
    EXPECT_FALSE(Control<wxTextCtrl>(kTabDocumentInfo, docinfo::kCreator)->IsEnabled());
    ASSERT_TRUE(dialog_->SwitchToTab(kTabOptimizing));
    Click(kTabOptimizing, optimizing::kFastWebView);
    EXPECT_TRUE(dialog_->ConfirmSheet());
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(sheet_->GetDocumentInfoPage()->GetTitle(), "Quarterly report");
    // The click on the fast-web-view box is committed as 1.
    EXPECT_EQ(sheet_->GetOptimizeOptionsPage()->GetOptimizePDFForFastWebViewEnabled(), 1);
    // The dialog writes nothing itself: the sheet stores what its OK committed.
    EXPECT_FALSE(profile_.HasEntry("Settings\\DocumentInfo", "DocumentInfo_Title"));
}

TEST_F(SheetFixture, RefusingPageTakesTheSheetToItselfAndEarlierPagesStayCommitted)
{
    Open();
    // This edit on the General page must survive the refusal on a later page.
    Click(kTabGeneral, general::kHideMinimized);  // hide when minimized
    ASSERT_TRUE(dialog_->SwitchToTab(kTabSecurity));
    // Security level index 2 enables the user-password check box.
    Select(kTabSecurity, security::kLevel, 2);
    EXPECT_TRUE(Control<wxCheckBox>(kTabSecurity, security::kUserOn)->IsEnabled());
    Click(kTabSecurity, security::kUserOn);
    EXPECT_TRUE(Control<wxCheckBox>(kTabSecurity, security::kOwnerOn)->GetValue()) << "a user password implies an owner password";
    EXPECT_TRUE(Control<wxCheckBox>(kTabSecurity, security::kNoAssemble)->IsEnabled());
    Control<PasswordField>(kTabSecurity, security::kUser)->SetValue("one");
    Control<PasswordField>(kTabSecurity, security::kUserConfirm)->SetValue("two");
    // Leaving Security with mismatched passwords succeeds; the match is checked only at OK.
    ASSERT_TRUE(dialog_->SwitchToTab(kTabGeneral));

    EXPECT_FALSE(dialog_->ConfirmSheet());
    EXPECT_EQ(dialog_->GetCurrentTab(), kTabSecurity);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "User password do not match, please enter again.");
    EXPECT_EQ(messages_[0].caption, "PDF Security");
    // The General page committed its edit before Security refused, while the security level stays
    // 0 because that page did not commit.
    EXPECT_EQ(sheet_->GetGeneralPage()->GetHideMainWindowWhenMinimized(), 1);
    EXPECT_EQ(sheet_->GetSecurityPage()->GetSecurityLevel(), 0);

    // Cancel does not undo the General commit, and the security page's edited level is back at 0.
    dialog_->CancelSheet();
    EXPECT_EQ(sheet_->GetGeneralPage()->GetHideMainWindowWhenMinimized(), 1);
    EXPECT_EQ(sheet_->GetSecurityPage()->Edited().level, 0);
}

TEST_F(SheetFixture, APasswordWithCharactersNoReaderCanTypeIsRefusedAtOk)
{
    Open();
    ASSERT_TRUE(dialog_->SwitchToTab(kTabSecurity));
    // Level index 4 accepts passwords only in characters that a PDF password can hold.
    Select(kTabSecurity, security::kLevel, 4);
    Click(kTabSecurity, security::kUserOn);
    for (int id : {security::kUser, security::kUserConfirm})
        Control<PasswordField>(kTabSecurity, id)->SetValue(wxString::FromUTF8("пароль"));
    for (int id : {security::kOwner, security::kOwnerConfirm})
        Control<PasswordField>(kTabSecurity, id)->SetValue("owner");
    ASSERT_TRUE(dialog_->SwitchToTab(kTabGeneral));

    EXPECT_FALSE(dialog_->ConfirmSheet());
    EXPECT_EQ(dialog_->GetCurrentTab(), kTabSecurity);
    ASSERT_EQ(messages_.size(), 1u);
    // The message lists each refused character, separated by spaces; the sheet stays on Security,
    // and the level is not committed.
    EXPECT_EQ(messages_[0].text, wxString::FromUTF8("User password contains characters that a PDF password cannot "
                                                    "hold: п а р о л ь\nPlease enter the password again without them."));
    EXPECT_EQ(messages_[0].caption, "PDF Security");
    EXPECT_EQ(sheet_->GetSecurityPage()->GetSecurityLevel(), 0);

    // The same password in letters of the encoding is taken.
    for (int id : {security::kUser, security::kUserConfirm})
        Control<PasswordField>(kTabSecurity, id)->SetValue(wxString::FromUTF8("Grüße"));
    EXPECT_TRUE(dialog_->ConfirmSheet());
    EXPECT_EQ(sheet_->GetSecurityPage()->GetUserPassword(), wxString::FromUTF8("Grüße"));
}

// A first start shows Letter, 8.5 by 11 inches, in the preview.
TEST_F(SheetFixture, UnreadableNumberKeepsThePageAndUnitChangeConverts)
{
    Open(kTabPageOptions);
    EXPECT_EQ(Control<wxStaticText>(kTabPageOptions, pageoptions::kPreview)->GetLabel(), "Letter: 8.500 x 11.000");
    Click(kTabPageOptions, pageoptions::kCustom);  // Custom
    Select(kTabPageOptions, pageoptions::kUnitList, kUnitMillimeters);
    Control<wxTextCtrl>(kTabPageOptions, pageoptions::kWidth)->ChangeValue("210");
    Select(kTabPageOptions, pageoptions::kUnitList, kUnitInches);
    // 210 mm divided by 25.4 is 8.2677 inches, shown with three decimals as 8.268.
    EXPECT_EQ(Control<wxTextCtrl>(kTabPageOptions, pageoptions::kWidth)->GetValue(), "8.268");

    // A text that is not a number is refused on leaving the page, and the sheet stays on Page
    // Options.
    Control<wxTextCtrl>(kTabPageOptions, pageoptions::kMarginTop)->ChangeValue("ten");
    EXPECT_FALSE(dialog_->SwitchToTab(kTabGeneral));
    EXPECT_EQ(dialog_->GetCurrentTab(), kTabPageOptions);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Please enter a number.");

    // A number out of range is refused at OK with the range in the message.
    Control<wxTextCtrl>(kTabPageOptions, pageoptions::kMarginTop)->ChangeValue("6000");
    EXPECT_FALSE(dialog_->ConfirmSheet());
    EXPECT_EQ(messages_.back().text, "Please enter a number between 0 and 5080.");

    Control<wxTextCtrl>(kTabPageOptions, pageoptions::kMarginTop)->ChangeValue("0");
    // The unit is inches now, and 0.05 is below the smallest page size named in the message.
    Control<wxTextCtrl>(kTabPageOptions, pageoptions::kWidth)->ChangeValue("0.05");
    EXPECT_FALSE(dialog_->ConfirmSheet());
    EXPECT_EQ(messages_.back().text, "Page size must between 0.079 inches and 200 inches");
    EXPECT_EQ(messages_.back().caption, "PDF Page Options");
}

TEST_F(SheetFixture, TiffPageFollowsTheUnconfirmedBuildModeAndChecksItsList)
{
    Open();
    // All to One is clicked but not confirmed; typing a name selects the set-name option and
    // disables same-name.
    Click(kTabGeneral, general::kAllToOne);  // All to One, not confirmed
    Control<wxTextCtrl>(kTabGeneral, general::kNameEdit)->ChangeValue("all");
    EXPECT_TRUE(Control<wxRadioButton>(kTabGeneral, general::kSetName)->GetValue());
    EXPECT_FALSE(Control<wxRadioButton>(kTabGeneral, general::kSameName)->IsEnabled());
    ASSERT_TRUE(dialog_->SwitchToTab(kTabTiffOptions));
    // The TIFF page follows the unconfirmed choice on General: one PDF per page is disabled, and
    // all pages in one PDF is selected.
    EXPECT_FALSE(Control<wxRadioButton>(kTabTiffOptions, tiff::kOnePagePerPdf)->IsEnabled());
    EXPECT_TRUE(Control<wxRadioButton>(kTabTiffOptions, tiff::kAllPagesInOnePdf)->GetValue());

    Click(kTabTiffOptions, tiff::kPageList);
    // "0, -" is refused at OK; "2, 4-" is accepted and parsed into two parts, and the build mode
    // from General is committed as 1.
    Control<wxTextCtrl>(kTabTiffOptions, tiff::kListEdit)->ChangeValue("0, -");
    EXPECT_FALSE(dialog_->ConfirmSheet());
    EXPECT_EQ(messages_.back().text, "Tiff page numbers you want to convert is invalid, please enter again.");
    Control<wxTextCtrl>(kTabTiffOptions, tiff::kListEdit)->ChangeValue("2, 4-");
    EXPECT_TRUE(dialog_->ConfirmSheet());
    EXPECT_EQ(sheet_->GetTIFFImagePage()->GetParsedPageCount(), 2);
    EXPECT_EQ(sheet_->GetGeneralPage()->GetBuildMode(), 1);
}

TEST_F(SheetFixture, BuildListOpeningShowsTheCurrentFolderAndFontsAreAdded)
{
    // Opening from the build-list pane fills the path with the fixture folder and disables the
    // same-path option.
    pane_ = ids::pane::kBuildList;
    Open();
    EXPECT_EQ(Control<wxTextCtrl>(kTabGeneral, general::kPathEdit)->GetValue(), wxString::FromUTF8(folder_.path().string()));
    EXPECT_FALSE(Control<wxRadioButton>(kTabGeneral, general::kSamePath)->IsEnabled());

    ASSERT_TRUE(dialog_->SwitchToTab(kTabFontEmbedding));
    auto* available = Control<CFontListBox>(kTabFontEmbedding, fonts::kAvailable);
    EXPECT_FALSE(available->IsEnabled()) << "embedding is off";
    Click(kTabFontEmbedding, fonts::kEmbed);
    EXPECT_TRUE(available->IsEnabled());
    EXPECT_EQ(available->GetFlags(), 0x9603u) << "recently-used mode kept, preview of names under the mouse";
    // Indexes 2 and 0 are selected before AddSelectedFonts copies both into the selected list; the
    // first name in that list and the committed order are checked below.
    available->Select(2);
    available->Select(0);
    static_cast<CPDFSettingsFontOptionsPropertyPage*>(dialog_->GetPage(kTabFontEmbedding))->AddSelectedFonts();
    auto* selected = Control<CFontListBox>(kTabFontEmbedding, fonts::kSelected);
    ASSERT_EQ(selected->GetCount(), 2u);
    EXPECT_EQ(selected->GetString(0), "DejaVu Sans");
    EXPECT_TRUE(Confirm());
    EXPECT_EQ(sheet_->GetFontOptionsPage()->GetSelectedFontList(),
              (std::vector<wxString>{"DejaVu Sans", "Liberation Mono"}));
}

namespace {

// The sheet as the main window shows it, over the profile file and the real secret box.
struct StoredSheet {
    // The sheet is built over a key file and a profile file in the given folder. Every reported
    // message text is collected, and the settings are loaded from the file.
    explicit StoredSheet(const velmora::test::TempDir& dir)
        : box(wxString::FromUTF8((dir / "key").string())),
          profilePath(wxString::FromUTF8((dir / "profile.conf").string())),
          profile(profilePath),
          sheet(profile, box)
    {
        sheet.SetMessageReporter([this](wxWindow*, const wxString& text, const wxString&, MessageIcon) {
            messages.push_back(text);
        });
        sheet.LoadAllSettings();
    }
    // Opens the sheet on the document information page, types a title and presses OK.
    int EditTitle(const wxString& title)
    {
        // DoModal blocks in the dialog's modal loop, so the typing and OK are queued with
        // CallAfter and run inside that loop. The lambda finds the open sheet dialog among the
        // top-level windows and confirms even if no title field is found.
        wxTheApp->CallAfter([title] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<CPDFSettingsSheetDialog*>(window)) {
                    auto* edit = dynamic_cast<wxTextCtrl*>(dialog->GetPage(kTabDocumentInfo)->FindWindow(docinfo::kTitle));
                    if (edit)
                        edit->SetValue(title);
                    dialog->ConfirmSheet();
                }
        });
        // The return value is DoModal's result, wxID_OK once the queued OK ran.
        return sheet.DoModal(nullptr, kTabDocumentInfo);
    }
    // Opens the sheet on the security page and presses Cancel.
    int LookAndCancel()
    {
        // The queued Cancel runs inside the modal loop, the same way as in EditTitle.
        wxTheApp->CallAfter([] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<CPDFSettingsSheetDialog*>(window))
                    dialog->CancelSheet();
        });
        return sheet.DoModal(nullptr, kTabSecurity);
    }
    // Members are built in declaration order, which suits the initializers: profile uses
    // profilePath, and sheet uses profile and box.
    SodiumSecretBox box;
    wxString profilePath;
    FileProfile profile;
    CPDFSettingsPropertySheet sheet;
    std::vector<wxString> messages;
};

}  // namespace

TEST(SettingsSheetStore, OkReachesTheProfileFileAtOnce)
{
    velmora::test::TempDir dir;
    StoredSheet stored(dir);
    // A second FileProfile opens the same file without any Flush here, so the title must already
    // be in the file after OK.
    ASSERT_EQ(stored.EditTitle("Quarterly report"), wxID_OK);
    // Another program (or this one after a crash) reads it from the file now.
    FileProfile reader(stored.profilePath);
    EXPECT_EQ(reader.GetProfileString("Settings\\DocumentInfo", "DocumentInfo_Title"), "Quarterly report");
    EXPECT_TRUE(stored.messages.empty());
}

TEST(SettingsSheetStore, AnUnusableKeyIsToldOnceAndNoPasswordIsStoredInClear)
{
    velmora::test::TempDir dir;
    // A folder sits where the key file should go, so no key can be created.
    std::filesystem::create_directory(dir / "key");  // the key file cannot be made
    {
        FileProfile seed(wxString::FromUTF8((dir / "profile.conf").string()));
        seed.WriteProfileInt("Settings\\PDFSecurity", "PDFSecurity_UserPasswordEnabled", 1);
        // A password left in clear from before, flushed so the sheet reads it on loading.
        seed.WriteProfileString("Settings\\PDFSecurity", "PDFSecurity_UserPassword", "from before");
        ASSERT_TRUE(seed.Flush());
    }
    StoredSheet stored(dir);
    ASSERT_EQ(stored.EditTitle("one"), wxID_OK);
    ASSERT_EQ(stored.EditTitle("two"), wxID_OK);
    // Two OKs give a single message. The password read back from the file is empty, so the clear
    // value is not kept.
    ASSERT_EQ(stored.messages.size(), 1u);
    EXPECT_TRUE(stored.messages[0].StartsWith("Stored passwords cannot be kept")) << stored.messages[0];
    FileProfile reader(stored.profilePath);
    EXPECT_EQ(reader.GetProfileString("Settings\\DocumentInfo", "DocumentInfo_Title"), "two");
    EXPECT_EQ(reader.GetProfileString("Settings\\PDFSecurity", "PDFSecurity_UserPassword"), "");
    stored.sheet.SaveAllSettings();  // as the main window does when it closes
    // Neither the closing save nor an explicit TellPasswordProblem adds a second message.
    stored.sheet.TellPasswordProblem(nullptr);
    EXPECT_EQ(stored.messages.size(), 1u);
}

TEST(SettingsSheetStore, PasswordsThatCannotBeReadAreToldOnceAndKept)
{
    velmora::test::TempDir dir;
    const wxString keyFile = wxString::FromUTF8((dir / "key").string());
    wxString sealed;
    {
        FileProfile seed(wxString::FromUTF8((dir / "profile.conf").string()));
        // Sealing with a new key file creates that file; the sealed text is what the profile must
        // keep.
        sealed = SodiumSecretBox(keyFile).Seal("secret");
        seed.WriteProfileInt("Settings\\PDFSecurity", "PDFSecurity_SecurityLevel", 4);
        seed.WriteProfileInt("Settings\\PDFSecurity", "PDFSecurity_UserPasswordEnabled", 1);
        seed.WriteProfileString("Settings\\PDFSecurity", "PDFSecurity_UserPassword", sealed);
        ASSERT_TRUE(seed.Flush());
    }
    // The key is there but cannot be read (a folder stands in for mode 000, which root reads).
    std::filesystem::rename(dir / "key", dir / "aside");
    std::filesystem::create_directory(dir / "key");

    StoredSheet stored(dir);
    // The problem is told when the sheet is opened, even when it is cancelled, and the message
    // names the key file.
    ASSERT_EQ(stored.LookAndCancel(), wxID_CANCEL);
    ASSERT_EQ(stored.messages.size(), 1u);
    EXPECT_TRUE(stored.messages[0].StartsWith("Stored passwords cannot be read")) << stored.messages[0];
    EXPECT_TRUE(stored.messages[0].Contains(keyFile)) << stored.messages[0];
    ASSERT_EQ(stored.EditTitle("changed"), wxID_OK);
    stored.sheet.SaveAllSettings();  // as the main window does when it closes
    stored.sheet.TellPasswordProblem(nullptr);
    // Flush writes the profile file before the separate reader opens it.
    ASSERT_TRUE(stored.profile.Flush());
    EXPECT_EQ(stored.messages.size(), 1u);

    FileProfile reader(stored.profilePath);
    EXPECT_EQ(reader.GetProfileString("Settings\\DocumentInfo", "DocumentInfo_Title"), "changed");
    // The title change is saved, and the unreadable sealed password is kept as it was, not
    // overwritten.
    EXPECT_EQ(reader.GetProfileString("Settings\\PDFSecurity", "PDFSecurity_UserPassword"), sealed);
}

// Save Settings into a folder on a full disk (a small file system filled up): the
// message says that the settings could not be saved, which file, and why; nothing is
// left in the folder.
TEST_F(SheetFixture, AProjectThatCannotBeSavedIsNamedWithTheCause)
{
    const std::filesystem::path full = folder_.path() / "full";
    std::filesystem::create_directories(full);
    int mounted = -1;
    // A tmpfs of 8 KiB is mounted on the folder; where mounting is not allowed, the test is
    // skipped.
    velmora::test::RunCommand("mount -t tmpfs -o size=8k tmpfs " + velmora::test::ShellQuote(full.string()) +
                                  " 2>/dev/null",
                              &mounted);
    if (mounted != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    // Writing 64 KiB of zeros fills the small file system, so the project file cannot be written.
    velmora::test::RunCommand("dd if=/dev/zero of=" + velmora::test::ShellQuote((full / "filler").string()) +
                              " bs=1k count=64 2>/dev/null");
    const wxString project = wxString::FromUTF8((full / "p.upr").string());
    // ExistingProject::Keep is passed, and no project file exists before this save.
    sheet_->SaveProjectTo(nullptr, project, ExistingProject::Keep);
    const bool left = std::filesystem::exists(full / "p.upr");
    // The file system is unmounted before any assertion, so an early return from a failing ASSERT
    // still leaves nothing mounted.
    velmora::test::RunCommand("umount " + velmora::test::ShellQuote(full.string()));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].caption, "Save Settings");
    EXPECT_TRUE(messages_[0].text.StartsWith("Can't save PDF settings.\n")) << messages_[0].text;
    EXPECT_NE(messages_[0].text.Find(project), wxNOT_FOUND) << messages_[0].text;
    EXPECT_NE(messages_[0].text.Find("No space left on device"), wxNOT_FOUND) << messages_[0].text;
    EXPECT_FALSE(left);
}

// Options > Save settings and Load settings: each chooser says what it does, not the
// toolkit's "Select a file".
TEST_F(SheetFixture, TheSaveAndLoadSettingsChoosersSayWhatTheyDo)
{
    std::vector<wxString> titles;
    // The system chooser is replaced by a hook that records each chooser's message and returns
    // false, so both commands stop without touching a file; the empty hook afterwards removes it.
    CQXFileDialog::SetSystemChooser([&](wxFileDialog& dialog, wxString*) {
        titles.push_back(dialog.GetMessage());
        return false;
    });
    sheet_->SaveProjectCommand(nullptr);
    sheet_->LoadProjectCommand(nullptr);
    CQXFileDialog::SetSystemChooser({});
    EXPECT_EQ(titles, (std::vector<wxString>{"Save Settings", "Load Settings"}));
}
