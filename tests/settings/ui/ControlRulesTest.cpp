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
#include "resources/ids.h"

using namespace velmora;
using velmora::test::SheetFixture;
using namespace ids::settings;

namespace {

// Adds helpers over SheetFixture for reading the enabled state of controls, sending spin arrows
// and setting edit text.
class ControlRulesTest : public SheetFixture {
protected:
    // The enabled state of each control of `tab`, in the order of `ids`.
    std::vector<bool> Enabled(int tab, std::initializer_list<int> ids)
    {
        std::vector<bool> states;
        for (int id : ids) {
            // A missing control fails the test and counts as disabled, so the comparison still
            // runs.
            wxWindow* window = dialog_->GetPage(tab)->FindWindow(id);
            EXPECT_NE(window, nullptr) << "control " << id;
            states.push_back(window && window->IsEnabled());
        }
        return states;
    }
    void Spin(int tab, int spinId, bool up)
    {
        auto* spin = Control<wxSpinButton>(tab, spinId);
        // Sends the arrow event straight to the spin button's handlers, as a click on that arrow
        // would.
        wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, spinId);
        event.SetEventObject(spin);
        spin->ProcessWindowEvent(event);
    }
    wxString Text(int tab, int id) { return Control<wxTextCtrl>(tab, id)->GetValue(); }
    // ChangeValue sets the text without sending a text event.
    void Type(int tab, int id, const wxString& text) { Control<wxTextCtrl>(tab, id)->ChangeValue(text); }
};

// On opening, both password boxes, show-password and all eight permissions are disabled. Level 2
// with an owner password enables all eight. Dropping to level 1 keeps only print, modify, copy and
// comment, and a ticked box that becomes disabled keeps its tick.
TEST_F(ControlRulesTest, SecurityLevelAndPasswordBoxesDecideThePermissions)
{
    Open(kTabSecurity);
    const std::initializer_list<int> permissions = {security::kNoPrint,   security::kNoModify,  security::kNoAssemble,     security::kNoAccess,
                                                       security::kNoCopy, security::kNoComment, security::kNoFormFilling, security::kNoHighResPrint};
    EXPECT_EQ(Enabled(kTabSecurity, {security::kUserOn, security::kOwnerOn, security::kShowPassword}), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Enabled(kTabSecurity, permissions), std::vector<bool>(8, false));

    Select(kTabSecurity, security::kLevel, 2);
    // The owner password tick is what enables the permissions at level 2.
    Click(kTabSecurity, security::kOwnerOn);
    EXPECT_EQ(Enabled(kTabSecurity, permissions), std::vector<bool>(8, true));
    Click(kTabSecurity, security::kNoAssemble);  // deny assembling
    Select(kTabSecurity, security::kLevel, 1);
    EXPECT_EQ(Enabled(kTabSecurity, permissions),
              (std::vector<bool>{true, true, false, false, true, true, false, false}))
        << "40-bit RC4 offers printing, modifying, copying and comments only";
    EXPECT_TRUE(Control<wxCheckBox>(kTabSecurity, security::kNoAssemble)->GetValue()) << "disabling keeps the tick";

    // Ticking the user password also ticks the owner one, and unticking the owner one clears the
    // user one, so a user password is never kept without an owner password.
    Click(kTabSecurity, security::kUserOn);
    EXPECT_TRUE(Control<wxCheckBox>(kTabSecurity, security::kOwnerOn)->GetValue());
    Click(kTabSecurity, security::kOwnerOn);
    EXPECT_FALSE(Control<wxCheckBox>(kTabSecurity, security::kUserOn)->GetValue()) << "no user password without an owner one";
    EXPECT_EQ(Enabled(kTabSecurity, permissions), std::vector<bool>(8, false));
    EXPECT_EQ(Enabled(kTabSecurity, {security::kUser, security::kUserConfirm, security::kOwner, security::kOwnerConfirm}), std::vector<bool>(4, false));

    // Show-password switches the password field between clear and hidden text each time it is
    // clicked.
    Click(kTabSecurity, security::kShowPassword);
    EXPECT_TRUE(Control<PasswordField>(kTabSecurity, security::kUser)->IsShownInClear());
    Click(kTabSecurity, security::kShowPassword);
    EXPECT_FALSE(Control<PasswordField>(kTabSecurity, security::kUser)->IsShownInClear());

    // The disabled assemble tick is still confirmed into the committed value, giving 1.
    EXPECT_TRUE(dialog_->ConfirmSheet());
    EXPECT_EQ(sheet_->GetSecurityPage()->GetDisableAssemblePermission(), 1) << "stored and built unchanged";
}

