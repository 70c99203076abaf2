// The toolbars' text options, tooltips and images, the customisation dialog, and the
// combo box tip.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "support/ui/UserInput.h"
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/wx.h>

#include "app/ui/CButtonListBox.h"
#include "app/ui/CCustomizeDialog.h"
#include "controls/ui/CItemTipComboBox.h"
#include "app/ui/MainToolBars.h"
#include "app/ui/ToolbarImages.h"
#include "resources/ids.h"

namespace {

struct ToolbarTest : testing::Test {
    ToolbarTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "toolbar", wxDefaultPosition, wxSize(900, 200));
        toolbar = new CFolderToolBar(frame);
        toolbar->Init();
        frame->Show();
        wxYield();
    }
    ~ToolbarTest() override { frame->Destroy(); wxYield(); }

    wxFrame* frame;
    CFolderToolBar* toolbar;
};

TEST_F(ToolbarTest, TextOptionsDecideLabelsAndTips)
{
    struct Case {
        int option;
        int command;
        const char* label;
        const char* tip;
    };
    const Case cases[] = {
        {1, ids::frame::kUpOneLevel, "Up", ""},                 // selective: this one keeps its text
        {0, ids::frame::kUpOneLevel, "Up", ""},                 // all labels, no tips
        {2, ids::frame::kUpOneLevel, "", "Up"},                 // no labels, tips everywhere
        {2, ids::frame::kShowPdfOnly, "", "Show PDF Only"},
    };
    for (const Case& c : cases) {
        toolbar->SetTextOptions(c.option);
        wxAuiToolBarItem* item = toolbar->FindTool(c.command);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetLabel(), c.label) << c.option;
        EXPECT_EQ(item->GetShortHelp(), c.tip) << c.option;
    }
    // Labels under the icons: no button is wider than 76 pixels, long labels are cut.
    toolbar->SetTextOptions(0);
    for (int command : toolbar->GetCurrentCommands()) {
        if (command == 0)
            continue;
        const wxRect rect = toolbar->GetToolRect(command);
        EXPECT_GT(rect.width, 0) << command;
        EXPECT_LE(rect.width, CToolBarEx::kMaxLabelledButtonWidth) << command;
    }
    EXPECT_EQ(toolbar->FindTool(ids::frame::kUpOneLevel)->GetLabel(), "Up");
    toolbar->SetTextOptions(1);
    EXPECT_EQ(toolbar->FindTool(ids::frame::kShowPdfOnly)->GetLabel(), "Show PDF Only");
    EXPECT_TRUE(toolbar->FindTool(ids::frame::kShowFolders)->GetKind() == wxITEM_CHECK);
    EXPECT_TRUE(toolbar->FindTool(ids::frame::kSortFile)->HasDropDown());
    EXPECT_TRUE(toolbar->GetDisabledImage(0).IsOk());
    EXPECT_TRUE(toolbar->GetHotImage(10).IsOk());
}

TEST_F(ToolbarTest, CustomizeDialogEditsTheToolbarAndResets)
{
    toolbar->CheckButton(ids::frame::kShowFolders, true);
    CCustomizeDialog dialog(frame, toolbar);
    CButtonListBox* current = dialog.GetCurrentList();
    // The current buttons, then the empty end position.
    const int buttons = static_cast<int>(toolbar->GetCurrentCommands().size());
    EXPECT_EQ(current->GetCount(), buttons + 1u);
    EXPECT_EQ(current->GetString(1), "Separator");
    EXPECT_TRUE(current->IsEndEntry(buttons));
    EXPECT_EQ(current->GetString(buttons), "Separator");
    EXPECT_EQ(dialog.GetAvailableList()->GetString(0), "Separator");

    // The end position can be neither removed nor moved; adding there appends.
    current->SetSelection(buttons);
    dialog.RemoveSelected();
    dialog.MoveSelected(true);
    EXPECT_EQ(static_cast<int>(toolbar->GetCurrentCommands().size()), buttons);
    dialog.GetAvailableList()->SetSelection(0);
    dialog.AddSelected();
    EXPECT_EQ(toolbar->GetCurrentCommands().back(), 0);
    current->SetSelection(buttons);
    dialog.RemoveSelected();
    EXPECT_EQ(static_cast<int>(toolbar->GetCurrentCommands().size()), buttons);

    current->SetSelection(0);
    dialog.RemoveSelected();
    EXPECT_EQ(toolbar->GetCurrentCommands().front(), 0);
    EXPECT_FALSE(toolbar->FindTool(ids::frame::kUpOneLevel));
    EXPECT_EQ(dialog.GetAvailableList()->GetString(1), "Up");

    current->SetSelection(1);
    dialog.MoveSelected(true);
    EXPECT_EQ(toolbar->GetCurrentCommands()[0], ids::frame::kShowFolders);

    // The text option changes the toolbar while the dialog is open.
    dialog.SetTextOptions(2, false);
    EXPECT_EQ(toolbar->GetTextOptions(), 2);

    dialog.Reset();
    EXPECT_EQ(toolbar->GetCurrentCommands().front(), ids::frame::kUpOneLevel);
    EXPECT_EQ(toolbar->GetTextOptions(), 1);
    EXPECT_EQ(dialog.GetOptions()->GetChoice()->GetStringSelection(), "Selective text on right");
    EXPECT_TRUE(toolbar->IsButtonChecked(ids::frame::kShowFolders));
    EXPECT_TRUE(toolbar->GetToolToggled(ids::frame::kShowFolders));
}

