// The Page Header & Footer and Watermarks pages: their controls, refusals, the colour
// picker, the macro menu and the histories written at OK.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include "../WxStringPrinter.h"
#include "SheetFixture.h"
#include "resources/ids.h"
#include "controls/ui/CColorPicker.h"
#include "controls/ui/CColorPopupWnd.h"
#include "controls/ui/CFontNameCombo.h"
#include "controls/ui/CHistoryComboWithToolTip.h"
#include "settings/ui/CPDFSettingsPDFPageHeaderFooterPropertyPage.h"
#include "settings/ui/CPDFSettingsPDFWatermarksPropertyPage.h"
#include "support/ui/UserInput.h"

using namespace velmora;
using velmora::test::SheetFixture;
using namespace ids::settings;
constexpr const HeaderFooterControls& kHeader = kHeaderControls;
constexpr const HeaderFooterControls& kFooter = kFooterControls;

namespace {

// Fixture for the Header & Footer and Watermarks tests. It adds four helpers: one writes an image
// file into the temporary folder, one gets a history combo box, one sends a macro-menu command,
// and one drives the colour picker with synthesized mouse and key input.
class DecorationPagesTest : public SheetFixture {
protected:
    // Writes a small file with the given name into the fixture's temporary folder and returns its
    // full path, so the existence checks at OK find a real file; only the path matters, not the
    // content.
    wxString MakeImage(const char* name)
    {
        std::filesystem::path path = folder_.path() / name;
        std::ofstream(path) << "image";
        return wxString::FromUTF8(path.string());
    }
    // Typed access to a history combo box on the given page, for the content and web-link boxes.
    CHistoryComboWithToolTip* Box(int tab, int id) { return Control<CHistoryComboWithToolTip>(tab, id); }
    // Sends a wxEVT_MENU command with the given id straight to the page's event handling, which
    // has the same effect as choosing that macro item, without opening any menu.
    void Menu(int tab, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        dialog_->GetPage(tab)->ProcessWindowEvent(event);
    }
    // Clicks the colour picker, moves over its popup with the arrow keys and presses
    // Enter, as a person does.
    void PickColour(int tab, int id, std::initializer_list<int> keys)
    {
        // Showing and focusing the dialog comes first, because synthesized input only reaches a
        // shown, focused window; the click lands 6 pixels in from the picker's left edge, half-way
        // down.
        auto* picker = Control<CColorPicker>(tab, id);
        ASSERT_TRUE(velmora::test::ShowAndFocus(dialog_));
        in_.Click(picker, wxPoint(6, picker->GetClientSize().y / 2));
        // The keys are sent only once the popup exists, or they would reach the dialog instead of
        // the grid.
        ASSERT_TRUE(velmora::test::WaitUntil([&] { return picker->GetPopup() != nullptr; }));
        for (int key : keys)
            in_.Key(key);
        in_.Key(WXK_RETURN);
        // Waiting for the popup to close ensures the picked colour is in the picker before the
        // caller reads GetColor.
        ASSERT_TRUE(velmora::test::WaitUntil([&] { return !picker->IsPopupOpen(); }));
    }

    // Synthesized user input shared by PickColour and the tests themselves.
    velmora::test::UserInput in_;
};

}  // namespace

