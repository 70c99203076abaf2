// What a screen reader calls the progress bars of the build window and the tools'
// progress windows: the title of the group each stands in, so that "18 percent" is
// heard with what it counts.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/gauge.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/FakeBuildSource.h"
#include "engine/MainWindowAccess.h"
#include "engine/SettingsPagesValues.h"
#include "engine/ui/BuildWindow.h"
#include "resources/ids.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
#include "tools/ui/CPDFToolsPDFDocInfoFinderAdvancedPropertyPage.h"
#include "tools/ui/CToolProgressDlg.h"

namespace velmora {
namespace {

// Answers the build window's questions about the main window with fixed values: a normal launch,
// no recursive build, and nothing to do when asked to restore from the tray.
class MainWindow : public MainWindowAccess {
public:
    int GetLaunchMode() const override { return ids::launch::kNormal; }
    bool IsRecursiveBuild() const override { return false; }
    void RestoreFromTray() override {}
};

// The names of the window's bars, in the order they were made (top to bottom).
std::vector<wxString> BarNames(wxWindow* window)
{
    std::vector<wxGauge*> bars;
    // A std::function rather than a plain lambda, so that the lambda can call itself through the
    // captured reference. The walk goes depth first: each bar is taken before its own children,
    // and siblings come in the order GetChildren gives them.
    std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (auto* bar = dynamic_cast<wxGauge*>(child))
                bars.push_back(bar);
            collect(child);
        }
    };
    collect(window);
    std::vector<wxString> names;
    for (wxGauge* bar : bars) {
        // The accessible object GTK keeps for the bar's widget carries the name a screen reader
        // says. A bar with no name gives null, which is kept as an empty string so that the
        // failure shows which bar lacks a name.
        const char* name = atk_object_get_name(gtk_widget_get_accessible(bar->GetHandle()));
        names.push_back(wxString::FromUTF8(name ? name : ""));
    }
    return names;
}

// Each case builds its window afresh and compares the names of all its bars, top to bottom, with
// the group titles expected.
TEST(ProgressBarNames, EachBarIsCalledByItsGroupsTitle)
{
    test::FakeBuildSource source;
    MainWindow mainWindow;
    FakeShell shell;
    FakePower power;
    // `window` only labels a failing case; `make` returns a new dialog that the loop then owns;
    // `names` lists one expected name per bar, in the order BarNames returns them.
    const struct {
        const char* window;
        std::function<wxDialog*()> make;
        std::vector<wxString> names;
    } cases[] = {
        {"build window",
         [&] {
             // The fakes are declared before the table and live through the whole loop, so the
             // build window may keep their addresses for as long as it exists.
             return new BuildWindow(nullptr, BuildServices{nullptr, &source, &mainWindow, &shell, &power},
                                    SettingsPagesValues{}, 1);
         },
         {"Building", "Multi-page TIFF / PDF File"}},
        {"merger", [] { return new CToolProgressDlg(nullptr, ToolKind::kMerger); },
         {"All PDF Files", "Current PDF Pages"}},
        {"splitter", [] { return new CToolProgressDlg(nullptr, ToolKind::kSplitter); },
         {"All PDF Files", "Current PDF Pages"}},
        {"extractor", [] { return new CToolProgressDlg(nullptr, ToolKind::kExtractor); },
         {"All PDF Files", "Current PDF Pages"}},
        {"remover", [] { return new CToolProgressDlg(nullptr, ToolKind::kRemover); },
         {"All PDF Files", "Current PDF Pages"}},
        {"finder", [] { return new CPDFDocInfoFinderAdvancedProgressDlg(nullptr); },
         {"Analyzing Folders", "Analyzing Files"}},
    };
    for (const auto& each : cases) {
        // The unique_ptr deletes each dialog at the end of its pass, so at most one of the windows
        // exists at a time.
        std::unique_ptr<wxDialog> window(each.make());
        EXPECT_EQ(BarNames(window.get()), each.names) << each.window;
    }
}

}  // namespace
}  // namespace velmora