// Draws entry n of a list into a fresh bitmap and says whether any pixel in `area`
// differs from the button face.
bool DrawsInto(const CButtonListBox& list, int n, bool selected, const wxRect& area)
{
    const wxRect rect(0, 0, 200, CButtonListBox::kItemSize);
    wxBitmap bitmap(rect.GetSize());
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    {
        wxMemoryDC dc(bitmap);
        list.DrawEntry(dc, rect, n, selected);
    }
    const wxImage image = bitmap.ConvertToImage();
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (image.GetRed(x, y) != face.Red() || image.GetGreen(x, y) != face.Green() ||
                image.GetBlue(x, y) != face.Blue())
                return true;
    return false;
}

TEST_F(ToolbarTest, CustomizeListsDrawImagesArrowsAndSeparators)
{
    CCustomizeDialog dialog(frame, toolbar);
    CButtonListBox* current = dialog.GetCurrentList();
    const wxRect imageCell(3, 3, 18, 18);
    const wxRect arrowStrip(200 - 2 - 16, 0, 16, CButtonListBox::kItemSize);
    // Current list: 1008 Up (plain), separator, 1010, 1012 Views (whole drop-down), ...
    EXPECT_TRUE(DrawsInto(*current, 0, false, imageCell));    // the button's image
    EXPECT_FALSE(DrawsInto(*current, 0, false, arrowStrip));  // no arrow: a short plain label
    EXPECT_TRUE(DrawsInto(*current, 3, false, arrowStrip));   // the drop-down arrow
    EXPECT_TRUE(DrawsInto(*current, 1, false, wxRect(3, 10, 18, 4)));  // the etched line
    EXPECT_FALSE(DrawsInto(*current, current->GetCount() - 1, false, imageCell));  // end: text only
}

// At a larger text size a row is as tall as its text, which stays whole.
TEST_F(ToolbarTest, CustomizeListRowsHoldTheirTextAtAnySize)
{
    CCustomizeDialog dialog(frame, toolbar);
    CButtonListBox* current = dialog.GetCurrentList();
    EXPECT_EQ(current->GetItemRect(0).height, CButtonListBox::kItemSize);
    wxFont large = current->GetFont();
    large.SetPointSize(large.GetPointSize() * 2);
    current->SetFont(large);
    EXPECT_GE(current->GetItemRect(0).height, current->GetCharHeight());
}

TEST(ItemTipComboBoxTest, OnlyATextTooWideForTheFieldHasATip)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "combo");
    auto* combo = new CItemTipComboBox(frame, wxID_ANY, wxSize(160, -1));
    frame->Show();
    // The field is measured once the window manager has mapped the window.
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return combo->IsShownOnScreen() && combo->GetClientSize().x >= 100; }));
    combo->SetValue("/tmp");
    EXPECT_EQ(combo->GetTipText(), "");
    const wxString longPath = "/home/someone/Documents/a folder with a rather long name/and another one/file.pdf";
    combo->SetValue(longPath);
    EXPECT_EQ(combo->GetTipText(), longPath);
    frame->Destroy();
    wxYield();
}


TEST(ToolbarImagesTest, TheKeyColourLeavesNoFringeInAnyLook)
{
    // Each cell drawn over white as the toolbar draws it (through its mask): no pixel
    // may keep a tint of the magenta around the picture.
    using velmora::ToolbarStrip;
    for (int scale : {1, 2})
    for (ToolbarStrip which : {ToolbarStrip::PdfBuild, ToolbarStrip::Folder, ToolbarStrip::Go}) {
        const wxBitmap strip = velmora::DrawToolbarStrip(which, velmora::ToolbarInk(*wxWHITE, *wxBLACK), scale);
        const wxBitmap looks[] = {strip, velmora::MakeHotStrip(strip), velmora::MakeDisabledStrip(strip)};
        for (int look = 0; look < 3; ++look) {
            const std::vector<wxBitmap> cells = velmora::SplitStrip(looks[look], scale);
            for (std::size_t cell = 0; cell < cells.size(); ++cell) {
                wxBitmap shown(velmora::kToolImageSize * scale, velmora::kToolImageSize * scale, 24);
                {
                    wxMemoryDC dc(shown);
                    dc.SetBackground(*wxWHITE_BRUSH);
                    dc.Clear();
                    dc.DrawBitmap(cells[cell], 0, 0, true);
                }
                const wxImage image = shown.ConvertToImage();
                int tinted = 0;
                for (int y = 0; y < image.GetHeight(); ++y)
                    for (int x = 0; x < image.GetWidth(); ++x) {
                        const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
                        if (r > g + 48 && b > g + 48)
                            ++tinted;
                    }
                EXPECT_EQ(tinted, 0) << "strip " << static_cast<int>(which) << ", look " << look << ", cell " << cell;
            }
        }
    }
}

