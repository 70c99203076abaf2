// Esc in a list or popup the program draws itself closes that list only: the dialog
// around it, with its Cancel button and an edit the user made, stays as it was.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include <wx/notebook.h>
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
using velmora::test::UserInput;
using velmora::test::WaitUntil;
using velmora::test::WhenModalLoopRuns;

namespace {

// One kind of drop-down: how it is made, and whether its list is open now. Its list
// opens by a click on the box's right end, or (a list box) on its first row.
struct DropDown {
    const char* name;
    std::function<wxWindow*(wxWindow*)> make;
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
         [](wxWindow* page) -> wxWindow* {
             auto* box = new CFontNameCombo(page, wxID_ANY, wxSize(200, -1));
             box->FillFontList(0, {"DejaVu Sans", "DejaVu Serif", "Liberation Mono"});
             return box;
         },
         [](wxWindow* box) { return static_cast<CFontNameCombo*>(box)->IsPopupShown(); }},
        {"history box",
         [](wxWindow* page) -> wxWindow* {
             auto* box = new CHistoryComboWithToolTip(page, wxID_ANY, 0, wxSize(200, -1));
             box->AddToHistory("first");
             box->AddToHistory("second");
             return WatchDrops(box);
         },
         [](wxWindow* box) { return DroppedFlag(box); }},
        {"colour picker", [](wxWindow* page) -> wxWindow* { return new CColorPicker(page, wxID_ANY, wxDefaultPosition); },
         [](wxWindow* box) { return static_cast<CColorPicker*>(box)->IsPopupOpen(); }},
        {"font list box's preview",
         [&fonts](wxWindow* page) -> wxWindow* {
             auto* list = new CFontListBox(page, wxID_ANY, 0x1607, "MruTest2", wxLB_MULTIPLE, wxSize(200, 120));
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
        // As on a settings sheet: an edit on one page, the list on the next one, reached
        // by a click on its tab.
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "sheet", wxPoint(80, 80), wxSize(420, 300));
        auto* book = new wxNotebook(dialog, wxID_ANY, wxPoint(0, 0), wxSize(420, 220));
        auto* edits = new wxPanel(book);
        auto* lists = new wxPanel(book);
        book->AddPage(edits, "Edits");
        book->AddPage(lists, "Lists");
        auto* edit = new wxTextCtrl(edits, wxID_ANY, "", wxPoint(10, 10), wxSize(200, -1));
        wxWindow* box = dropDown.make(lists);
        box->Move(10, 20);
        new wxButton(dialog, wxID_CANCEL, "Cancel", wxPoint(300, 240));
        bool stepsDone = false;
        // The sheet is modal: what a person does runs inside its loop, which is ended
        // whatever becomes of the steps (a failed assertion returns from them early).
        auto steps = [&] {
            ASSERT_TRUE(WaitUntil([&] { return dialog->IsActive(); }));
            in.Click(edit, wxPoint(10, 10));
            ASSERT_TRUE(WaitUntil([&] { return edit->HasFocus(); }));
            in.Type("kept");
            ASSERT_TRUE(WaitUntil([&] { return edit->GetValue() == "kept"; }));
            int tab = 1;
            while (tab < book->GetSize().x && book->HitTest(wxPoint(tab, 10)) != 1)
                ++tab;
            in.Click(book, wxPoint(tab + 10, 10));
            ASSERT_TRUE(WaitUntil([&] { return book->GetSelection() == 1 && box->IsShownOnScreen(); }));
            Settle(200);

            const wxSize size = box->GetSize();
            in.Click(box, dropDown.opensOnARow ? wxPoint(40, 8) : wxPoint(size.x - 8, size.y / 2));
            // Esc as soon as the list shows, before it may have taken the keyboard.
            ASSERT_TRUE(WaitUntil([&] { return dropDown.isOpen(box); }));
            in.Key(WXK_ESCAPE);
            EXPECT_TRUE(WaitUntil([&] { return !dropDown.isOpen(box); }));
            Settle(300);
            stepsDone = true;
        };
        WhenModalLoopRuns([&] {
            steps();
            if (dialog->IsModal())
                dialog->EndModal(wxID_OK);
        });
        EXPECT_EQ(dialog->ShowModal(), wxID_OK) << "Esc closed the dialog, not only the list";
        EXPECT_TRUE(stepsDone);
        EXPECT_EQ(edit->GetValue(), "kept");
        dialog->Destroy();
        wxYield();
    }
    CColorPicker::SetColourDialog({});
}
