// The Options menu's two file-manager commands, chosen as a person does: the menu
// opened with its key, the item with its mnemonic.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/wx.h>

#include "../../settings/FakeSecretBox.h"
#include "FrameFixture.h"
#include "app/ui/CMainFrame.h"
#include "browser/ui/CLeftDirectoryTreeView.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
#include "platform/Power.h"
#include "platform/Profile.h"
#include "resources/ids.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace f = ids::frame;
namespace fs = std::filesystem;
using velmora::test::UserInput;
using velmora::test::WaitUntil;

// Each test gets a fresh temporary folder. The XDG homes are placed in that folder, which is why
// the installed files turn up under dir/data and dir/config. Every message the frame shows is
// collected in boxes instead of being shown.
class FileManagerMenuTest : public testing::Test, protected velmora::test::FrameDoubles {
protected:
    // Writes a minimal executable shell script where the frame will be told its launcher is. This
    // gives the frame a launcher path that exists with mode 0755.
    FileManagerMenuTest()
    {
        fs::create_directories(dir / "bin");
        std::ofstream(launcher) << "#!/bin/sh\n";
        fs::permissions(launcher, fs::perms(0755));
    }

    // The caller must Close(true) the frame and wait until wxTopLevelWindows is empty before
    // calling Open again, as every test here does.
    CMainFrame* Open()
    {
        auto* frame = new CMainFrame(Services());
        frame->SetExtensionLibraryPath(launcher.string());
        // The caption and style are ignored, and answering wxOK stands in for a person pressing
        // OK. No modal box ever blocks the keystrokes that follow.
        frame->SetMessageBox([this](const wxString& text, const wxString&, long) {
            boxes.push_back(text);
            return wxOK;
        });
        frame->RestoreLayout(true);
        // The tree goes to the start folder once its way is read beside the window.
        EXPECT_TRUE(velmora::test::WaitUntil([&] { return !frame->GetLeftDirectoryTreeView()->IsStarting(); }, 10000));
        // Keys from UserInput go to the focused window, so the frame must be shown and focused
        // before any menu is chosen.
        EXPECT_TRUE(velmora::test::ShowAndFocus(frame));
        return frame;
    }

    // Alt+O opens the Options menu; the key is the item's mnemonic.
    void ChooseFromOptionsMenu(CMainFrame* frame, int mnemonic)
    {
        // Counting first makes the wait succeed only on exactly one new box. For example, with 2
        // boxes before, it waits for 3, so each command is expected to answer with a single
        // message.
        const size_t before = boxes.size();
        UserInput in;
        in.Key('o', wxMOD_ALT);
        in.Key(mnemonic);
        EXPECT_TRUE(WaitUntil([&] { return boxes.size() == before + 1; })) << "no answer from the command";
        // Runs the update-UI handlers so the check marks are refreshed before the test reads them
        // with IsChecked.
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    }

    velmora::test::TempDir dir;
    // Declared after dir because its initializer uses dir; reordering the fields would read dir
    // before it is built.
    fs::path launcher = dir / "bin/velmora-file-action";
    velmora::test::XdgHomes homes{dir.path()};
    std::vector<wxString> boxes;
};

TEST_F(FileManagerMenuTest, EnableAndDisableFromTheMenuInstallRemoveAndPersist)
{
    // A file Enable writes whether or not the program has an installed menu entry.
    const fs::path entry = dir / "data/kio/servicemenus/velmora-pdf-manager.desktop";
    CMainFrame* frame = Open();
    wxMenuBar* bar = frame->GetMenuBar();

    // Disable on a fresh profile, with nothing installed, still reports success and sets the Off
    // mark.
    ChooseFromOptionsMenu(frame, 'd');
    EXPECT_EQ(boxes.back(), "Disable creating PDF from the file manager (Context Menu) successful.");
    EXPECT_TRUE(bar->IsChecked(f::kShellIntegrationOff));
    EXPECT_FALSE(bar->IsChecked(f::kShellIntegrationOn));

    ChooseFromOptionsMenu(frame, 'e');
    EXPECT_EQ(boxes.back(), "Enable creating PDF from the file manager (Context Menu) successful.");
    EXPECT_TRUE(bar->IsChecked(f::kShellIntegrationOn));
    EXPECT_FALSE(bar->IsChecked(f::kShellIntegrationOff));
    EXPECT_TRUE(fs::exists(entry));
    // Enable writes the KDE service-menu entry and also the Thunar actions file.
    EXPECT_TRUE(fs::exists(dir / "config/Thunar/uca.xml"));

    ChooseFromOptionsMenu(frame, 'd');
    EXPECT_TRUE(bar->IsChecked(f::kShellIntegrationOff));
    EXPECT_FALSE(fs::exists(entry));
    frame->Close(true);
    // The second Open below starts only once the first frame is gone.
    WaitUntil([] { return wxTopLevelWindows.empty(); });

    // The next start shows the marks as they were left.
    frame = Open();
    // Without this refresh, the marks would be read before the update-UI handlers set them.
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(f::kShellIntegrationOff));
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(f::kShellIntegrationOn));
    frame->Close(true);
    WaitUntil([] { return wxTopLevelWindows.empty(); });
}