TEST_F(DecorationPagesTest, HeaderFooterFirstStartEditsAndOk)
{
    const int tab = kTabHeaderFooter;
    Open(tab);
    auto* header = dialog_->GetPage(tab);
    // Defaults on a first start: both types are text, and the header is centred.
    EXPECT_EQ(Control<wxChoice>(tab, kHeader.type)->GetStringSelection(), "Text page header");
    EXPECT_EQ(Control<wxChoice>(tab, kFooter.type)->GetStringSelection(), "Text page footer");
    EXPECT_EQ(Control<wxChoice>(tab, kHeader.position)->GetStringSelection(), "Center");
    EXPECT_EQ(Control<wxChoice>(tab, kFooter.fitMode)->GetStringSelection(), "Section mode");
    EXPECT_EQ(Control<wxChoice>(tab, kFooter.size)->GetStringSelection(), "Auto size");
    EXPECT_EQ(Control<wxChoice>(tab, kFooter.render)->GetStringSelection(), "Fill text");
    // The first font is selected, and the header colour reads as 0.
    EXPECT_EQ(Control<CFontNameCombo>(tab, kHeader.font)->GetSelection(), 0);
    EXPECT_EQ(Control<CColorPicker>(tab, kHeader.color)->GetColor(), 0u);
    EXPECT_FALSE(header->FindWindow(kHeader.fitOptions)->IsEnabled()) << "fit options are for images";
    EXPECT_TRUE(Box(tab, kHeader.content)->GetValue().empty());

    // A macro replaces what was typed since; typing after it is what OK commits.
    Box(tab, kHeader.content)->ChangeValue("typed");
    // The page-number macro leaves only "#[PageNumber]" in the box; the "typed" text set with
    // ChangeValue is gone.
    Menu(tab, ids::settings::kHeaderPageNumber);
    EXPECT_EQ(Box(tab, kHeader.content)->GetValue(), "#[PageNumber]");
    Box(tab, kHeader.content)->ChangeValue("Page #[PageNumber] of report");
    // Switching the type away and back shows the dialog text again.
    Select(tab, kHeader.type, 1);
    EXPECT_TRUE(header->FindWindow(kHeader.fitOptions)->IsEnabled());
    EXPECT_FALSE(header->FindWindow(kHeader.font)->IsEnabled());
    EXPECT_EQ(Box(tab, kHeader.content)->GetValue(), "");
    Select(tab, kHeader.type, 0);
    EXPECT_EQ(Box(tab, kHeader.content)->GetValue(), "#[PageNumber]");
    // This time the macro is appended to the shown text, giving "#[PageNumber]" followed by
    // "#[BuildTime]".
    Menu(tab, ids::settings::kHeaderBuildTime);
    EXPECT_EQ(Box(tab, kHeader.content)->GetValue(), "#[PageNumber]#[BuildTime]");
    // This value is what OK should commit as the header content.
    Box(tab, kHeader.content)->ChangeValue("Page #[PageNumber]");
    Box(tab, kHeader.webLink)->ChangeValue("https://example.org/h");

    // The footer: a colour from the grid (while the type is text, which enables the
    // picker), then an image chosen with "...", a font and a size.
    PickColour(tab, kFooter.color, {WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RIGHT});  // custom, automatic, cell 0, cell 1
    // chosenImage_ is set before "..." is clicked, so the browse puts this path into the footer
    // content box, as the next check shows.
    chosenImage_ = MakeImage("footer.png");
    Select(tab, kFooter.type, 1);
    Click(tab, kFooter.browse);
    EXPECT_EQ(Box(tab, kFooter.content)->GetValue(), chosenImage_);
    // Font index 2 is committed both as an index and as the font's name, as the checks after OK
    // show.
    Control<CFontNameCombo>(tab, kFooter.font)->SetSelection(2);
    // Selecting index 19 in the size list commits a size of 19.
    Select(tab, kFooter.size, 19);
    // One UP from where the popup starts lands on the automatic box, whose value is kColorDefault.
    PickColour(tab, kHeader.color, {WXK_UP});                                  // the automatic box
    EXPECT_EQ(Control<CColorPicker>(tab, kHeader.color)->GetColor(), kColorDefault);

    // A true result means every page accepted OK; no message may have been shown on the way.
    ASSERT_TRUE(dialog_->ConfirmSheet());
    EXPECT_TRUE(messages_.empty());
    const HeaderFooterSettings& page = *sheet_->GetHeaderFooterPage();
    EXPECT_EQ(page.GetPageTextHeaderContent(), "Page #[PageNumber]");
    EXPECT_EQ(page.GetPageHeaderWebLink(), "https://example.org/h");
    EXPECT_EQ(page.GetPageFooterType(), 1);
    EXPECT_EQ(page.GetPageImageFooterContent(), chosenImage_);
    EXPECT_EQ(page.GetTextPageFooterFontIndex(), 2);
    EXPECT_EQ(page.GetTextPageFooterFontName(), "Liberation Mono");
    EXPECT_EQ(page.GetTextPageFooterSize(), 19);
    // Committed() keeps the automatic colour as kColorDefault, while the red getter just below
    // reports it as 0.
    EXPECT_EQ(page.Committed().header.colour, kColorDefault);
    EXPECT_EQ(page.Committed().footer.colour, Rgb(165, 42, 0));
    EXPECT_EQ(page.GetTextPageHeaderColorR(), 0) << "the automatic colour is saved as black";

    // The histories reached the profile at OK, before any save of the pages.
    const wxString section = "Settings\\PDFPageHeader&Footer";
    // Each history writes its newest value both as entry 0 and under the plain key without a
    // number.
    EXPECT_EQ(profile_.GetProfileString(section, "PDFPageHeader&Footer_PageHeaderContentMRU0"), "Page #[PageNumber]");
    EXPECT_EQ(profile_.GetProfileString(section, "PDFPageHeader&Footer_PageHeaderContentMRU"), "Page #[PageNumber]");
    EXPECT_EQ(profile_.GetProfileString(section, "PDFPageHeader&Footer_PageHeaderWebLinkMRU0"), "https://example.org/h");
    EXPECT_EQ(profile_.GetProfileString(section, "PDFPageHeader&Footer_PageFooterContentMRU0"), chosenImage_);
    // OK writes only the histories; page values such as the header type reach the profile only
    // through SaveAllSettings.
    EXPECT_FALSE(profile_.HasEntry(section, "PDFPageHeader&Footer_PageHeaderType"));
    // The picked colour is what the pages save.
    sheet_->SaveAllSettings();
    // The RGB parts of the footer colour are stored as three integer keys; -1 as the default shows
    // that a missing key fails the check.
    const wxString colour = "PDFPageHeader&Footer_TextPageFooterColor_";
    EXPECT_EQ(profile_.GetProfileInt(section, colour + "R", -1), 165);
    EXPECT_EQ(profile_.GetProfileInt(section, colour + "G", -1), 42);
    EXPECT_EQ(profile_.GetProfileInt(section, colour + "B", -1), 0);

    // Opened again, the boxes show their histories and the committed values.
    dialog_->Destroy();
    Open(tab);
    EXPECT_EQ(Box(tab, kHeader.content)->GetValue(), "Page #[PageNumber]");
    // The header history holds a single entry, because only one content value was committed.
    EXPECT_EQ(Box(tab, kHeader.content)->GetCount(), 1u);
    EXPECT_EQ(Control<CFontNameCombo>(tab, kFooter.font)->GetValue(), "Liberation Mono");
    EXPECT_EQ(Control<CColorPicker>(tab, kHeader.color)->GetColor(), kColorDefault);
}

