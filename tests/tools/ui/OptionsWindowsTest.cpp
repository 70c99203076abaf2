// The tool pages' options windows, opened and closed as a person does: while one is up
// only the tools sheet waits for it; the main window and the options window itself
// take clicks and keys.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <memory>

#include "platform/Profile.h"
#include "resources/ids.h"
#include "support/ui/UserInput.h"
#include "tools/ui/CPDFToolsPropertySheet.h"
#include "tools/ui/ToolOptionsDialogs.h"

namespace {

using velmora::test::Middle;
using velmora::test::ShowAndFocus;
using velmora::test::UserInput;
using velmora::test::WaitUntil;

CToolOptionsDlg* OpenOptionsWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<CToolOptionsDlg*>(window); dialog && dialog->IsShown())
            return dialog;
    return nullptr;
}

struct Tool {
    int openCommand;
    const ToolPageIds& page;
    const CToolOptionsDlg::PasswordIds& password;
};

TEST(OptionsWindows, OnlyTheSheetWaitsForThem)
{
    const Tool tools[] = {
        {ids::tools::kOpenMerger, CPDFToolsPDFFileMergerPropertyPage::kIds, CPDFFileMergerOptionsDlg::kPasswordIds},
        {ids::tools::kOpenSplitter, CPDFToolsPDFFileSplitterPropertyPage::kIds,
         CPDFFileSplitterOptionsDlg::kPasswordIds},
        {ids::tools::kOpenExtractor, CPDFToolsPDFPageExtractorPropertyPage::kIds,
         CPDFPageExtractorOptionsDlg::kPasswordIds},
        {ids::tools::kOpenRemover, CPDFToolsPDFPageRemoverPropertyPage::kIds, CPDFPageRemoverOptionsDlg::kPasswordIds},
    };
    velmora::MemoryProfile profile;
    auto* main = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(20, 20), wxSize(300, 200));
    auto* mainButton = new wxButton(main, wxID_ANY, "main button", wxPoint(10, 10));
    int mainClicks = 0;
    mainButton->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++mainClicks; });
    ASSERT_TRUE(ShowAndFocus(main));
    auto* sheet = new CPDFToolsPropertySheet(nullptr, &profile, ToolPageServices{});
    UserInput in;
    // A modal window would hold the clicks below in its own loop: if one opens, note it
    // and close it, so that the test fails instead of waiting.
    auto modal = std::make_shared<bool>(false);

    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.page.options);
        sheet->OpenOnPage(tool.openCommand);
        ASSERT_TRUE(ShowAndFocus(sheet));
        wxWindow* options = sheet->FindWindow(tool.page.options);
        ASSERT_NE(options, nullptr);
        velmora::test::WhenModalLoopRuns([modal] {
            if (CToolOptionsDlg* dialog = OpenOptionsWindow(); dialog && dialog->IsModal()) {
                *modal = true;
                dialog->EndModal(wxID_CANCEL);
            }
        }, 2000);
        in.Click(options, Middle(options));
        ASSERT_TRUE(WaitUntil([] { return OpenOptionsWindow() != nullptr; }));
        CToolOptionsDlg* dialog = OpenOptionsWindow();
        EXPECT_FALSE(*modal);
        EXPECT_FALSE(dialog->IsModal());
        EXPECT_FALSE(sheet->IsEnabled()) << "the sheet waits for its options";

        // The main window takes a click meanwhile. It is brought forward first, as a
        // person would: the window manager may have put the sheet or the options over it.
        ASSERT_TRUE(ShowAndFocus(main));
        const int before = mainClicks;
        in.Click(mainButton, Middle(mainButton));
        EXPECT_TRUE(WaitUntil([&] { return mainClicks == before + 1; }));

        // The options window takes clicks and keys; Esc closes it and frees the sheet.
        ASSERT_TRUE(ShowAndFocus(dialog));
        wxWindow* radio = dialog->FindWindow(tool.password.applyGiven);
        in.Click(radio, wxPoint(6, radio->GetClientSize().y / 2));
        EXPECT_TRUE(WaitUntil([&] { return dialog->FindWindow(tool.password.password)->IsEnabled(); }))
            << "the password field follows its radio";
        in.Key(WXK_ESCAPE);
        EXPECT_TRUE(WaitUntil([] { return OpenOptionsWindow() == nullptr; }));
        EXPECT_TRUE(sheet->IsEnabled());
    }
    sheet->Destroy();
    main->Destroy();
    wxYield();
}

}  // namespace
