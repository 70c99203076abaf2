// The enabling rules of the pages' controls and their spin steps, as the user meets
// them: what a choice enables, what it disables, and that disabling keeps values.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include "../WxStringPrinter.h"
#include "settings/ui/PasswordField.h"
#include "SheetFixture.h"

using namespace velmora;
using velmora::test::SheetFixture;

namespace {

class ControlRulesTest : public SheetFixture {
protected:
    // The enabled state of each control of `tab`, in the order of `ids`.
    std::vector<bool> Enabled(int tab, std::initializer_list<int> ids)
    {
        std::vector<bool> states;
        for (int id : ids) {
            wxWindow* window = dialog_->GetPage(tab)->FindWindow(id);
            EXPECT_NE(window, nullptr) << "control " << id;
            states.push_back(window && window->IsEnabled());
        }
        return states;
    }
    void Spin(int tab, int spinId, bool up)
    {
        auto* spin = Control<wxSpinButton>(tab, spinId);
        wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, spinId);
        event.SetEventObject(spin);
        spin->ProcessWindowEvent(event);
    }
    wxString Text(int tab, int id) { return Control<wxTextCtrl>(tab, id)->GetValue(); }
    void Type(int tab, int id, const wxString& text) { Control<wxTextCtrl>(tab, id)->ChangeValue(text); }
};

TEST_F(ControlRulesTest, SecurityLevelAndPasswordBoxesDecideThePermissions)
{
    Open(kTabSecurity);
    const std::initializer_list<int> permissions = {1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051};
    EXPECT_EQ(Enabled(kTabSecurity, {1040, 1041, 1052}), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Enabled(kTabSecurity, permissions), std::vector<bool>(8, false));

    Select(kTabSecurity, 1001, 2);
    Click(kTabSecurity, 1041);
    EXPECT_EQ(Enabled(kTabSecurity, permissions), std::vector<bool>(8, true));
    Click(kTabSecurity, 1046);  // deny assembling
    Select(kTabSecurity, 1001, 1);
    EXPECT_EQ(Enabled(kTabSecurity, permissions),
              (std::vector<bool>{true, true, false, false, true, true, false, false}))
        << "40-bit RC4 offers printing, modifying, copying and comments only";
    EXPECT_TRUE(Control<wxCheckBox>(kTabSecurity, 1046)->GetValue()) << "disabling keeps the tick";

    Click(kTabSecurity, 1040);
    EXPECT_TRUE(Control<wxCheckBox>(kTabSecurity, 1041)->GetValue());
    Click(kTabSecurity, 1041);
    EXPECT_FALSE(Control<wxCheckBox>(kTabSecurity, 1040)->GetValue()) << "no user password without an owner one";
    EXPECT_EQ(Enabled(kTabSecurity, permissions), std::vector<bool>(8, false));
    EXPECT_EQ(Enabled(kTabSecurity, {1015, 1016, 1017, 1018}), std::vector<bool>(4, false));

    Click(kTabSecurity, 1052);
    EXPECT_TRUE(Control<PasswordField>(kTabSecurity, 1015)->IsShownInClear());
    Click(kTabSecurity, 1052);
    EXPECT_FALSE(Control<PasswordField>(kTabSecurity, 1015)->IsShownInClear());

    EXPECT_TRUE(dialog_->ConfirmSheet());
    EXPECT_EQ(sheet_->GetSecurityPage()->GetDisableAssemblePermission(), 1) << "stored and built unchanged";
}

TEST_F(ControlRulesTest, ViewerTransitionsOnlyInFullScreen)
{
    Open(kTabViewerOptions);
    EXPECT_TRUE(Control<wxRadioButton>(kTabViewerOptions, 1109)->GetValue()) << "Fit height";
    EXPECT_EQ(Control<wxChoice>(kTabViewerOptions, 1115)->GetStringSelection(), "Replace");
    EXPECT_EQ(Enabled(kTabViewerOptions, {1114, 1115, 1116, 1015}), (std::vector<bool>{true, false, false, false}));

    Select(kTabViewerOptions, 1114, 4);
    Select(kTabViewerOptions, 1001, 3);  // Full screen
    EXPECT_EQ(Enabled(kTabViewerOptions, {1114, 1115, 1116, 1015}), (std::vector<bool>{false, true, true, false}));
    Select(kTabViewerOptions, 1116, 8);  // Custom
    EXPECT_TRUE(Control<wxTextCtrl>(kTabViewerOptions, 1015)->IsEnabled());

    Select(kTabViewerOptions, 1001, 0);
    EXPECT_FALSE(Control<wxTextCtrl>(kTabViewerOptions, 1015)->IsEnabled());
    Type(kTabViewerOptions, 1015, "501");
    EXPECT_FALSE(dialog_->ConfirmSheet()) << "the disabled edit is checked all the same";
    EXPECT_EQ(messages_.back().text, "Please enter an integer between 1 and 500.");
    Type(kTabViewerOptions, 1015, "30");
    EXPECT_TRUE(dialog_->ConfirmSheet());
    const ViewerOptionsSettings& viewer = *sheet_->GetViewerOptionsPage();
    EXPECT_EQ(viewer.GetOpenPDFDocumentPageLayoutIndex(), 4) << "the layout chosen before full screen stays";
    EXPECT_EQ(viewer.GetPDFPageTransitionCustomDurationSeconds(), 30);
}

