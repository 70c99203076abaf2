// A drop-down list with large text, filled before any item is chosen (as the settings
// pages make theirs): once an item shows, the box is as tall as that text needs.
#include <gtest/gtest.h>

#include <wx/wx.h>

#include "controls/ui/DropDownHeight.h"

TEST(DropDownHeightTest, ABoxFilledWithNothingChosenFitsItsTextOnceAnItemShows)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "drop-down");
    auto* panel = new wxPanel(frame);
    auto* list = new wxChoice(panel, wxID_ANY);
    wxFont large = list->GetFont();
    large.SetPointSize(large.GetPointSize() * 3);
    list->SetFont(large);
    list->Append("Normal text");
    list->Append("Underline text");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list);
    panel->SetSizer(sizer);

    // Laid out before the page's values are put in, as a sheet is.
    FitDropDownsToTheirText(frame);
    sizer->Fit(frame);
    list->SetSelection(1);

    list->InvalidateBestSize();
    EXPECT_GE(list->GetSize().y, list->GetBestSize().y) << "the shown item's text is cut";
    frame->Destroy();
}
