// The main window and the keyboard: the focus comes back after a dialog, the File
// menu shows its keys without taking them from text fields, and a window that cannot
// learn its position keeps the saved one.
#include "app/ui/CMainFrame.h"
#include "browser/ui/CLeftDirectoryTreeView.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/wx.h>

#include "../../settings/FakeSecretBox.h"
#include "FrameFixture.h"
#include "app/MainFrameProfile.h"
#include "app/ui/MainToolBars.h"
#include "browser/ui/CAddressBar.h"
#include "browser/ui/CRightFileListView.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "platform/Profile.h"
#include "resources/ids.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace f = ids::frame;
using namespace velmora::test;

// Each test gets fresh doubles, a temporary home with the XDG folders pointed into it, and one
// UserInput for its keys and clicks.
class MainFrameKeysTest : public testing::Test, protected FrameDoubles {
protected:
    // An empty backend leaves the choice to the window; the placement test passes "x11" or
    // "wayland" to decide whether the window can learn its position.
    CMainFrame* Open(const wxString& backend = {})
    {
        MainFrameServices services = Services();
        services.displayBackend = backend;
        auto* frame = new CMainFrame(services);
        // Any message box the window raises is answered with Cancel without being shown, so none
        // blocks a test.
        frame->SetMessageBox([](const wxString&, const wxString&, long) { return wxCANCEL; });
        frame->RestoreLayout(true);
        // The tree goes to the start folder once its way is read beside the window.
        EXPECT_TRUE(velmora::test::WaitUntil([&] { return !frame->GetLeftDirectoryTreeView()->IsStarting(); }, 10000));
        return frame;
    }

    TempDir homes;
    // Declared after homes so the folder exists when the variables point at it, and destroyed
    // first so they are unset before it is removed.
    XdgHomes xdgHomes{homes.path()};
    UserInput in;
};

TEST_F(MainFrameKeysTest, AfterTheSettingsSheetClosesTheFocusIsBackInThePaneThatOpenedIt)
{
    CMainFrame* frame = Open();
    ASSERT_TRUE(ShowAndFocus(frame));
    wxWindow* list = frame->GetDragDropFileListView()->GetListCtrl();
    // A click in the list gives it the focus, which must come back to it once the sheet closes.
    in.Click(list, Middle(wxRect(list->GetClientSize())));
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == list; }));
    CPDFBuildToolBar* bar = frame->GetPDFBuildToolBar();
    // The sheet is closed by Esc once it shows.
    bool sheetShown = false;
    // The callback looks for a shown dialog other than the main window among the top-level
    // windows, then presses Escape to close it.
    WhenModalLoopRuns([&] {
        for (wxWindow* window : wxTopLevelWindows)
            sheetShown |= window != frame && window->IsShown() && dynamic_cast<wxDialog*>(window);
        in.Key(WXK_ESCAPE);
    }, 500);
    in.Click(bar, Middle(bar->GetToolRect(f::kSettings)));
    EXPECT_TRUE(sheetShown);
    // The window must be active again and the focus back in the list, not merely somewhere in the
    // window.
    EXPECT_TRUE(WaitUntil([&] { return frame->IsActive() && wxWindow::FindFocus() == list; }));
    frame->Close(true);
    wxYield();
}

