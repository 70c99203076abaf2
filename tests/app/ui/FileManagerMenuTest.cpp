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

// Points the user's data and config folders at the test's own for its lifetime.
class XdgHomes {
public:
    explicit XdgHomes(const fs::path& root)
    {
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    ~XdgHomes()
    {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
};

class FileManagerMenuTest : public testing::Test {
protected:
    FileManagerMenuTest()
    {
        fs::create_directories(dir / "bin");
        std::ofstream(launcher) << "#!/bin/sh\n";
        fs::permissions(launcher, fs::perms(0755));
    }

    CMainFrame* Open()
    {
        MainFrameServices services;
        services.profile = &profile;
        services.secrets = &secrets;
        services.shell = &shell;
        services.power = &power;
        services.app = &app;
        auto* frame = new CMainFrame(services);
        frame->SetExtensionLibraryPath(launcher.string());
        frame->SetMessageBox([this](const wxString& text, const wxString&, long) {
            boxes.push_back(text);
            return wxOK;
        });
        frame->RestoreLayout(true);
        EXPECT_TRUE(velmora::test::ShowAndFocus(frame));
        return frame;
    }

    // Alt+O opens the Options menu; the key is the item's mnemonic.
    void ChooseFromOptionsMenu(CMainFrame* frame, int mnemonic)
    {
        const size_t before = boxes.size();
        UserInput in;
        in.Key('o', wxMOD_ALT);
        in.Key(mnemonic);
        EXPECT_TRUE(WaitUntil([&] { return boxes.size() == before + 1; })) << "no answer from the command";
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    }

    velmora::test::TempDir dir;
    fs::path launcher = dir / "bin/velmora-file-action";
    XdgHomes homes{dir.path()};
    velmora::MemoryProfile profile;
    velmora::test::FakeSecretBox secrets;
    velmora::FakeShell shell;
    velmora::FakePower power;
    velmora::test::FakeApp app;
    std::vector<wxString> boxes;
};

TEST_F(FileManagerMenuTest, EnableAndDisableFromTheMenuInstallRemoveAndPersist)
{
    const fs::path entry = dir / "data/applications/velmora-pdf-manager.desktop";
    CMainFrame* frame = Open();
    wxMenuBar* bar = frame->GetMenuBar();

    ChooseFromOptionsMenu(frame, 'd');
    EXPECT_EQ(boxes.back(), "Disable creating PDF from the file manager (Context Menu) successful.");
    EXPECT_TRUE(bar->IsChecked(f::kShellIntegrationOff));
    EXPECT_FALSE(bar->IsChecked(f::kShellIntegrationOn));

    ChooseFromOptionsMenu(frame, 'e');
    EXPECT_EQ(boxes.back(), "Enable creating PDF from the file manager (Context Menu) successful.");
    EXPECT_TRUE(bar->IsChecked(f::kShellIntegrationOn));
    EXPECT_FALSE(bar->IsChecked(f::kShellIntegrationOff));
    EXPECT_TRUE(fs::exists(entry));
    EXPECT_TRUE(fs::exists(dir / "config/Thunar/uca.xml"));

    ChooseFromOptionsMenu(frame, 'd');
    EXPECT_TRUE(bar->IsChecked(f::kShellIntegrationOff));
    EXPECT_FALSE(fs::exists(entry));
    frame->Close(true);
    WaitUntil([] { return wxTopLevelWindows.empty(); });

    // The next start shows the marks as they were left.
    frame = Open();
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(f::kShellIntegrationOff));
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(f::kShellIntegrationOn));
    frame->Close(true);
    WaitUntil([] { return wxTopLevelWindows.empty(); });
}

}  // namespace
