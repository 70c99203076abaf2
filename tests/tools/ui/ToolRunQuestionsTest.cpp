// A tool run through the real engine, used by keys and the mouse: the question for a new
// name of an output that exists already is whole and stands on its run's window, and
// cancelling it ends the run without a word of success; what is typed into an options
// window and kept with Enter is what the run does.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <chrono>
#include <mutex>
#include <vector>

#include "../../filelists/StoreFixture.h"
#include "fixtures/Fixtures.h"
#include "platform/Profile.h"
#include "resources/ids.h"
#include "support/FakeShell.h"
#include "support/ui/ListAdds.h"
#include "support/ui/UserInput.h"
#include "tools/ToolRun.h"
#include "tools/ui/CPDFToolsPropertySheet.h"
#include "tools/ui/ToolOptionsDialogs.h"

namespace {

namespace fs = std::filesystem;
using velmora::test::DropOnList;
using velmora::test::UserInput;
using velmora::test::WaitUntil;

wxPoint Middle(wxWindow* window) { return wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2); }
wxPoint MiddleOnScreen(wxWindow* window) { return window->ClientToScreen(Middle(window)); }

wxTopLevelWindow* ShownWindowTitled(const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown() && window->GetLabel() == title)
            return dynamic_cast<wxTopLevelWindow*>(window);
    return nullptr;
}

CToolOptionsDlg* ShownOptionsWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<CToolOptionsDlg*>(window); dialog && dialog->IsShown())
            return dialog;
    return nullptr;
}

// What the toolkit gave the control, against the least it asks for: a button lower than
// that shows no label.
bool AllocatedWhole(wxWindow* control)
{
    GtkWidget* widget = control->GetHandle();
    int least = 0;
    gtk_widget_get_preferred_height(widget, &least, nullptr);
    int leastWidth = 0;
    gtk_widget_get_preferred_width(widget, &leastWidth, nullptr);
    return gtk_widget_get_mapped(widget) && gtk_widget_get_allocated_height(widget) >= least &&
           gtk_widget_get_allocated_width(widget) >= leastWidth;
}

std::string PageCount(const fs::path& pdf)
{
    return velmora::test::RunCommand("qpdf --show-npages " + velmora::test::ShellQuote(pdf.string()));
}

class ToolRunQuestionsTest : public testing::Test {
protected:
    ToolRunQuestionsTest()
    {
        shell.freeBytes = 1u << 30;
        services.lists.pdfInfo = &pdfInfo;
        services.shell = &shell;
        services.driver = &engine;
        sheet = new CPDFToolsPropertySheet(nullptr, &profile, services);
        fs::create_directory(dir / "out");
    }
    ~ToolRunQuestionsTest() override
    {
        sheet->Destroy();
        wxYield();
    }
    wxString Path(const std::string& name) { return wxString::FromUTF8((dir / name).string()); }
    void SetField(wxWindow* page, int id, const wxString& text)
    {
        wxDynamicCast(page->FindWindow(id), wxTextCtrl)->ChangeValue(text);
    }
    void WritePdf(const std::string& name, int pages)
    {
        velmora::test::PdfOptions options;
        options.pages = pages;
        velmora::test::WritePdf((dir / name).string(), options);
    }
    // The run's end messages, kept as the worker shows them.
    void KeepEnds(CToolPageBase* page)
    {
        page->GetProgress().showEnd = [this](const wxString& text, const wxString&, velmora::MessageIcon) {
            std::lock_guard lock(endsMutex);
            ends.push_back(text);
        };
    }
    std::vector<wxString> Ends()
    {
        std::lock_guard lock(endsMutex);
        return ends;
    }
    void Press(CToolPageBase* page, int id)
    {
        wxWindow* button = page->FindWindow(id);
        ASSERT_NE(button, nullptr);
        in.Click(button, Middle(button));
    }

    velmora::test::TempDir dir;
    velmora::MemoryProfile profile;
    velmora::FakeShell shell;
    velmora::test::FakePdfInfo pdfInfo;
    velmora::EngineToolDriver engine;
    ToolPageServices services;
    CPDFToolsPropertySheet* sheet;
    UserInput in;
    std::mutex endsMutex;
    std::vector<wxString> ends;
};