TEST_F(MainFrameKeysTest, TheFileMenuShowsItsKeysAndBackspaceStaysWithTheTextField)
{
    CMainFrame* frame = Open();
    ASSERT_TRUE(ShowAndFocus(frame));
    wxMenuBar* bar = frame->GetMenuBar();
    bool fileMenuOpen = false;
    // A menu holding the Up One Folder item is taken to be the File menu; Skip keeps the window's
    // own handling of the event.
    frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        fileMenuOpen |= event.GetMenu() && event.GetMenu()->FindItem(f::kMenuUpOneFolder);
        event.Skip();
    });
    in.Key('f', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return fileMenuOpen; }));
    // Each File menu command with the key and modifiers its GTK label should carry.
    const struct {
        int command;
        guint key;
        GdkModifierType modifiers;
    } hints[] = {
        {f::kMenuUpOneFolder, GDK_KEY_BackSpace, GdkModifierType(0)},
        {f::kMenuSelectAll, GDK_KEY_a, GDK_CONTROL_MASK},
        {f::kMenuRefresh, GDK_KEY_F5, GdkModifierType(0)},
        {f::kMenuDeleteFiles, GDK_KEY_Delete, GdkModifierType(0)},
    };
    for (const auto& hint : hints) {
        SCOPED_TRACE(hint.command);
        GtkWidget* item = bar->FindItem(hint.command)->GetMenuItem();
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
        ASSERT_TRUE(GTK_IS_ACCEL_LABEL(label));
        guint key = 0;
        GdkModifierType modifiers{};
        gtk_accel_label_get_accel(GTK_ACCEL_LABEL(label), &key, &modifiers);
        EXPECT_EQ(key, hint.key);
        EXPECT_EQ(modifiers, hint.modifiers);
        // A width above zero means the key is drawn beside the item's text, not only attached to
        // it.
        EXPECT_GT(gtk_accel_label_get_accel_width(GTK_ACCEL_LABEL(label)), 0u) << "the key is not shown";
    }
    // Escape closes the File menu before the keys go to the text field.
    in.Key(WXK_ESCAPE);
    Settle();

    // Backspace and Del in the address bar edit its text; the folder stays.
    CRightFileListView* right = frame->GetRightFileListView();
    std::filesystem::create_directories(homes.path() / "docs");
    const wxString folder = wxString::FromUTF8((homes.path() / "docs").string());
    // A known folder in the right list makes a Backspace taken as Up One Folder visible as a
    // change of folder.
    right->FillFromFolder(folder);
    ASSERT_TRUE(WaitUntil([&] { return right->GetCurrentFolder() == folder; }));
    wxWindow* field = frame->GetAddressBar()->GetHistoryCombo();
    // A third of the way across lands in the text part of the combo rather than on its button.
    in.Click(field, wxPoint(field->GetClientSize().x / 3, field->GetClientSize().y / 2));
    ASSERT_TRUE(WaitUntil([&] { return field->HasFocus() || field->IsDescendant(wxWindow::FindFocus()); }));
    auto* entry = dynamic_cast<wxTextEntry*>(field);
    ASSERT_NE(entry, nullptr);
    // Ctrl+A selects the field's text, which the typing replaces.
    in.Key('A', wxMOD_CONTROL);
    in.Type("abc");
    // After the typing the field holds "abc"; Backspace leaves "ab", then Home and Delete remove
    // the "a", so "b" proves that both keys edited the text.
    in.Key(WXK_BACK);
    in.Key(WXK_HOME);
    in.Key(WXK_DELETE);
    EXPECT_TRUE(WaitUntil([&] { return entry->GetValue() == "b"; })) << entry->GetValue().utf8_string();
    Settle();
    // Had the window taken Backspace as Up One Folder, the right list would show the parent of
    // docs.
    EXPECT_EQ(right->GetCurrentFolder(), folder);
    frame->Close(true);
    wxYield();
}

TEST_F(MainFrameKeysTest, AWindowThatCannotLearnItsPositionKeepsTheSavedOne)
{
    // The saved rectangle starts at (100, 120) and is 640 by 420.
    const wxRect saved(100, 120, 640, 420);
    const wxRect screen = wxGetClientDisplayRect();
    const struct {
        const char* backend;
        bool savedBefore;
        wxPoint expected;  // where the saved rectangle stands after the run
    } cases[] = {
        {"x11", true, wxPoint(260, 200)},       // where the window was moved to
        {"wayland", true, saved.GetPosition()},  // unknown: the saved position stays
        {"wayland", false, wxPoint(-1, -1)},     // never placed: centred
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.backend) + (c.savedBefore ? ", saved before" : ", first start"));
        // A fresh profile for each case, so no placement carries over from the case before.
        profile = velmora::MemoryProfile();
        if (c.savedBefore) {
            velmora::WindowPlacement placement;
            placement.left = saved.x;
            placement.top = saved.y;
            // GetRight is 100 + 640 - 1 = 739, so the stored right edge of 740 lies one past the
            // last pixel, and the width is right minus left.
            placement.right = saved.GetRight() + 1;
            placement.bottom = saved.GetBottom() + 1;
            velmora::SaveWindowPlacement(profile, velmora::kMainFrameSection, velmora::kPlacementEntry, placement);
        }
        CMainFrame* frame = Open(c.backend);
        ASSERT_TRUE(ShowAndFocus(frame));
        // The person moves the window and makes it smaller.
        frame->Move(260, 200);
        frame->SetClientSize(600, 400);
        ASSERT_TRUE(WaitUntil([&] { return frame->GetPosition() == wxPoint(260, 200) &&
                                           frame->GetClientSize() == wxSize(600, 400); }));
        Settle();
        frame->Close(true);
        wxYield();
        const velmora::WindowPlacement placement =
            velmora::LoadWindowPlacement(profile, velmora::kMainFrameSection, velmora::kPlacementEntry);
        // The size is saved as the client size of 600 by 400 whatever the backend.
        EXPECT_EQ(placement.right - placement.left, 600);
        EXPECT_EQ(placement.bottom - placement.top, 400);
        wxPoint expected = c.expected;
        // For a window never placed, the expected position centres 600 by 400 on the client
        // display area: on a 1920 by 1080 area at (0, 0) that is (660, 340).
        if (expected == wxPoint(-1, -1))
            expected = screen.GetPosition() + (screen.GetSize() - wxSize(600, 400)) / 2;
        EXPECT_EQ(wxPoint(placement.left, placement.top), expected);
    }
}

}  // namespace
