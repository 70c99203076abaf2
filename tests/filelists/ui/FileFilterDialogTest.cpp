/*
 * Exercises the file filter dialog through its window and its modal wrapper. The window is built
 * from a FileFilterValues and enables its per-type boxes only while the apply-criteria radio is
 * chosen, without clearing their ticks. ReadValues turns the controls back into values. The
 * wrapper is driven through DoModal, and its window is found and closed from a queued call.
 */
#include "filelists/ui/CFileFilterDlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/wx.h>

using velmora::FileFilterValues;
using velmora::TypeGroup;

TEST(FileFilterDialogTest, TypeBoxesFollowTheRadioButtonsAndKeepTheirTicks)
{
    FileFilterValues values;
    values.SetShow(TypeGroup::kTif, true);
    CFileFilterDlg::Window window(nullptr, values, true);
    EXPECT_TRUE(window.ShowAllButton()->GetValue());
    EXPECT_FALSE(window.TypeBox(TypeGroup::kTif)->IsEnabled());
    EXPECT_TRUE(window.TypeBox(TypeGroup::kTif)->GetValue());
    EXPECT_TRUE(window.AutoApplyBox()->IsEnabled());
    EXPECT_EQ(window.TypeBox(TypeGroup::kJp2)->GetLabel(), "Show *.jp2/jpf");

    // SetValue sends no event, so the radio event is built and processed by hand to run the
    // window's own handler.
    window.ApplyCriteriaButton()->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, window.ApplyCriteriaButton()->GetId());
    click.SetEventObject(window.ApplyCriteriaButton());
    window.ApplyCriteriaButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(window.TypeBox(TypeGroup::kTif)->IsEnabled());
    EXPECT_TRUE(window.TypeBox(TypeGroup::kTif)->GetValue());

    // kPdf was never set in values, so it reads back false, while the kTif tick survives the
    // switch of radio buttons.
    const FileFilterValues read = window.ReadValues(values);
    EXPECT_FALSE(read.IsShowAll());
    EXPECT_TRUE(read.GetShow(TypeGroup::kTif));
    EXPECT_FALSE(read.GetShow(TypeGroup::kPdf));
}

TEST(FileFilterDialogTest, CancelKeepsTheValues)
{
    CFileFilterDlg dialog;
    dialog.EnableAutoApplyOption(false);
    // Queued before DoModal, this runs once the modal loop is going, when the dialog's window is
    // among the top-level windows.
    wxTheApp->CallAfter([] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* shown = dynamic_cast<CFileFilterDlg::Window*>(window)) {
                EXPECT_FALSE(shown->AutoApplyBox()->IsEnabled());
                // The radio is changed before cancelling, so IsShowAll staying true shows that
                // Cancel drops edits made in the window.
                shown->ApplyCriteriaButton()->SetValue(true);
                shown->EndModal(wxID_CANCEL);
            }
        }
    });
    EXPECT_EQ(dialog.DoModal(), wxID_CANCEL);
    EXPECT_TRUE(dialog.IsShowAll());
}