// The output of a merge exists: the run asks for a new name. The question shows its Ok
// and Cancel buttons whole and stands in the middle of the run's window; Esc cancels
// it, nothing is written and the run says so.
TEST_F(ToolRunQuestionsTest, TheNewNameQuestionOfAMergeIsWholeCentredAndItsCancelIsNoSuccess)
{
    WritePdf("a.pdf", 2);
    WritePdf("b.pdf", 3);
    velmora::test::MakeFile(dir / "out" / "merged.pdf", 7);
    CPDFToolsPDFFileMergerPropertyPage* page = sheet->GetFileMergerPage();
    KeepEnds(page);
    ASSERT_TRUE(DropOnList(page->GetSourceListView(), {Path("a.pdf"), Path("b.pdf")}));
    SetField(page, CPDFToolsPDFFileMergerPropertyPage::kIds.name, "merged");
    SetField(page, CPDFToolsPDFFileMergerPropertyPage::kIds.location, Path("out"));
    sheet->OpenOnPage(ids::tools::kOpenMerger);
    ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));

    // The run and its question are modal: they are looked at from the event loop while
    // they show, and the question answered there.
    struct Seen {
        bool asked = false;
        wxString buttons;  // the buttons not whole
        wxPoint runMiddle, questionMiddle;
    } seen;
    const auto started = std::chrono::steady_clock::now();
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxTopLevelWindow* question = ShownWindowTitled("Get New PDF File Name");
        const bool late = std::chrono::steady_clock::now() - started > std::chrono::seconds(20);
        if (!question || !question->IsActive()) {
            if (late) {  // the test fails rather than hangs
                look.Stop();
                if (question)
                    question->Close();
            }
            return;
        }
        // The toolkit allocates the buttons once it has mapped them.
        wxString notWhole;
        for (int id : {wxID_OK, wxID_CANCEL})
            if (wxWindow* button = question->FindWindow(id); !button || !AllocatedWhole(button))
                notWhole += wxString::Format(" %s (%dx%d)", button ? button->GetLabel() : "missing",
                                             button ? gtk_widget_get_allocated_width(button->GetHandle()) : 0,
                                             button ? gtk_widget_get_allocated_height(button->GetHandle()) : 0);
        if (!notWhole.empty() && std::chrono::steady_clock::now() - started < std::chrono::seconds(3))
            return;
        look.Stop();
        seen.asked = true;
        seen.buttons = notWhole;
        wxWindow* run = &page->GetProgress();
        seen.runMiddle = MiddleOnScreen(run);
        seen.questionMiddle = MiddleOnScreen(question);
        in.Key(WXK_ESCAPE);
    });
    look.Start(50);
    in.Key('M', wxMOD_ALT);  // "&Merge all PDF"
    ASSERT_TRUE(WaitUntil([&] { return !Ends().empty() && !sheet->IsInModalStep(); }));
    look.Stop();
    ASSERT_TRUE(seen.asked);
    EXPECT_EQ(seen.buttons, "") << "cut off";
    EXPECT_LE(std::abs(seen.runMiddle.x - seen.questionMiddle.x), 8)
        << "run at " << seen.runMiddle.x << ", question at " << seen.questionMiddle.x;
    EXPECT_LE(std::abs(seen.runMiddle.y - seen.questionMiddle.y), 8)
        << "run at " << seen.runMiddle.y << ", question at " << seen.questionMiddle.y;
    EXPECT_EQ(Ends(), (std::vector<wxString>{"Merging source PDF files has been canceled.\nNo file was written."}));
    EXPECT_EQ(fs::file_size(dir / "out" / "merged.pdf"), 7u);
}

// Pages typed into the extractor's options and kept with Enter are the pages the run
// writes.
TEST_F(ToolRunQuestionsTest, EnterInTheExtractorsOptionsKeepsThePagesTypedForTheRun)
{
    WritePdf("six.pdf", 6);
    CPDFToolsPDFPageExtractorPropertyPage* page = sheet->GetPageExtractorPage();
    KeepEnds(page);
    ASSERT_TRUE(DropOnList(page->GetSourceListView(), {Path("six.pdf")}));
    SetField(page, CPDFToolsPDFPageExtractorPropertyPage::kIds.location, Path("out"));
    sheet->OpenOnPage(ids::tools::kOpenExtractor);
    ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));
    in.Key('O', wxMOD_ALT);  // "&Options"
    ASSERT_TRUE(WaitUntil([] { return ShownOptionsWindow() != nullptr; }));
    CToolOptionsDlg* options = ShownOptionsWindow();
    ASSERT_TRUE(velmora::test::ShowAndFocus(options));
    const auto& selection = CPDFPageExtractorOptionsDlg::kSelectionIds;
    wxWindow* listRadio = options->FindWindow(selection.listRadio);
    in.Click(listRadio, wxPoint(8, listRadio->GetClientSize().y / 2));
    auto* list = wxDynamicCast(options->FindWindow(selection.list), wxTextCtrl);
    ASSERT_TRUE(WaitUntil([&] { return list->IsEnabled(); }));
    in.Click(list, Middle(list));
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == list; }));
    in.Type("2-4");
    ASSERT_TRUE(WaitUntil([&] { return list->GetValue() == "2-4"; }));
    in.Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return ShownOptionsWindow() == nullptr && sheet->IsEnabled(); }));
    EXPECT_EQ(page->GetOptions().Committed().pageList, "2-4");

    in.Key('E', wxMOD_ALT);  // "&Extract all PDF"
    ASSERT_TRUE(WaitUntil([&] { return !Ends().empty() && !sheet->IsInModalStep(); }));
    EXPECT_EQ(Ends(), (std::vector<wxString>{"Extracting source PDF pages successful!"}));
    EXPECT_EQ(PageCount(dir / "out" / "six_ExtractedOk.pdf"), "3\n");
}

}  // namespace