// The Options menu's two marks as it shows them, opened with Alt+O and closed again.
struct Marks {
    bool enabled;
    bool disabled;
    // The defaulted comparison lets EXPECT_EQ check both marks in one assertion.
    bool operator==(const Marks&) const = default;
};

TEST_F(FileManagerMenuTest, TheMarksShowWhatIsOnDiskAndDisableLeavesNoEmptyFolderBehind)
{
    CMainFrame* frame = Open();
    wxMenuBar* bar = frame->GetMenuBar();
    bool optionsOpen = false;
    // Skip keeps the frame's own menu-open handling running. Only a menu holding the On item
    // counts as the Options menu, and the || keeps the flag set once it is seen.
    frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        event.Skip();
        optionsOpen = optionsOpen || (event.GetMenu() && event.GetMenu()->FindItem(f::kShellIntegrationOn));
    });
    // The marks as the open menu shows them.
    auto marks = [&] {
        optionsOpen = false;
        UserInput in;
        in.Key('o', wxMOD_ALT);
        EXPECT_TRUE(WaitUntil([&] { return optionsOpen; })) << "the Options menu did not open";
        velmora::test::Settle(300);
        const Marks shown{bar->IsChecked(f::kShellIntegrationOn), bar->IsChecked(f::kShellIntegrationOff)};
        // Escape closes the menu so that later keys reach the frame and not the menu.
        in.Key(WXK_ESCAPE);
        velmora::test::Settle(300);
        return shown;
    };
    const Marks installed{true, false};
    const Marks notInstalled{false, true};

    EXPECT_EQ(marks(), notInstalled) << "a fresh profile with nothing installed";
    ChooseFromOptionsMenu(frame, 'e');
    EXPECT_EQ(marks(), installed);
    // Deleting the entry outside the program flips the marks back, so they follow the disk rather
    // than the last command chosen.
    fs::remove(dir / "data/kio/servicemenus/velmora-pdf-manager.desktop");
    EXPECT_EQ(marks(), notInstalled) << "a file removed by hand";

    // Disable takes the folders Enable made, unless something else is in them.
    ChooseFromOptionsMenu(frame, 'e');
    const fs::path mine = dir / "data/icons/hicolor/48x48/apps/mine.png";
    // A foreign file in the icon folder Enable used. Disable must delete its own icon but keep
    // this file and the folders leading to it.
    std::ofstream(mine) << "not ours";
    ChooseFromOptionsMenu(frame, 'd');
    EXPECT_EQ(boxes.back(), "Disable creating PDF from the file manager (Context Menu) successful.");
    EXPECT_EQ(marks(), notInstalled);
    EXPECT_FALSE(fs::exists(dir / "data/nemo"));
    EXPECT_FALSE(fs::exists(dir / "data/kio"));
    EXPECT_TRUE(fs::exists(mine));
    EXPECT_FALSE(fs::exists(dir / "data/icons/hicolor/48x48/apps/velmora-pdf-manager.png"));
    // The data home itself is kept even when everything Enable put in it is gone.
    EXPECT_TRUE(fs::exists(dir / "data"));
    frame->Close(true);
    WaitUntil([] { return wxTopLevelWindows.empty(); });
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "ShellIntegrate_Enabled", -1), 0);
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "ShellIntegrate_Disabled", -1), 1);
}

TEST_F(FileManagerMenuTest, AfterTheProgramMovesTheMarkShowsTheActionsOffUntilEnabledAgain)
{
    const fs::path dolphin = dir / "data/kio/servicemenus/velmora-pdf-manager.desktop";
    CMainFrame* frame = Open();
    ChooseFromOptionsMenu(frame, 'e');
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(f::kShellIntegrationOn));
    frame->Close(true);
    WaitUntil([] { return wxTopLevelWindows.empty(); });

    // The program moved: its launcher is elsewhere, and every action names the old one.
    const fs::path old = launcher;
    // Open passes launcher.string() to the frame, so the next frame is told the new path. The old
    // script still exists, so the Off mark comes from the entry naming another launcher.
    launcher = dir / "moved/velmora-file-action";
    fs::create_directories(launcher.parent_path());
    fs::copy_file(old, launcher);
    frame = Open();
    wxMenuBar* bar = frame->GetMenuBar();
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(bar->IsChecked(f::kShellIntegrationOn));
    EXPECT_TRUE(bar->IsChecked(f::kShellIntegrationOff));

    // Enable points them at this program's launcher.
    ChooseFromOptionsMenu(frame, 'e');
    EXPECT_EQ(boxes.back(), "Enable creating PDF from the file manager (Context Menu) successful.");
    EXPECT_TRUE(bar->IsChecked(f::kShellIntegrationOn));
    std::ifstream in(dolphin);
    const std::string entry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(entry.find("Exec=" + launcher.string() + " one-to-one -- %F"), std::string::npos) << entry;
    // Looks for the old path followed by a space, as it would appear before the launcher's
    // arguments.
    EXPECT_EQ(entry.find(old.string() + " "), std::string::npos) << entry;
    frame->Close(true);
    WaitUntil([] { return wxTopLevelWindows.empty(); });
}

}  // namespace
