// The font list box: filled from the font manager or by its owner, its selection, its
// picture strip, its flag word and the preview's lines.
#include <gtest/gtest.h>

#include <wx/wx.h>

#include "controls/FontManager.h"
#include "controls/ui/CFontListBox.h"
#include "controls/ui/CFontPreviewWnd.h"
#include "resources/ids.h"

using namespace velmora;

namespace {

// One size for every list box these tests make.
const wxSize kSize(200, 150);

// Each test gets a freshly shown frame and a four-face manager. Lists are made as the frame's
// children, so they go when TearDown destroys it.
class FontListBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "fonts", wxPoint(50, 50), wxSize(400, 300));
        frame_->Show();
    }
    void TearDown() override
    {
        // Destroy only schedules deletion of a top-level window; the yield lets it run before the
        // next test makes its own frame.
        frame_->Destroy();
        wxYield();
    }
    // The rows in display order, so whole contents and order can be compared at once.
    std::vector<wxString> Shown(const CFontListBox& list)
    {
        std::vector<wxString> names;
        for (size_t i = 0; i < list.GetCount(); ++i)
            names.push_back(list.GetString(i));
        return names;
    }
    wxFrame* frame_ = nullptr;
    // Given unsorted and with one lower-case name, so the manager's order can be told apart from a
    // manual list's sorted order.
    FontManager fonts_{{"DejaVu Sans", "Liberation Mono", "liberation Serif", "DejaVu Serif"}};
};

}  // namespace

TEST_F(FontListBoxTest, FullListShowsEveryFaceInTheManagersOrder)
{
    auto* list = new CFontListBox(frame_, ids::settings::fonts::kAvailable, 0x1607, "MruTest2", wxLB_MULTIPLE, kSize);
    list->Initialize(fonts_);
    // Equal to Names() as a whole, so a full list keeps the manager's order and is not re-sorted.
    EXPECT_EQ(Shown(*list), fonts_.Names());
    EXPECT_EQ(list->AddFont("DejaVu Sans"), false) << "only manual lists take fonts";

    // Clearing the manual bit fills a manual list; the recently-used mode stays.
    auto* manual = new CFontListBox(frame_, ids::settings::fonts::kSelected, 0x11607, "MruTest3", wxLB_MULTIPLE, kSize);
    // A manual list starts empty after Initialize.
    manual->Initialize(fonts_);
    EXPECT_EQ(manual->GetCount(), 0u);
    // SetFlags returns the word it replaces, here the one given to the constructor.
    EXPECT_EQ(manual->SetFlags(0x8203), 0x11607u);
    // The word read back is not simply the argument passed in, so it is checked as a whole value.
    EXPECT_EQ(manual->GetFlags(), 0x9603u);
    EXPECT_EQ(manual->GetCount(), 4u);
}

TEST_F(FontListBoxTest, ManualListTakesKnownNamesOnceInSortedPlaceAndKeepsTheSelection)
{
    auto* list = new CFontListBox(frame_, ids::settings::fonts::kSelected, 0x11607, "MruTest3", wxLB_MULTIPLE, kSize);
    list->Initialize(fonts_);
    // Only names added are counted: "Not Installed" is unknown to the manager and the second
    // "DejaVu Serif" is a duplicate, so 2 of 4.
    EXPECT_EQ(list->AddFonts({"liberation Serif", "Not Installed", "DejaVu Serif", "DejaVu Serif"}), 2);
    // At this point the list is "DejaVu Serif", "liberation Serif", so row 1 holds the lower-case
    // face.
    list->Select(1);  // liberation Serif
    // "liberation Serif" is already there, so 2 of 3 are added.
    EXPECT_EQ(list->AddFonts({"Liberation Mono", "DejaVu Sans", "liberation Serif"}), 2);
    // Sorted by character codes: capitals first.
    EXPECT_EQ(Shown(*list), (std::vector<wxString>{"DejaVu Sans", "DejaVu Serif", "Liberation Mono", "liberation Serif"}));
    // The selection follows the name, which has moved to row 3 as rows were inserted before it.
    EXPECT_EQ(list->GetSelectedNames(), (std::vector<wxString>{"liberation Serif"}));
    EXPECT_EQ(list->GetSelectionCount(), 1);

    // In multiple-selection mode this adds row 0, leaving two rows selected.
    list->Select(0);
    // Returns how many rows it removed.
    EXPECT_EQ(list->RemoveSelectedFonts(), 2);
    EXPECT_EQ(Shown(*list), (std::vector<wxString>{"DejaVu Serif", "Liberation Mono"}));
    EXPECT_EQ(list->GetSelectionCount(), 0);
}

TEST_F(FontListBoxTest, PreviewListsTheHoveredFontAndAtMostTenSelected)
{
    std::vector<wxString> names;
    for (int i = 0; i < 12; ++i)
        names.push_back(wxString::Format("Face %02d", i));
    FontManager many(names);
    auto* list = new CFontListBox(frame_, ids::settings::fonts::kAvailable, 0x1607, "MruTest2", wxLB_MULTIPLE, kSize);
    list->Initialize(many);
    list->SetFlags(0x8207);  // names under the mouse, and the selected fonts
    for (size_t i = 0; i < 12; ++i)
        list->Select(i);
    std::vector<wxString> lines = list->PreviewLines("Face 05");
    // 12 lines: the hovered face, ten of the twelve selected faces, and the more line.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.front(), "Face 05");
    // Selected faces follow in row order from Face 00, so the tenth of them, Face 09, sits at
    // index 10.
    EXPECT_EQ(lines[10], "Face 09");
    EXPECT_EQ(lines.back(), CFontPreviewWnd::kMoreLine);
    // Without a hovered face only the ten selected lines and the more line remain.
    EXPECT_EQ(list->PreviewLines("Unknown").size(), 11u) << "an unknown face is not previewed";

    list->ScrollToRow(0);
    // A point near the top of the scrolled-to first row hovers Face 00, which leads the preview;
    // the preview is placed to the right of the list.
    list->UpdatePreview(wxPoint(10, 3));
    ASSERT_NE(list->GetPreview(), nullptr);
    EXPECT_EQ(list->GetPreview()->GetLines().front(), "Face 00");
    EXPECT_GT(list->GetPreview()->GetScreenPosition().x, list->GetScreenRect().GetRight());
}

TEST_F(FontListBoxTest, OnlyAStripOfExactly100By24IsTakenAsPictures)
{
    // Made without a recently-used key; one dimension off by any amount is refused.
    auto* list = new CFontListBox(frame_, ids::settings::fonts::kAvailable, 0x1607, {}, wxLB_MULTIPLE, kSize);
    EXPECT_FALSE(list->LoadTypeBitmap(wxBitmap(50, 24)));
    EXPECT_FALSE(list->LoadTypeBitmap(wxBitmap(100, 25)));
    EXPECT_TRUE(list->LoadTypeBitmap(wxBitmap(100, 24)));
}
