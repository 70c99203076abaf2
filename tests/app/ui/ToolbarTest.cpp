// The toolbars' text options, tooltips and images, the customisation dialog, and the
// combo box tip.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/wx.h>

#include "app/ui/CCustomizeDialog.h"
#include "app/ui/CItemTipComboBox.h"
#include "app/ui/MainToolBars.h"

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
        {1, 1008, "Up", ""},                 // selective: this one keeps its text
        {0, 1008, "Up", ""},                 // all labels, no tips
        {2, 1008, "", "Up"},                 // no labels, tips everywhere
        {2, 1928, "", "Show PDF Only"},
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
    EXPECT_EQ(toolbar->FindTool(1008)->GetLabel(), "Up");
    toolbar->SetTextOptions(1);
    EXPECT_EQ(toolbar->FindTool(1928)->GetLabel(), "Show PDF Only");
    EXPECT_TRUE(toolbar->FindTool(1010)->GetKind() == wxITEM_CHECK);
    EXPECT_TRUE(toolbar->FindTool(1014)->HasDropDown());
    EXPECT_TRUE(toolbar->GetDisabledImage(0).IsOk());
    EXPECT_TRUE(toolbar->GetHotImage(10).IsOk());
}

TEST_F(ToolbarTest, CustomizeDialogEditsTheToolbarAndResets)
{
    toolbar->CheckButton(1010, true);
    CCustomizeDialog dialog(frame, toolbar);
    wxListBox* current = dialog.GetCurrentList();
    EXPECT_EQ(current->GetCount(), toolbar->GetCurrentCommands().size());
    EXPECT_EQ(current->GetString(1), "Separator");
    EXPECT_EQ(dialog.GetAvailableList()->GetString(0), "Separator");

    current->SetSelection(0);
    dialog.RemoveSelected();
    EXPECT_EQ(toolbar->GetCurrentCommands().front(), 0);
    EXPECT_FALSE(toolbar->FindTool(1008));
    EXPECT_EQ(dialog.GetAvailableList()->GetString(1), "Up");

    current->SetSelection(1);
    dialog.MoveSelected(true);
    EXPECT_EQ(toolbar->GetCurrentCommands()[0], 1010);

    // The text option changes the toolbar while the dialog is open.
    dialog.SetTextOptions(2, false);
    EXPECT_EQ(toolbar->GetTextOptions(), 2);

    dialog.Reset();
    EXPECT_EQ(toolbar->GetCurrentCommands().front(), 1008);
    EXPECT_EQ(toolbar->GetTextOptions(), 1);
    EXPECT_EQ(dialog.GetOptions()->GetChoice()->GetStringSelection(), "Selective text on right");
    EXPECT_TRUE(toolbar->IsButtonChecked(1010));
    EXPECT_TRUE(toolbar->GetToolToggled(1010));
}

TEST(ItemTipComboBoxTest, OnlyATextTooWideForTheFieldHasATip)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "combo");
    auto* combo = new CItemTipComboBox(frame, wxID_ANY, wxSize(160, -1));
    frame->Show();
    wxYield();
    combo->SetValue("/tmp");
    EXPECT_EQ(combo->GetTipText(), "");
    const wxString longPath = "/home/someone/Documents/a folder with a rather long name/and another one/file.pdf";
    combo->SetValue(longPath);
    EXPECT_EQ(combo->GetTipText(), longPath);
    frame->Destroy();
    wxYield();
}

}  // namespace
