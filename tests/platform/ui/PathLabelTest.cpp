/*
 * Checks that SetPathLabel shortens a path too wide for its label until it fits, keeping the file
 * name at the end and marking the cut. A path that fits is shown whole.
 */
#include "platform/ui/PathLabel.h"

#include <gtest/gtest.h>
#include <wx/wx.h>

namespace velmora {
namespace {

TEST(PathLabelTest, LongPathIsShortenedToTheLabelsWidth)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "t");
    // wxST_NO_AUTORESIZE keeps the label 160 pixels wide instead of letting it grow to fit its
    // text.
    auto* label = new wxStaticText(frame, wxID_ANY, "", wxPoint(0, 0), wxSize(160, -1), wxST_NO_AUTORESIZE);
    const wxString path = "/home/user/Documents/Scans & Faxes/2024/very long folder name/invoice.pdf";

    SetPathLabel(*label, path);
    wxString shown = label->GetLabelText();
    EXPECT_LE(label->GetTextExtent(shown).GetWidth(), label->GetClientSize().GetWidth());
    EXPECT_TRUE(shown.EndsWith("/invoice.pdf")) << shown;
    EXPECT_TRUE(shown.Contains(wxString::FromUTF8("\xE2\x80\xA6"))) << shown;

    SetPathLabel(*label, "/tmp/a & b.pdf");  // fits: shown whole, "&" as it is
    EXPECT_EQ(label->GetLabelText(), "/tmp/a & b.pdf");
    // Destroy hands the frame and its child label back to wxWidgets to free.
    frame->Destroy();
}

}  // namespace
}  // namespace velmora
