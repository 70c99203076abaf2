// Entry point of the window tests: a wx application without a main window, so that
// each test can make and destroy the windows it checks. Needs a display (Xvfb in CI).
#include <gtest/gtest.h>
#include <wx/wx.h>

namespace {
class UiTestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};
}  // namespace

wxIMPLEMENT_APP_NO_MAIN(UiTestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxDISABLE_DEBUG_SUPPORT();
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "window tests need a display (run them under xvfb-run)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