// On a screen of twice the pixels (GDK_SCALE=2, tests/CMakeLists.txt) each button shows
// a picture drawn at 32 pixels: not the 16-pixel one doubled (blocky) nor smoothed up
// from it (blurred, with colours of its own).
TEST(ToolbarImagesTest, OnAScreenOfTwiceThePixelsThePicturesAreDrawnAtThatSize)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "toolbars");
    if (frame->GetContentScaleFactor() < 2) {
        frame->Destroy();
        GTEST_SKIP() << "runs at GDK_SCALE=2";
    }
    CToolBarEx* bars[] = {new CFolderToolBar(frame), new CPDFBuildToolBar(frame), new CGoToolBar(frame)};
    int pictures = 0, drawnAnew = 0;
    for (CToolBarEx* bar : bars) {
        bar->Init();
        for (size_t index = 0; index < bar->GetToolCount(); ++index) {
            const wxBitmapBundle& bundle = bar->FindToolByIndex(static_cast<int>(index))->GetBitmapBundle();
            if (!bundle.IsOk())
                continue;
            ++pictures;
            const wxImage shown = bundle.GetBitmapFor(bar).ConvertToImage();
            const wxImage small = bundle.GetBitmap(wxSize(16, 16)).ConvertToImage();
            ASSERT_EQ(shown.GetSize(), wxSize(32, 32)) << index;
            std::set<unsigned long> colours;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    colours.insert(small.GetRed(x, y) << 16 | small.GetGreen(x, y) << 8 | small.GetBlue(x, y));
            bool doubled = true;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const unsigned long colour = shown.GetRed(x, y) << 16 | shown.GetGreen(x, y) << 8 | shown.GetBlue(x, y);
                    EXPECT_TRUE(colours.count(colour)) << "a blended colour in picture " << index << " at " << x << "," << y;
                    doubled &= small.GetRed(x / 2, y / 2) == shown.GetRed(x, y) &&
                               small.GetGreen(x / 2, y / 2) == shown.GetGreen(x, y) &&
                               small.GetBlue(x / 2, y / 2) == shown.GetBlue(x, y);
                }
            drawnAnew += doubled ? 0 : 1;
        }
    }
    EXPECT_GT(pictures, 10);
    // Round and slanted shapes are drawn anew at 32 pixels; straight ones may look alike.
    EXPECT_GT(drawnAnew, pictures / 3) << pictures;
    frame->Destroy();
    wxYield();
}

TEST(ToolbarImagesTest, EveryPictureStandsOutFromALightOrADarkToolbar)
{
    // The pictures' outer edges (opaque pixels beside a transparent one or the cell's
    // border) must differ clearly from the toolbar's background, as the theme gives it.
    const struct {
        const char* theme;
        wxColour background, text;
    } themes[] = {{"light", wxColour(246, 245, 244), wxColour(46, 52, 54)},
                  {"dark", wxColour(53, 53, 53), wxColour(238, 238, 236)}};
    for (const auto& theme : themes) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "toolbars");
        CToolBarEx* bars[] = {new CFolderToolBar(frame), new CPDFBuildToolBar(frame), new CGoToolBar(frame)};
        for (CToolBarEx* bar : bars) {
            bar->SetBackgroundColour(theme.background);
            bar->SetForegroundColour(theme.text);
            bar->Init();
            for (int index = 0; bar->GetImage(index).IsOk(); ++index) {
                const wxImage image = bar->GetImage(index).GetBitmap(wxDefaultSize).ConvertToImage();
                auto opaque = [&](int x, int y) {
                    return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
                           !image.IsTransparent(x, y);
                };
                int edge = 0, faint = 0;
                for (int y = 0; y < image.GetHeight(); ++y)
                    for (int x = 0; x < image.GetWidth(); ++x) {
                        const bool inner =
                            opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1);
                        if (!opaque(x, y) || inner)
                            continue;
                        ++edge;
                        const double dr = image.GetRed(x, y) - theme.background.Red();
                        const double dg = image.GetGreen(x, y) - theme.background.Green();
                        const double db = image.GetBlue(x, y) - theme.background.Blue();
                        if (std::sqrt(dr * dr + dg * dg + db * db) < 80)
                            ++faint;
                    }
                EXPECT_GT(edge, 0) << theme.theme << ", toolbar " << bar->GetId() << ", image " << index;
                EXPECT_LE(faint * 10, edge) << theme.theme << ", toolbar " << bar->GetId() << ", image " << index
                                            << ": " << faint << " of " << edge << " edge pixels fade into the toolbar";
            }
        }
        frame->Destroy();
        wxYield();
    }
}

}  // namespace
