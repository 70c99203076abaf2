// Every window of the program on the screen it runs on, placed by the window manager:
// its whole frame, title bar included, lies inside the screen's work area, so every
// control is on the screen or can be scrolled to; no control is drawn over another or
// cut off by the edge of what holds it. The same test runs on a 1280x1024, a 1024x768 and an 800x600 display,
// (tests/CMakeLists.txt). On a screen of 1280x1024 the tools and settings sheets show every control
// without scrolling at the text sizes 1, 1.5 and 2 (LargerText, run at each): a scroll bar
// the toolkit shows only under the pointer is no way to a control.
//
// With VELMORA_SCREENSHOTS set to a folder, each window is also saved there as a
// picture, for a person to look at.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/bookctrl.h>
#include <wx/combo.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/CAboutDlg.h"
#include "app/ui/CCustomizeDialog.h"
#include "app/ui/MainToolBars.h"
#include "browser/ui/CPDFDocInfoFindDlg.h"
#include "engine/FakeBuildSource.h"
#include "engine/ui/BuildWindow.h"
#include "engine/ui/CEnterPDFPasswordDlg.h"
#include "engine/ui/CGetNewPDFFileNameDlg.h"
#include "filelists/ui/CFileFilterDlg.h"
#include "platform/Profile.h"
#include "resources/ids.h"
#include "settings/FakeSecretBox.h"
#include "settings/ui/CPDFSettingsPropertySheet.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
#include "support/ui/UserInput.h"
#include "tools/ui/CPDFToolsPDFDocInfoFinderAdvancedPropertyPage.h"
#include "tools/ui/CPDFToolsPropertySheet.h"
#include "tools/ui/CToolProgressDlg.h"
#include "tools/ui/ToolOptionsDialogs.h"