// Where the toolkit put a shown menu: its left and right edge on the screen.
std::pair<int, int> MenuEdges(wxMenu& menu)
{
    using Get = void* (*)(void*);
    using Origin = int (*)(void*, int*, int*);
    using Width = int (*)(void*);
    // The GTK and GDK functions are looked up at run time among the already loaded libraries, once
    // per process through the statics. This works only on the GTK port and only while the menu is
    // shown.
    static const auto toplevel = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "gtk_widget_get_toplevel"));
    static const auto window = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto origin = reinterpret_cast<Origin>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
    static const auto width = reinterpret_cast<Width>(dlsym(RTLD_DEFAULT, "gdk_window_get_width"));
    // m_menu is the wxMenu's GTK widget; its toplevel is the popup window that holds it on screen.
    void* gdkWindow = window(toplevel(menu.m_menu));
    int x = 0;
    int y = 0;
    origin(gdkWindow, &x, &y);
    // The origin gives the left edge in screen coordinates, and adding the width gives the right
    // edge, one past the last pixel.
    return {x, x + width(gdkWindow)};
}

// The "..." button of a text area opens the macro menu under it, right-aligned to it;
// an item chosen with the keys adds its macro.
TEST_F(DecorationPagesTest, MacroMenuOpensRightAlignedUnderItsButton)
{
    const int tab = kTabHeaderFooter;
    Open(tab);
    ASSERT_TRUE(velmora::test::ShowAndFocus(dialog_));
    wxWindow* button = dialog_->GetPage(tab)->FindWindow(kHeader.browse);
    ASSERT_NE(button, nullptr);
    wxMenu* shown = nullptr;
    // The menu is captured when it opens on the button; Skip lets the normal handling go on.
    button->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        shown = event.GetMenu();
        event.Skip();
    });
    std::pair<int, int> edges{-1, -1};
    // The click below blocks while the popup menu runs its own modal loop, so the measuring and
    // the keys happen in this callback inside that loop. Down and Return choose the first item,
    // the page-number macro.
    velmora::test::WhenModalLoopRuns([&] {
        velmora::test::WaitUntil([&] { return shown != nullptr; }, 2000);
        if (shown)
            edges = MenuEdges(*shown);
        in_.Key(WXK_DOWN);
        in_.Key(WXK_RETURN);
    }, 300);
    // A click in the button's centre opens the macro menu.
    in_.Click(button, wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2));
    velmora::test::WaitUntil([&] { return Box(tab, kHeader.content)->GetValue() == "#[PageNumber]"; }, 3000);
    const wxRect rect = button->GetScreenRect();
    // GetRight is the last pixel of the button, so adding 1 matches the one-past edge from
    // MenuEdges; 2 pixels are tolerated.
    EXPECT_NEAR(edges.second, rect.GetRight() + 1, 2) << "the menu's right edge is the button's";
    EXPECT_LT(edges.first, rect.x) << "the menu is wider than the button and reaches left";
    EXPECT_EQ(Box(tab, kHeader.content)->GetValue(), "#[PageNumber]");
}