// Transition effect and duration are enabled only with page mode 3, which also disables page
// layout; custom seconds further needs duration 8.
TEST_F(ControlRulesTest, ViewerTransitionsOnlyInFullScreen)
{
    Open(kTabViewerOptions);
    EXPECT_TRUE(Control<wxRadioButton>(kTabViewerOptions, viewer::kFitHeight)->GetValue()) << "Fit height";
    EXPECT_EQ(Control<wxChoice>(kTabViewerOptions, viewer::kTransition)->GetStringSelection(), "Replace");
    EXPECT_EQ(Enabled(kTabViewerOptions, {viewer::kPageLayout, viewer::kTransition, viewer::kDuration, viewer::kCustomSeconds}), (std::vector<bool>{true, false, false, false}));

    Select(kTabViewerOptions, viewer::kPageLayout, 4);
    Select(kTabViewerOptions, viewer::kPageMode, 3);  // Full screen
    EXPECT_EQ(Enabled(kTabViewerOptions, {viewer::kPageLayout, viewer::kTransition, viewer::kDuration, viewer::kCustomSeconds}), (std::vector<bool>{false, true, true, false}));
    Select(kTabViewerOptions, viewer::kDuration, 8);  // Custom
    EXPECT_TRUE(Control<wxTextCtrl>(kTabViewerOptions, viewer::kCustomSeconds)->IsEnabled());

    // Leaving mode 3 disables the custom-seconds edit, but ConfirmSheet still checks it against 1
    // to 500 and rejects 501 with a message.
    Select(kTabViewerOptions, viewer::kPageMode, 0);
    EXPECT_FALSE(Control<wxTextCtrl>(kTabViewerOptions, viewer::kCustomSeconds)->IsEnabled());
    Type(kTabViewerOptions, viewer::kCustomSeconds, "501");
    EXPECT_FALSE(dialog_->ConfirmSheet()) << "the disabled edit is checked all the same";
    EXPECT_EQ(messages_.back().text, "Please enter an integer between 1 and 500.");
    Type(kTabViewerOptions, viewer::kCustomSeconds, "30");
    EXPECT_TRUE(dialog_->ConfirmSheet());
    const ViewerOptionsSettings& viewer = *sheet_->GetViewerOptionsPage();
    // The layout chosen before mode 3 disabled its list is kept on confirm.
    EXPECT_EQ(viewer.GetOpenPDFDocumentPageLayoutIndex(), 4) << "the layout chosen before full screen stays";
    EXPECT_EQ(viewer.GetPDFPageTransitionCustomDurationSeconds(), 30);
}

// On opening only the auto list is enabled. The scaling-factor option enables scaling, its spin
// and resolution, and resolution index 14 enables custom DPI. The fit-without option enables only
// the without list.
TEST_F(ControlRulesTest, ImageLayoutFittingControlsAndScalingArrows)
{
    Open(kTabImageLayout);
    const std::initializer_list<int> fitting = {imagelayout::kAngle,   imagelayout::kAutoList,    imagelayout::kWithoutList,
                                                   imagelayout::kScaling, imagelayout::kScalingSpin, imagelayout::kResolution,
                                                   imagelayout::kCustomDpi};
    EXPECT_EQ(Enabled(kTabImageLayout, fitting), (std::vector<bool>{false, true, false, false, false, false, false}));

    Click(kTabImageLayout, imagelayout::kFitFactor);  // Set scaling factor
    EXPECT_EQ(Enabled(kTabImageLayout, fitting), (std::vector<bool>{false, false, false, true, true, true, false}));
    Select(kTabImageLayout, imagelayout::kResolution, 14);  // Custom resolution
    EXPECT_TRUE(Control<wxTextCtrl>(kTabImageLayout, imagelayout::kCustomDpi)->IsEnabled());
    Click(kTabImageLayout, imagelayout::kFitWithout);
    EXPECT_EQ(Enabled(kTabImageLayout, fitting), (std::vector<bool>{false, false, true, false, false, false, false}));

    // The down arrow stops at 1 while the up arrow passes 6400; confirming then rejects 6401 with
    // the 1 to 6400 message.
    Type(kTabImageLayout, imagelayout::kScaling, "1");
    Spin(kTabImageLayout, imagelayout::kScalingSpin, false);
    EXPECT_EQ(Text(kTabImageLayout, imagelayout::kScaling), "1");
    Type(kTabImageLayout, imagelayout::kScaling, "6400");
    Spin(kTabImageLayout, imagelayout::kScalingSpin, true);
    EXPECT_EQ(Text(kTabImageLayout, imagelayout::kScaling), "6401") << "no upper stop";
    EXPECT_FALSE(dialog_->ConfirmSheet());
    EXPECT_EQ(messages_.back().text, "Please enter an integer between 1 and 6400.");
}