TEST_F(ControlRulesTest, ImageLayoutFittingControlsAndScalingArrows)
{
    Open(kTabImageLayout);
    const std::initializer_list<int> fitting = {1096, 1102, 1103, 1015, 1017, 1105, 1016};
    EXPECT_EQ(Enabled(kTabImageLayout, fitting), (std::vector<bool>{false, true, false, false, false, false, false}));

    Click(kTabImageLayout, 1101);  // Set scaling factor
    EXPECT_EQ(Enabled(kTabImageLayout, fitting), (std::vector<bool>{false, false, false, true, true, true, false}));
    Select(kTabImageLayout, 1105, 14);  // Custom resolution
    EXPECT_TRUE(Control<wxTextCtrl>(kTabImageLayout, 1016)->IsEnabled());
    Click(kTabImageLayout, 1100);
    EXPECT_EQ(Enabled(kTabImageLayout, fitting), (std::vector<bool>{false, false, true, false, false, false, false}));

    Type(kTabImageLayout, 1015, "1");
    Spin(kTabImageLayout, 1017, false);
    EXPECT_EQ(Text(kTabImageLayout, 1015), "1");
    Type(kTabImageLayout, 1015, "6400");
    Spin(kTabImageLayout, 1017, true);
    EXPECT_EQ(Text(kTabImageLayout, 1015), "6401") << "no upper stop";
    EXPECT_FALSE(dialog_->ConfirmSheet());
    EXPECT_EQ(messages_.back().text, "Please enter an integer between 1 and 6400.");
}

TEST_F(ControlRulesTest, PageOptionsAutoSizeAndSpinSteps)
{
    Open(kTabPageOptions);
    const std::initializer_list<int> layout = {1025, 1026, 1195, 1200, 1023, 1037, 1040};
    Select(kTabPageOptions, 1001, 0);  // Auto Size
    EXPECT_EQ(Enabled(kTabPageOptions, layout), std::vector<bool>(7, false));
    EXPECT_EQ(Control<wxStaticText>(kTabPageOptions, 1022)->GetLabel(), "Adjust to image size automatically");
    Click(kTabPageOptions, 1014);  // Custom
    EXPECT_EQ(Enabled(kTabPageOptions, layout), std::vector<bool>(7, true));
    EXPECT_EQ(Enabled(kTabPageOptions, {1001, 1015, 1017}), (std::vector<bool>{false, true, true}));

    Select(kTabPageOptions, 1023, kUnitMillimeters);
    const struct {
        int edit, spin;
        const char* before;
        bool up;
        const char* after;
    } steps[] = {
        {1025, 1026, "0.5", false, "0.5"},  // a margin never goes below 0
        {1025, 1026, "1", false, "0.0"},
        {1015, 1017, "1", false, "1.0"},    // a size never reaches 0
        {1015, 1017, "1.5", false, "0.5"},
        {1195, 1200, "2", true, "3.0"},
    };
    for (const auto& step : steps) {
        Type(kTabPageOptions, step.edit, step.before);
        Spin(kTabPageOptions, step.spin, step.up);
        EXPECT_EQ(Text(kTabPageOptions, step.edit), step.after) << step.edit << " from " << step.before;
    }
}

TEST_F(ControlRulesTest, GeneralPathOfTheRightListFollowsItsOwnOption)
{
    profile_.WriteProfileString("Settings\\GeneralSettings",
                                "GeneralSettings_DestinationPDFFilePathString_ForDragDropFileListInMainFrame",
                                "/somewhere");
    sheet_->LoadAllSettings();
    Open();
    EXPECT_TRUE(Control<wxRadioButton>(kTabGeneral, 1080)->GetValue());
    EXPECT_EQ(Enabled(kTabGeneral, {1080, 1016, 1073}), (std::vector<bool>{true, false, false}));
    Click(kTabGeneral, 1081);
    EXPECT_EQ(Enabled(kTabGeneral, {1016, 1073}), (std::vector<bool>{true, true}));
    Type(kTabGeneral, 1016, wxString::FromUTF8((folder_.path() / "missing").string()));
    EXPECT_FALSE(dialog_->ConfirmSheet());
    EXPECT_EQ(messages_.back().text, "Destination PDF file path is invalid.");
    Type(kTabGeneral, 1016, wxString::FromUTF8(folder_.path().string()));
    EXPECT_TRUE(dialog_->ConfirmSheet());
    const GeneralSettings& general = *sheet_->GetGeneralPage();
    EXPECT_EQ(general.GetDestinationPDFFilePathOptions(), 1);
    EXPECT_EQ(general.Committed().buildListPath, "/somewhere") << "the build list's pair is not touched";
}

}  // namespace
