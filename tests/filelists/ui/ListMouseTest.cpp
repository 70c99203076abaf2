// The file lists as a person reaches them: a right click on a row or beside the rows and
// Shift+F10 open each list's own menu, and the build list's build commands build the
// build list.
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/wx.h>

#include "../StoreFixture.h"
#include "filelists/ui/BuildListHost.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "filelists/ui/ToolFileListViews.h"
#include "resources/ids.h"
#include "support/ui/ListAdds.h"
#include "support/ui/UserInput.h"

namespace {

using velmora::test::CountingShell;
using velmora::test::FakePdfInfo;
using velmora::test::MakeFile;
using velmora::test::TempDir;
using velmora::test::UserInput;
using velmora::test::WaitUntil;
using velmora::test::WhenModalLoopRuns;

// Records the `all` flag of each build request in the order they arrive; every other host call
// does nothing.
class RecordingHost : public BuildListHost {
public:
    void StartBuildOfBuildList(bool all) override { builds.push_back(all); }
    void OpenSettings() override {}
    void UseBuildListAsBuildSource() override {}
    void ShowStatusTotals() override {}
    void FocusNextPane(bool) override {}
    void ClearOtherDragSourceFlags() override {}
    std::vector<bool> builds;
};

// One kind of list under test: its name for failure messages, a factory building it on a parent,
// and the id expected as the first item of its context menu.
struct ListKind {
    const char* name;
    std::function<CDragDropFileListView*(wxWindow*, const ToolListServices&)> make;
    int firstMenuItem;
};

// The build list takes host, PDF info and shell separately, while the other three take the
// services bundle. The two result lists start their menu with Open file instead of Add files.
const ListKind kLists[] = {
    {"build list",
     [](wxWindow* parent, const ToolListServices& s) {
         return new CDragDropFileListView(parent, s.host, s.pdfInfo, s.shell);
     },
     ids::kListAddFiles},
    {"merger list",
     [](wxWindow* parent, const ToolListServices& s) { return new CDragDropFileListViewForPDFMerger(parent, s); },
     ids::kListAddFiles},
    {"finder results",
     [](wxWindow* parent, const ToolListServices& s) {
         return new CDragDropFileListViewForPDFDocInfoFinderAdvancedFindResults(parent, s);
     },
     ids::kListOpenFile},
    {"search results",
     [](wxWindow* parent, const ToolListServices& s) {
         return new CDragDropFileListViewForPDFDocInfoFinder(parent, s);
     },
     ids::kListOpenFile},
};

class ListMouseTest : public testing::Test {
protected:
    ListMouseTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "lists", wxDefaultPosition, wxSize(800, 400));
        other = new wxTextCtrl(frame, wxID_ANY);
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->GetSizer()->Add(other, 0, wxEXPAND);
        for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
            paths.push_back(MakeFile(dir / name, 100));
    }
    ~ListMouseTest() override
    {
        frame->Destroy();
        wxYield();
    }

    CDragDropFileListView* Show(const ListKind& kind)
    {
        // Any earlier view is destroyed first, so one frame hosts a single list at a time beside
        // the text control.
        if (view)
            view->Destroy();
        view = kind.make(frame, ToolListServices{&host, &pdfInfo, &shell});
        frame->GetSizer()->Add(view, 1, wxEXPAND);
        frame->Layout();
        EXPECT_TRUE(velmora::test::DropOnList(view, paths));
        // Skip lets the list's own menu handling still run. Only menus without a parent are
        // counted, so a submenu opening inside the context menu does not raise the count.
        view->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
            event.Skip();
            if (event.GetMenu() && !event.GetMenu()->GetParent()) {
                ++menusOpened;
                // The id of the first item tells which list's menu opened.
                firstItem = event.GetMenu()->FindItemByPosition(0)->GetId();
            }
        });
        EXPECT_TRUE(velmora::test::ShowAndFocus(frame));
        return view;
    }
    wxPoint RowPoint(int row) const { return velmora::test::RowPoint(view->GetListCtrl(), row); }
    // Fifteen pixels above the bottom of the client area, well beneath the three rows in the
    // 400-pixel-high frame.
    wxPoint BelowTheRows() const { return wxPoint(40, view->GetListCtrl()->GetClientSize().y - 15); }
    // Runs what opens a menu; the menu is closed with Esc. Answers how many menus opened.
    int MenusOpenedBy(const std::function<void()>& action)
    {
        menusOpened = 0;
        firstItem = 0;
        // The Escape is queued before the action because the menu runs its own modal loop, so the
        // action may not return until the menu is closed.
        WhenModalLoopRuns([this] { in.Key(WXK_ESCAPE); });
        action();
        // Waits up to 3000 ms for a menu, then settles 300 ms more so that a second menu opened by
        // the same input is counted too.
        WaitUntil([this] { return menusOpened > 0; }, 3000);
        velmora::test::Settle(300);
        return menusOpened;
    }

    TempDir dir;
    std::vector<wxString> paths;
    RecordingHost host;
    FakePdfInfo pdfInfo;
    CountingShell shell;
    UserInput in;
    wxFrame* frame = nullptr;
    wxTextCtrl* other = nullptr;
    CDragDropFileListView* view = nullptr;
    int menusOpened = 0;
    int firstItem = 0;
};