namespace velmora {
namespace {

// Shows the window (or, for a sheet, the page) now on the screen to the checks.
using Inspect = std::function<void(wxTopLevelWindow* window, const wxString& view)>;

struct WindowCase {
    const char* name;
    std::function<void(const Inspect&)> show;
};

bool IsContainer(wxWindow* window)
{
    return dynamic_cast<wxPanel*>(window) || dynamic_cast<wxStaticBox*>(window) ||
           dynamic_cast<wxBookCtrlBase*>(window) || dynamic_cast<wxTopLevelWindow*>(window);
}

// Where a window is on the screen. The toolkit answers a group frame's place some
// pixels too low when asked directly; its place in its parent is right.
wxRect ScreenRect(wxWindow* window)
{
    if (dynamic_cast<wxStaticBox*>(window) && !window->IsTopLevel())
        return wxRect(window->GetParent()->ClientToScreen(window->GetPosition()), window->GetSize());
    return window->GetScreenRect();
}

wxString Describe(wxWindow* window)
{
    wxString label = window->GetLabel();
    if (label.empty())
        label = window->GetName();
    const wxRect rect = ScreenRect(window);
    return wxString::Format("\"%s\" (%d, %s at %d,%d %dx%d)", label, window->GetId(),
                            window->GetClassInfo()->GetClassName(), rect.x, rect.y, rect.width, rect.height);
}

// Where a child may lie, on the screen: the part of its parent's client area it can
// be seen in, or, in a scrolled window, the whole area that can be scrolled to (unless
// it must be `inView`).
wxRect RoomFor(wxWindow* parent, bool inView)
{
    auto* scrolled = dynamic_cast<wxScrollHelperBase*>(parent);
    if (scrolled && !inView) {
        const wxPoint origin = parent->ClientToScreen(scrolled->CalcScrolledPosition(wxPoint(0, 0)));
        wxSize virtualSize = parent->GetVirtualSize();
        virtualSize.IncTo(parent->GetClientSize());
        return wxRect(origin, virtualSize);
    }
    if (dynamic_cast<wxStaticBox*>(parent))
        return ScreenRect(parent);
    return wxRect(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
}

// The least height the toolkit gives the control for what it shows now.
int LeastHeight(wxWindow* control)
{
    int least = 0;
    gtk_widget_get_preferred_height(control->GetHandle(), &least, nullptr);
    return least;
}

// What a person cannot see or reach in the controls below `parent`.
void CollectFaults(wxWindow* parent, std::vector<wxString>& faults, bool inView)
{
    std::vector<wxWindow*> shown;
    for (wxWindow* child : parent->GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            shown.push_back(child);
    const wxRect room = RoomFor(parent, inView);
    for (size_t i = 0; i < shown.size(); ++i) {
        wxWindow* child = shown[i];
        const wxRect rect = ScreenRect(child);
        if (rect.width <= 0 || rect.height <= 0)
            continue;
        if (!room.Contains(rect))
            faults.push_back(Describe(child) + " is cut off by the edge of " + Describe(parent));
        // Squeezed lower than a line of its text: the text is cut.
        const bool showsText = !IsContainer(child) && !dynamic_cast<wxGauge*>(child) &&
                               !dynamic_cast<wxSpinButton*>(child);
        if (showsText && rect.height < child->GetCharHeight())
            faults.push_back(wxString::Format("%s is squeezed lower than its text", Describe(child)));
        // A drop-down list lower than the toolkit needs for the item it shows cuts it.
        if (dynamic_cast<wxChoice*>(child) && rect.height < LeastHeight(child))
            faults.push_back(wxString::Format("%s is lower than its shown item", Describe(child)));
        for (size_t j = i + 1; j < shown.size(); ++j) {
            wxWindow* other = shown[j];
            const wxRect otherRect = ScreenRect(other);
            if (!rect.Intersects(otherRect))
                continue;
            // A group frame drawn around the controls it holds.
            const bool framed = (dynamic_cast<wxStaticBox*>(child) && rect.Contains(otherRect)) ||
                                (dynamic_cast<wxStaticBox*>(other) && otherRect.Contains(rect));
            if (!framed)
                faults.push_back(Describe(child) + " and " + Describe(other) + " are drawn over each other");
        }
        if (IsContainer(child))
            CollectFaults(child, faults, inView);
    }
}

void SaveScreenshot(wxTopLevelWindow* window, const wxString& view)
{
    const char* folder = getenv("VELMORA_SCREENSHOTS");
    if (!folder)
        return;
    const wxSize screen = wxGetDisplaySize();
    const wxRect rect = window->GetScreenRect().Intersect(wxRect(screen));
    if (rect.IsEmpty())
        return;
    // What the window manager and the toolkit still have to draw reaches the screen first.
    window->Refresh();
    window->Update();
    test::Settle(300);
    wxString name = wxString::Format("%dx%d-%s", screen.x, screen.y, view);
    for (wxUniChar bad : {'/', ' ', '&'})
        name.Replace(wxString(bad), "_");
    const wxString path = wxString::Format("%s/%s.png", folder, name);
    EXPECT_TRUE(test::ScreenShot(rect).SaveFile(path, wxBITMAP_TYPE_PNG)) << path.utf8_string();
}

// The window's whole frame on the screen, title bar and borders included, as the
// window manager reports it; empty until it has.
wxRect FrameRect(wxTopLevelWindow* window)
{
    GdkWindow* gdk = gtk_widget_get_window(window->GetHandle());
    if (!gdk)
        return {};
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdk, &frame);
    int x = 0, y = 0;
    gdk_window_get_origin(gdk, &x, &y);
    if (frame.y >= y)  // no title bar yet
        return {};
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

void InspectWindow(wxTopLevelWindow* window, const wxString& view, bool inView)
{
    SCOPED_TRACE(view.utf8_string());
    ASSERT_TRUE(test::ShowAndFocus(window));
    SaveScreenshot(window, view);
    const wxRect workArea = wxDisplay(window).GetClientArea();
    ASSERT_TRUE(test::WaitUntil([&] { return !FrameRect(window).IsEmpty(); })) << "no frame";
    // The window may still be fitted once its frame is known.
    wxRect frame;
    test::WaitUntil([&] { return workArea.Contains(frame = FrameRect(window)); }, 1000);
    EXPECT_TRUE(workArea.Contains(frame))
        << "the window's frame " << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height
        << " is not inside the work area " << workArea.x << "," << workArea.y << " " << workArea.width << "x"
        << workArea.height;
    // A window smaller than its content scrolls it (CollectFaults) and can be made larger.
    const wxSize best = window->GetBestSize();
    if (best.x > window->GetSize().x || best.y > window->GetSize().y)
        EXPECT_TRUE(window->HasFlag(wxRESIZE_BORDER)) << "smaller than its content, and of a fixed size";
    std::vector<wxString> faults;
    CollectFaults(window, faults, inView);
    for (const wxString& fault : faults)
        ADD_FAILURE() << fault;
}

// Shows `window` and each of its pages in turn, as the tabs are clicked.
void InspectPages(wxTopLevelWindow* window, wxBookCtrlBase* book, const std::function<void(int)>& choose,
                  const Inspect& inspect)
{
    for (size_t page = 0; page < book->GetPageCount(); ++page) {
        choose(static_cast<int>(page));
        test::Settle(50);
        inspect(window, window->GetTitle() + " - " + book->GetPageText(page));
    }
}

template <class Dialog, class... Args>
void InspectDialog(const Inspect& inspect, Args&&... args)
{
    std::unique_ptr<Dialog> dialog = std::make_unique<Dialog>(nullptr, std::forward<Args>(args)...);
    inspect(dialog.get(), dialog->GetTitle());
    dialog->Hide();
}

class MainWindow : public MainWindowAccess {
public:
    int GetLaunchMode() const override { return ids::launch::kNormal; }
    bool IsRecursiveBuild() const override { return false; }
    void RestoreFromTray() override {}
};

const WindowCase kWindows[] = {
    {"settings sheet",
     [](const Inspect& inspect) {
         MemoryProfile profile;
         test::FakeSecretBox secrets;
         SettingsSheetServices services;
         services.installedFonts = [] { return std::vector<wxString>{"DejaVu Sans", "DejaVu Serif"}; };
         CPDFSettingsPropertySheet sheet(profile, secrets, {}, services);
         sheet.LoadAllSettings();
         std::unique_ptr<CPDFSettingsSheetDialog> dialog(sheet.CreateDialog(nullptr));
         InspectPages(dialog.get(), dialog->GetBookCtrl(), [&](int tab) { dialog->SwitchToTab(tab); }, inspect);
         dialog->Hide();
     }},
    {"tools sheet",
     [](const Inspect& inspect) {
         MemoryProfile profile;
         FakeShell shell;
         ToolPageServices services;
         services.shell = &shell;
         auto* sheet = new CPDFToolsPropertySheet(nullptr, &profile, services);
         sheet->OpenOnPage(ids::tools::kOpenMerger);
         InspectPages(sheet, sheet->GetNotebook(), [&](int page) { sheet->GetNotebook()->SetSelection(page); },
                      inspect);
         sheet->Destroy();
         wxYield();
     }},
    {"tool options dialogs",
     [](const Inspect& inspect) {
         OptionsState<MergerOptions> merger;
         OptionsState<SplitterOptions> splitter;
         OptionsState<ExtractorOptions> extractor;
         OptionsState<RemoverOptions> remover;
         InspectDialog<CPDFFileMergerOptionsDlg>(inspect, ToolKind::kMerger, merger);
         InspectDialog<CPDFFileSplitterOptionsDlg>(inspect, splitter);
         InspectDialog<CPDFPageExtractorOptionsDlg>(inspect, extractor);
         InspectDialog<CPDFPageRemoverOptionsDlg>(inspect, remover);
     }},
    {"tool progress windows",
     [](const Inspect& inspect) {
         for (ToolKind kind : {ToolKind::kMerger, ToolKind::kSplitter, ToolKind::kExtractor, ToolKind::kRemover})
             InspectDialog<CToolProgressDlg>(inspect, kind);
         InspectDialog<CPDFDocInfoFinderAdvancedProgressDlg>(inspect);
     }},
    {"build window",
     [](const Inspect& inspect) {
         test::FakeBuildSource source;
         MainWindow mainWindow;
         FakeShell shell;
         FakePower power;
         InspectDialog<BuildWindow>(inspect, BuildServices{nullptr, &source, &mainWindow, &shell, &power},
                                    SettingsPagesValues{}, 1);
     }},
    {"build questions",
     [](const Inspect& inspect) {
         OwnerPasswordRequest password;
         password.filePath = "/home/user/Documents/a rather long folder name/report.pdf";
         InspectDialog<CEnterPDFPasswordDlg>(inspect, password);
         NewNameRequest name;
         name.shownText = "report.pdf";
         name.newName = "report";
         InspectDialog<CGetNewPDFFileNameDlg>(inspect, name);
     }},
    {"other dialogs",
     [](const Inspect& inspect) {
         InspectDialog<CFileFilterDlg::Window>(inspect, FileFilterValues{}, true);
         InspectDialog<CAboutDlg>(inspect);
     }},
    {"search and toolbar dialogs",
     [](const Inspect& inspect) {
         FakeShell shell;
         InspectDialog<CPDFDocInfoFindDlg>(inspect, nullptr, &shell);
         auto* frame = new wxFrame(nullptr, wxID_ANY, "toolbar");
         auto* toolbar = new CFolderToolBar(frame);
         toolbar->Init();
         InspectDialog<CCustomizeDialog>(inspect, toolbar);
         frame->Destroy();
     }},
};

TEST(SmallScreens, EveryWindowLiesInTheWorkAreaWithNoControlOverAnother)
{
    for (const WindowCase& window : kWindows) {
        SCOPED_TRACE(window.name);
        window.show([](wxTopLevelWindow* shown, const wxString& view) { InspectWindow(shown, view, false); });
    }
}

// At any text size a 1280x1024 screen shows the whole of every page of a sheet, without
// scrolling: the tools pages' lists give up rows for the controls below them, the settings
// pages lay their groups out for the screen.
void InspectInView(const char* name)
{
    ASSERT_GE(wxGetDisplaySize().y, 1024);
    for (const WindowCase& window : kWindows)
        if (std::string(window.name) == name)
            window.show([](wxTopLevelWindow* shown, const wxString& view) { InspectWindow(shown, view, true); });
}

TEST(LargerText, TheToolsSheetShowsEveryControlInItsWindowOnA1280x1024Screen) { InspectInView("tools sheet"); }

TEST(LargerText, TheSettingsSheetShowsEveryControlInItsWindowOnA1280x1024Screen) { InspectInView("settings sheet"); }

TEST(LargerText, TheSearchAndToolbarDialogsShowEveryControlInTheirWindowsOnA1280x1024Screen)
{
    InspectInView("search and toolbar dialogs");
}

TEST(LargerText, TheBuildQuestionsShowEveryControlInTheirWindowsOnA1280x1024Screen) { InspectInView("build questions"); }

// Whether the whole of `control` shows without scrolling: inside the visible client
// area of every window that holds it.
bool InView(wxWindow* control)
{
    const wxRect rect = ScreenRect(control);
    for (wxWindow* holder = control->GetParent(); holder; holder = holder->GetParent()) {
        if (!wxRect(holder->ClientToScreen(wxPoint(0, 0)), holder->GetClientSize()).Contains(rect))
            return false;
        if (holder->IsTopLevel())
            break;
    }
    return true;
}

// The tools' options windows and the run's questions fit the screen, every control
// reachable and their Ok and Cancel buttons in view, whatever scrolls; tests/CMakeLists.txt
// runs it at twice the text size on a 1024x768 screen too.
TEST(LargerText, TheToolOptionsAndTheRunsQuestionsAreUsableOnASmallScreen)
{
    for (const char* name : {"tool options dialogs", "build questions"})
        for (const WindowCase& window : kWindows)
            if (std::string(window.name) == name)
                window.show([](wxTopLevelWindow* shown, const wxString& view) {
                    InspectWindow(shown, view, false);
                    for (const char* label : {"&Ok", "&Cancel"}) {
                        wxWindow* button = wxWindow::FindWindowByLabel(label, shown);
                        ASSERT_NE(button, nullptr) << view << " " << label;
                        EXPECT_TRUE(InView(button)) << view << ": " << Describe(button) << " is scrolled away";
                    }
                });
}

}  // namespace
}  // namespace velmora