TEST_F(DecorationPagesTest, MissingImageFilesRefuseOkOnTheirPage)
{
    const wxString present = MakeImage("present.jpg");
    const wxString missing = wxString::FromUTF8((folder_.path() / "gone.jpg").string());
    const wxString folder = wxString::FromUTF8(folder_.path().string());
    // One row per check. An empty message means OK must succeed; otherwise exactly that text and
    // caption are shown, and the sheet returns to the row's tab.
    struct Case {
        const char* what;
        int tab;
        int headerType;  // or the watermark's type
        wxString headerPath;
        int footerType;
        wxString footerPath;
        wxString message;
        wxString caption;
    };
    const wxString hf = "PDF Page Header & Footer";
    // The rows show the order of the checks: with both images missing only the header is named, so
    // the header is checked before the footer. Text types pass even when empty, and an existing
    // folder passes as an image path.
    const Case cases[] = {
        {"text header and footer, empty", kTabHeaderFooter, 0, "", 0, "", "", ""},
        {"image footer deleted, text header", kTabHeaderFooter, 0, "", 1, missing,
         "Destination image file for PDF page footer does not exist.", hf},
        {"image header missing", kTabHeaderFooter, 1, missing, 1, missing,
         "Destination image file for PDF page header does not exist.", hf},
        {"image header present, footer missing", kTabHeaderFooter, 1, present, 1, missing,
         "Destination image file for PDF page footer does not exist.", hf},
        {"images present (a folder counts)", kTabHeaderFooter, 1, present, 1, folder, "", ""},
        {"text watermark, empty", kTabWatermarks, 0, "", 0, "", "", ""},
        {"image watermark missing", kTabWatermarks, 1, missing, 0, "",
         "Destination image file for watermark does not exist.", "Watermarks"},
        {"image watermark present", kTabWatermarks, 1, present, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages_.clear();
        // Reloading from the profile before each row keeps one row's edits from reaching the next
        // dialog.
        sheet_->LoadAllSettings();
        Open(c.tab);
        if (c.tab == kTabHeaderFooter) {
            Select(c.tab, kHeader.type, c.headerType);
            Box(c.tab, kHeader.content)->ChangeValue(c.headerPath);
            Select(c.tab, kFooter.type, c.footerType);
            Box(c.tab, kFooter.content)->ChangeValue(c.footerPath);
        } else {
            Select(c.tab, watermarks::kType, c.headerType);
            Box(c.tab, watermarks::kContent)->ChangeValue(c.headerPath);
        }
        // Leaving the page succeeds even with a missing file, because the files are checked only
        // at OK, and OK must then bring the sheet back to the page.
        ASSERT_TRUE(dialog_->SwitchToTab(kTabGeneral));
        EXPECT_EQ(dialog_->ConfirmSheet(), c.message.empty());
        if (!c.message.empty()) {
            ASSERT_EQ(messages_.size(), 1u);
            EXPECT_EQ(messages_[0].text, c.message);
            EXPECT_EQ(messages_[0].caption, c.caption);
            EXPECT_EQ(dialog_->GetCurrentTab(), c.tab);
        }
        // dialog_ is cleared after Destroy so the next Open starts a fresh dialog and the fixture
        // keeps no pointer to the destroyed one.
        dialog_->Destroy();
        dialog_ = nullptr;
    }
}

TEST_F(DecorationPagesTest, WatermarkEditsRotationArrowsAndHistories)
{
    const int tab = kTabWatermarks;
    const wxString section = "Settings\\Watermarks";
    // Twenty history entries, MRU0 to MRU19, are seeded, and the plain key is set to "old 3". The
    // box lists all twenty but shows the dialog's own empty text.
    for (int i = 0; i < 20; ++i)
        profile_.WriteProfileString(section, wxString::Format("Watermarks_WatermarkContentMRU%d", i),
                                    wxString::Format("old %d", i));
    profile_.WriteProfileString(section, "Watermarks_WatermarkContentMRU", "old 3");
    Open(tab);
    auto* page = dialog_->GetPage(tab);
    EXPECT_EQ(Control<wxChoice>(tab, watermarks::kHorizontal)->GetStringSelection(), "Center");
    EXPECT_EQ(Control<wxChoice>(tab, watermarks::kVertical)->GetStringSelection(), "Center");
    EXPECT_EQ(Control<wxTextCtrl>(tab, watermarks::kTextRotation)->GetValue(), "0");
    EXPECT_FALSE(page->FindWindow(watermarks::kBrowse)->IsEnabled()) << "\"...\" is for images";
    EXPECT_FALSE(page->FindWindow(watermarks::kFitOption)->IsEnabled());
    EXPECT_EQ(Box(tab, watermarks::kContent)->GetValue(), "") << "the dialog text, not the history's";
    EXPECT_EQ(Box(tab, watermarks::kContent)->GetCount(), 20u);

    // This text differs only in case from a history entry; it is not committed, because the type
    // is switched to image before OK.
    Box(tab, watermarks::kContent)->ChangeValue("OLD 7");
    Box(tab, watermarks::kTextWebLink)->ChangeValue("https://example.org/t");
    Select(tab, watermarks::kEffect, 2);
    Control<CFontNameCombo>(tab, watermarks::kFont)->SetSelection(1);
    // DOWN from the popup's start reaches the custom box, and UP from there wraps to the last
    // cell, which is white.
    PickColour(tab, watermarks::kColor, {WXK_DOWN, WXK_UP});  // the custom box, then the last cell
    EXPECT_EQ(Control<CColorPicker>(tab, watermarks::kColor)->GetColor(), Rgb(255, 255, 255));

    // The arrows do not stop at 360; the next exchange refuses 361.
    Control<wxTextCtrl>(tab, watermarks::kTextRotation)->ChangeValue("360");
    // OnRotationSpin is called directly. The calls below show that the first argument selects the
    // image rotation field and the second chooses up; up takes 360 to 361.
    auto* watermarks = static_cast<CPDFSettingsPDFWatermarksPropertyPage*>(page);
    watermarks->OnRotationSpin(false, true);
    EXPECT_EQ(Control<wxTextCtrl>(tab, watermarks::kTextRotation)->GetValue(), "361");
    // Leaving the page checks the range 0 to 360 and refuses 361 with the message below.
    EXPECT_FALSE(dialog_->SwitchToTab(kTabGeneral));
    EXPECT_EQ(messages_.back().text, "Please enter an integer between 0 and 360.");
    // Two steps down take 361 back to 359, the value OK commits.
    watermarks->OnRotationSpin(false, false);
    watermarks->OnRotationSpin(false, false);
    EXPECT_EQ(Control<wxTextCtrl>(tab, watermarks::kTextRotation)->GetValue(), "359");
    // A step down from 0 in the image rotation field stays at 0.
    watermarks->OnRotationSpin(true, false);
    EXPECT_EQ(Control<wxTextCtrl>(tab, watermarks::kImageRotation)->GetValue(), "0") << "not below 0";
    // The messages are cleared so the emptiness check after OK sees only what OK reported.
    messages_.clear();

    // The text options stay while the image type is chosen; both sets are committed.
    chosenImage_ = MakeImage("mark.png");
    // The image type shows an empty box; the effect, font, colour, web link and rotation set for
    // text stay and are committed with the image settings.
    Select(tab, watermarks::kType, 1);
    EXPECT_EQ(Box(tab, watermarks::kContent)->GetValue(), "");
    Click(tab, watermarks::kBrowse);
    Select(tab, watermarks::kFitOption, 3);
    Box(tab, watermarks::kImageWebLink)->ChangeValue("https://example.org/i");
    ASSERT_TRUE(dialog_->ConfirmSheet());
    EXPECT_TRUE(messages_.empty());

    const WatermarkSettings& w = *sheet_->GetWatermarksPage();
    EXPECT_EQ(w.GetWatermarkType(), 1);
    EXPECT_EQ(w.GetImageWatermarkContent(), chosenImage_);
    EXPECT_EQ(w.GetTextWatermarkContent(), "") << "read from the box only for the chosen type";
    EXPECT_EQ(w.GetTextWatermarkEffect(), 2);
    EXPECT_EQ(w.GetTextWatermarkWebLink(), "https://example.org/t");
    EXPECT_EQ(w.GetTextWatermarkRotationDegree(), 359);
    // Font index 1 is committed as a font name.
    EXPECT_EQ(w.GetTextWatermarkFontName(), "DejaVu Serif");
    // The white picked above commits a blue part of 255.
    EXPECT_EQ(w.GetTextWatermarkColorB(), 255);
    EXPECT_EQ(w.GetImageWatermarkFitOptions(), 3);
    EXPECT_EQ(w.GetImageWatermarkWebLink(), "https://example.org/i");

    // The Content history: the new text first, at most 20 entries.
    EXPECT_EQ(profile_.GetProfileString(section, "Watermarks_WatermarkContentMRU0"), chosenImage_);
    EXPECT_EQ(profile_.GetProfileString(section, "Watermarks_WatermarkContentMRU19"), "old 18");
    EXPECT_EQ(profile_.GetProfileString(section, "Watermarks_TextWatermarkWebLinkMRU0"), "https://example.org/t");
    EXPECT_EQ(profile_.GetProfileString(section, "Watermarks_ImageWatermarkWebLinkMRU"), "https://example.org/i");

    // The histories travel with the project file.
    const wxString project = wxString::FromUTF8((folder_.path() / "p.upr").string());
    sheet_->SaveProjectTo(nullptr, project);
    profile_.DeleteSection("Settings");
    sheet_->LoadProjectFrom(nullptr, project);
    EXPECT_EQ(profile_.GetProfileString(section, "Watermarks_ImageWatermarkWebLinkMRU0"), "https://example.org/i");
    EXPECT_EQ(sheet_->GetWatermarksPage()->GetTextWatermarkColorR(), 255);
}