TEST_F(ListMouseTest, RightClickAndShiftF10OpenTheListsOwnMenuOnce)
{
    for (const ListKind& kind : kLists) {
        CDragDropFileListView* list = Show(kind);
        CDragDropFileListCtrl* ctrl = list->GetListCtrl();
        const struct {
            const char* way;
            std::function<void()> open;
        } ways[] = {
            {"right click on a row", [&] { in.RightClick(ctrl, RowPoint(1)); }},
            {"right click beside the rows", [&] { in.RightClick(ctrl, BelowTheRows()); }},
            {"Shift+F10",
             [&] {
                 // Shift+F10 goes to the focused window, so a row is clicked and focus awaited
                 // before the key is sent.
                 in.Click(ctrl, RowPoint(0));
                 WaitUntil([&] { return ctrl->HasFocus(); });
                 in.Key(WXK_F10, wxMOD_SHIFT);
             }},
        };
        for (const auto& way : ways) {
            // Exactly one: an input that opened a menu twice would be caught here, as would one
            // that opened none.
            EXPECT_EQ(MenusOpenedBy(way.open), 1) << kind.name << ": " << way.way;
            EXPECT_EQ(firstItem, kind.firstMenuItem) << kind.name << ": " << way.way;
        }
    }
}

TEST_F(ListMouseTest, BuildCommandsOfTheBuildListMenuBuildTheBuildList)
{
    CDragDropFileListView* list = Show(kLists[0]);
    // Focus is moved off the list, so the menu below is reached by the right click alone.
    other->SetFocus();
    // Down to the command through the items a person can select, then Enter.
    auto pick = [&](int id) {
        // A menu is built here only to count steps. The menu actually shown comes from the right
        // click, so both must list the same items in the same order and states.
        std::unique_ptr<wxMenu> menu = list->CreateContextMenu();
        // Counts the selectable items up to and including the target; with two selectable items
        // before it, steps ends at 3.
        int steps = 0;
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsSeparator() || !item->IsEnabled())
                continue;
            ++steps;
            if (item->GetId() == id)
                break;
        }
        // The choice is queued before the click that opens the menu, since that menu runs modally.
        in.ChooseInNextMenu(steps);
        in.RightClick(list->GetListCtrl(), RowPoint(2));
    };
    pick(ids::kListBuildAll);
    WaitUntil([&] { return host.builds.size() == 1; }, 3000);
    pick(ids::kListBuildSelected);
    WaitUntil([&] { return host.builds.size() == 2; }, 3000);
    // Build all must send true and build selected false, each exactly once and in that order.
    EXPECT_EQ(host.builds, (std::vector<bool>{true, false}));
}

}  // namespace

namespace {

TEST_F(ListMouseTest, AListReachedByTabMarksItsFocusedRow)
{
    for (const ListKind& kind : kLists) {
        SCOPED_TRACE(kind.name);
        CDragDropFileListCtrl* ctrl = Show(kind)->GetListCtrl();
        // No selected rows and row 0 focused, so any change of colour comes from a focus mark
        // alone.
        ctrl->ApplyRowStates({{}, 0});  // a focused row, nothing selected
        wxWindow* area = ctrl->ListArea();
        // A blank spot of the first row, right of its name.
        const wxPoint blank =
            area->ScreenToClient(ctrl->ClientToScreen(RowPoint(0))) + wxPoint(ctrl->GetColumnWidth(0) - 40, 0);
        other->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return other->HasFocus(); }));
        velmora::test::Settle(200);
        // The colour of that spot while another window has focus; both checks below compare
        // against it.
        const wxColour unfocused = velmora::test::ColourOnScreen(area, blank);

        // Tab from the text control moves focus into the list.
        in.Key(WXK_TAB);
        ASSERT_TRUE(WaitUntil([&] { return ctrl->HasFocus(); }));
        EXPECT_TRUE(WaitUntil([&] { return velmora::test::ColourOnScreen(area, blank) != unfocused; }))
            << "no mark on the focused row";
        // Taking focus away must bring the spot back to its first colour.
        other->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return !ctrl->HasFocus(); }));
        EXPECT_TRUE(WaitUntil([&] { return velmora::test::ColourOnScreen(area, blank) == unfocused; }))
            << "the mark outlives the focus";
    }
}

}  // namespace
