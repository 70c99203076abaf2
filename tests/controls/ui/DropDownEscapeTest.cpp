// Esc in a list or popup the program draws itself closes that list only: the dialog
// around it, with its Cancel button and an edit the user made, stays as it was.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include <wx/wx.h>

#include "controls/FontManager.h"
#include "controls/ui/CColorPicker.h"
#include "controls/ui/CFontListBox.h"
#include "controls/ui/CFontNameCombo.h"
#include "controls/ui/CFontPreviewWnd.h"
#include "controls/ui/CHistoryComboWithToolTip.h"
#include "support/ui/UserInput.h"

using namespace velmora;
using velmora::test::Settle;
using velmora::test::ShowAndFocus;
using velmora::test::UserInput;
using velmora::test::WaitUntil;

namespace {

// One kind of drop-down: how it is made, and whether its list is open now. Its list
// opens by a click on the box's right end, or (a list box) on its first row.
struct DropDown {
    const char* name;
    std::function<wxWindow*(wxDialog*)> make;
    std::function<bool(wxWindow*)> isOpen;
    bool opensOnARow = false;
};

// Whether a toolkit combo's list is down, as its own events tell.
bool& DroppedFlag(wxWindow* box)
{
    static std::map<wxWindow*, bool> dropped;
    return dropped[box];
}

wxWindow* WatchDrops(wxComboBox* box)
{
    box->Bind(wxEVT_COMBOBOX_DROPDOWN, [box](wxCommandEvent& e) { DroppedFlag(box) = true; e.Skip(); });
    box->Bind(wxEVT_COMBOBOX_CLOSEUP, [box](wxCommandEvent& e) { DroppedFlag(box) = false; e.Skip(); });
    return box;
}

}  // namespace

TEST(DropDownEscape, EscClosesOnlyTheOpenListAndTheDialogKeepsItsEdits)
{
    CColorPicker::SetColourDialog([](wxWindow*, ColorRef, ColorRef*) { return false; });
    const FontManager fonts({"DejaVu Sans", "DejaVu Serif", "Liberation Mono"});
    const std::vector<DropDown> dropDowns = {
        {"font name box",
         [](wxDialog* dialog) -> wxWindow* {
             auto* box = new CFontNameCombo(dialog, 1201, wxSize(200, -1));
             box->FillFontList(0, {"DejaVu Sans", "DejaVu Serif", "Liberation Mono"});
             return box;
         },
         [](wxWindow* box) { return static_cast<CFontNameCombo*>(box)->IsPopupShown(); }},
        {"history box",
         [](wxDialog* dialog) -> wxWindow* {
             auto* box = new CHistoryComboWithToolTip(dialog, 1202, 0, wxSize(200, -1));
             box->AddToHistory("first");
             box->AddToHistory("second");
             return WatchDrops(box);
         },
         [](wxWindow* box) { return DroppedFlag(box); }},
        {"colour picker", [](wxDialog* dialog) -> wxWindow* { return new CColorPicker(dialog, 1203, wxDefaultPosition); },
         [](wxWindow* box) { return static_cast<CColorPicker*>(box)->IsPopupOpen(); }},
        {"font list box's preview",
         [&fonts](wxDialog* dialog) -> wxWindow* {
             auto* list = new CFontListBox(dialog, 1204, 0x1607, "MruTest2", wxLB_MULTIPLE, wxSize(200, 120));
             list->Initialize(fonts);
             return list;
         },
         [](wxWindow* box) {
             CFontPreviewWnd* preview = static_cast<CFontListBox*>(box)->GetPreview();
             return preview && preview->IsShown();
         },
         true},
    };
    UserInput in;
    for (const DropDown& dropDown : dropDowns) {
        SCOPED_TRACE(dropDown.name);
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "sheet", wxPoint(80, 80), wxSize(420, 260));
        auto* edit = new wxTextCtrl(dialog, wxID_ANY, "", wxPoint(10, 10), wxSize(200, -1));
        wxWindow* box = dropDown.make(dialog);
        box->Move(10, 60);
        new wxButton(dialog, wxID_CANCEL, "Cancel", wxPoint(300, 200));
        ASSERT_TRUE(ShowAndFocus(dialog));
        edit->SetFocus();
        in.Type("kept");
        ASSERT_TRUE(WaitUntil([&] { return edit->GetValue() == "kept"; }));

        const wxSize size = box->GetSize();
        in.Click(box, dropDown.opensOnARow ? wxPoint(40, 8) : wxPoint(size.x - 8, size.y / 2));
        ASSERT_TRUE(WaitUntil([&] { return dropDown.isOpen(box); }));
        Settle(200);
        in.Key(WXK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return !dropDown.isOpen(box); }, 2000));
        Settle(300);
        EXPECT_TRUE(dialog->IsShown()) << "Esc closed the dialog, not only the list";
        EXPECT_EQ(edit->GetValue(), "kept");
        dialog->Destroy();
        wxYield();
    }
    CColorPicker::SetColourDialog({});
}
