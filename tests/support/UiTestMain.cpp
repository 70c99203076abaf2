// Entry point of the window tests: a wx application without a main window, so that
// each test can make and destroy the windows it checks. Needs a display (Xvfb in CI).
#include <gtest/gtest.h>
#include <wx/wx.h>

namespace {
class UiTestApp : public wxApp {
public:
    bool OnInit() override
    {
        // As the program does at start: images load and save in every format.
        wxInitAllImageHandlers();
        return true;
    }
};
}  // namespace

wxIMPLEMENT_APP_NO_MAIN(UiTestApp);

namespace {
// Builds without NDEBUG (the sanitizer builds) keep wx's assertions, whose default
// handler opens a modal dialog that no one answers under Xvfb: the test hangs until
// ctest's timeout. Print them instead, so the run goes on and the log names them.
void PrintAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    fprintf(stderr, "wx assertion failed: %s:%d in %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
            static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
            static_cast<const char*>(msg.utf8_str()));
}
}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxDISABLE_DEBUG_SUPPORT();
#ifndef NDEBUG
    wxSetAssertHandler(PrintAssert);
#endif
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