TEST_F(ControlRulesTest, PageOptionsAutoSizeAndSpinSteps)
{
    Open(kTabPageOptions);
    const std::initializer_list<int> layout = {pageoptions::kMarginTop, pageoptions::kMarginTopSpin, pageoptions::kCropTop,
                                                  pageoptions::kCropTopSpin, pageoptions::kUnitList,  pageoptions::kPagesList,
                                                  pageoptions::kOrdersList};
    // Size index 0 disables margins, crop, units, pages and orders and sets the preview label. The
    // custom option enables them, along with width and its spin, and disables the size list.
    Select(kTabPageOptions, pageoptions::kSizeList, 0);  // Auto Size
    EXPECT_EQ(Enabled(kTabPageOptions, layout), std::vector<bool>(7, false));
    EXPECT_EQ(Control<wxStaticText>(kTabPageOptions, pageoptions::kPreview)->GetLabel(), "Adjust to image size automatically");
    Click(kTabPageOptions, pageoptions::kCustom);  // Custom
    EXPECT_EQ(Enabled(kTabPageOptions, layout), std::vector<bool>(7, true));
    EXPECT_EQ(Enabled(kTabPageOptions, {pageoptions::kSizeList, pageoptions::kWidth, pageoptions::kWidthSpin}), (std::vector<bool>{false, true, true}));

    // The spin steps below run with millimetres as the unit.
    Select(kTabPageOptions, pageoptions::kUnitList, kUnitMillimeters);
    // Each row types a value, sends one arrow and reads the text. The margin steps by 1 and
    // refuses to go below 0, so 0.5 stays 0.5 and 1 becomes 0.0. The width refuses to reach 0, so
    // 1 stays 1.0 while 1.5 becomes 0.5. Crop 2 up gives 3.0.
    const struct {
        int edit, spin;
        const char* before;
        bool up;
        const char* after;
    } steps[] = {
        {pageoptions::kMarginTop, pageoptions::kMarginTopSpin, "0.5", false, "0.5"},  // a margin never goes below 0
        {pageoptions::kMarginTop, pageoptions::kMarginTopSpin, "1", false, "0.0"},
        {pageoptions::kWidth, pageoptions::kWidthSpin, "1", false, "1.0"},    // a size never reaches 0
        {pageoptions::kWidth, pageoptions::kWidthSpin, "1.5", false, "0.5"},
        {pageoptions::kCropTop, pageoptions::kCropTopSpin, "2", true, "3.0"},
    };
    for (const auto& step : steps) {
        Type(kTabPageOptions, step.edit, step.before);
        Spin(kTabPageOptions, step.spin, step.up);
        EXPECT_EQ(Text(kTabPageOptions, step.edit), step.after) << step.edit << " from " << step.before;
    }
}

// The build list's path is stored as "/somewhere", yet the tab opens on the same-path option. The
// set-path option enables the edit and browse. A folder that does not exist is rejected; an
// existing one is committed with option 1, and the build list's pair keeps "/somewhere".
TEST_F(ControlRulesTest, GeneralPathOfTheRightListFollowsItsOwnOption)
{
    profile_.WriteProfileString("Settings\\GeneralSettings",
                                "GeneralSettings_DestinationPDFFilePathString_ForDragDropFileListInMainFrame",
                                "/somewhere");
    // The entry is written before this reload, so the sheet holds "/somewhere" when it opens.
    sheet_->LoadAllSettings();
    Open();
    EXPECT_TRUE(Control<wxRadioButton>(kTabGeneral, general::kSamePath)->GetValue());
    EXPECT_EQ(Enabled(kTabGeneral, {general::kSamePath, general::kPathEdit, general::kBrowse}), (std::vector<bool>{true, false, false}));
    Click(kTabGeneral, general::kSetPath);
    EXPECT_EQ(Enabled(kTabGeneral, {general::kPathEdit, general::kBrowse}), (std::vector<bool>{true, true}));
    Type(kTabGeneral, general::kPathEdit, wxString::FromUTF8((folder_.path() / "missing").string()));
    EXPECT_FALSE(Confirm());
    EXPECT_EQ(messages_.back().text, "Destination PDF file path is invalid.");
    Type(kTabGeneral, general::kPathEdit, wxString::FromUTF8(folder_.path().string()));
    EXPECT_TRUE(Confirm());
    const GeneralSettings& general = *sheet_->GetGeneralPage();
    EXPECT_EQ(general.GetDestinationPDFFilePathOptions(), 1);
    EXPECT_EQ(general.Committed().buildListPath, "/somewhere") << "the build list's pair is not touched";
}

}  // namespace
