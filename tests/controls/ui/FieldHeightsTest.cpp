// Fields laid out before their values are put in, as a settings page is: once a value
// shows, each is as tall as the toolkit needs for its text.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <wx/wx.h>

#include "controls/ui/FieldHeights.h"

namespace {

struct Fields {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "fields");
    wxPanel* panel = new wxPanel(frame);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);

    template <class Field>
    Field* Add(Field* field)
    {
        sizer->Add(field);
        return field;
    }
    // Fitted and laid out, as the sheet does before it shows.
    void Fit()
    {
        panel->SetSizer(sizer);
        FitFieldsToTheirText(frame);
        sizer->Fit(frame);
    }
    ~Fields() { frame->Destroy(); }
};

}  // namespace

TEST(FieldHeightsTest, ADropDownFilledWithNothingChosenFitsItsTextOnceAnItemShows)
{
    Fields fields;
    auto* list = fields.Add(new wxChoice(fields.panel, wxID_ANY));
    wxFont large = list->GetFont();
    large.SetPointSize(large.GetPointSize() * 3);
    list->SetFont(large);
    list->Append("Normal text");
    list->Append("Underline text");
    fields.Fit();
    list->SetSelection(1);

    list->InvalidateBestSize();
    EXPECT_GE(list->GetSize().y, list->GetBestSize().y) << "the shown item's text is cut";
}

// The framework measures a one-line field lower than the toolkit's least height for
// it, and at twice the text size lower than a line of its text.
TEST(FieldHeightsTest, AOneLineFieldIsAsTallAsTheToolkitNeedsForIt)
{
    Fields fields;
    auto* field = fields.Add(new wxTextCtrl(fields.panel, wxID_ANY, "209.903"));
    auto* narrow = fields.Add(new wxTextCtrl(fields.panel, wxID_ANY, "0", wxDefaultPosition, wxSize(60, -1)));
    fields.Fit();

    for (wxTextCtrl* shown : {field, narrow}) {
        int least = 0;
        gtk_widget_get_preferred_height(shown->GetHandle(), &least, nullptr);
        EXPECT_GE(shown->GetSize().y, least) << "the text is cut at top and bottom";
    }
    EXPECT_EQ(narrow->GetSize().x, 60) << "the width asked for is kept";
}
