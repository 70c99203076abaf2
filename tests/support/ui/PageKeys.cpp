/*
 * Presses the page keys of a book control from one focusable control of each class and checks that
 * each press turns the page and changes no value. Every page is shown once, and CollectKinds picks
 * its controls, with kinds shared across pages. For each chosen control and each of four presses,
 * the focus goes to it and ValuesOf snapshots the whole window. The key is then sent as real
 * input, after which the selection and the snapshot are compared.
 */
#include "support/ui/PageKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textentry.h>
#include <wx/vlbox.h>

#include "controls/ui/CColorPicker.h"
#include "support/ui/UserInput.h"

namespace velmora::test {

namespace {

wxString ValueOf(wxWindow* window)
{
    // The first matching class returns. Only the fallback at the end combines an item selection
    // with text, as for a control that is both an item container and a text entry.
    if (auto* picker = dynamic_cast<CColorPicker*>(window))
        return wxString::Format("colour %lu", static_cast<unsigned long>(picker->GetColor()));
    if (auto* list = dynamic_cast<wxListCtrl*>(window)) {
        wxString text = "rows";
        // GetNextItem from -1 with the selected state walks the selected rows in order: rows 2 and
        // 5 selected give "rows 2 5", and none gives "rows".
        for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
             row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            text << ' ' << row;
        return text;
    }
    if (auto* box = dynamic_cast<wxVListBox*>(window)) {
        wxString text = "rows";
        for (size_t row = 0; row < box->GetItemCount(); ++row)
            if (box->IsSelected(row))
                text << ' ' << row;
        return text;
    }
    if (auto* box = dynamic_cast<wxListBox*>(window)) {
        wxArrayInt rows;
        box->GetSelections(rows);
        wxString text = "rows";
        for (int row : rows)
            text << ' ' << row;
        return text;
    }
    if (auto* check = dynamic_cast<wxCheckBox*>(window))
        return check->GetValue() ? "ticked" : "clear";
    if (auto* radio = dynamic_cast<wxRadioButton*>(window))
        return radio->GetValue() ? "chosen" : "not chosen";
    if (auto* spin = dynamic_cast<wxSpinButton*>(window))
        return wxString::Format("spin %d", spin->GetValue());
    // A control of none of these classes gets an empty text, which CollectValues leaves out.
    wxString text;
    if (auto* items = dynamic_cast<wxItemContainerImmutable*>(window))
        text << "item " << items->GetSelection() << ' ';
    if (auto* entry = dynamic_cast<wxTextEntry*>(window))
        text << "text " << entry->GetValue();
    return text;
}

void CollectValues(wxWindow* window, std::vector<wxString>& values)
{
    const wxString value = ValueOf(window);
    if (!value.empty())
        values.push_back(window->GetName() + ": " + value);
    for (wxWindow* child : window->GetChildren())
        CollectValues(child, values);
}

// True when the focus is the window itself or lies anywhere inside it, such as the text field
// inside a combo box.
bool Holds(wxWindow* window, wxWindow* focus)
{
    for (; focus; focus = focus->GetParent())
        if (focus == window)
            return true;
    return false;
}

// Controls a person can give the keyboard to, one of each class, outermost first (a
// combo box before the text field inside it).
void CollectKinds(wxWindow* window, std::set<wxString>& kinds, std::vector<wxWindow*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled())
            continue;
        // The dynamic class name is the kind. A focusable control of a new kind is taken, and its
        // children are not searched, so the outermost wins. Anything else is searched into, while
        // hidden or disabled children are skipped with all they contain.
        const wxString kind = typeid(*child).name();
        if (child->CanAcceptFocus() && !kinds.count(kind)) {
            kinds.insert(kind);
            found.push_back(child);
            continue;
        }
        CollectKinds(child, kinds, found);
    }
}

}  // namespace

std::vector<wxString> ValuesOf(wxWindow* root)
{
    std::vector<wxString> values;
    CollectValues(root, values);
    return values;
}

int CheckPageKeysFromEveryKindOfControl(wxWindow* window, wxBookCtrlBase* book)
{
    // With no pages nothing is tried and 0 comes back.
    const int pages = static_cast<int>(book->GetPageCount());
    std::set<wxString> kinds;
    std::vector<std::pair<int, wxWindow*>> controls;
    // Every page once first: a page sets its controls up when it is first shown.
    for (int page = 0; page < pages; ++page) {
        book->SetSelection(page);
        WaitUntil([&] { return book->GetPage(page)->IsShownOnScreen(); }, 2000);
        std::vector<wxWindow*> found;
        // `kinds` is shared across pages, so a class already taken on page 0 is not taken again on
        // a later page.
        CollectKinds(book->GetPage(page), kinds, found);
        for (wxWindow* control : found)
            controls.emplace_back(page, control);
    }
    Settle(100);
    const struct {
        int key, modifiers, turn;
        const char* name;
    } presses[] = {
        {WXK_PAGEDOWN, wxMOD_CONTROL, 1, "Ctrl+PageDown"},
        {WXK_PAGEUP, wxMOD_CONTROL, -1, "Ctrl+PageUp"},
        {WXK_TAB, wxMOD_CONTROL, 1, "Ctrl+Tab"},
        {WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT, -1, "Ctrl+Shift+Tab"},
    };
    UserInput in;
    for (const auto& entry : controls) {
        const int page = entry.first;
        wxWindow* const control = entry.second;
        for (const auto& press : presses) {
            SCOPED_TRACE(wxString::Format("%s (%s) on page %d, %s", typeid(*control).name(), control->GetName(),
                                          page, press.name)
                             .ToStdString());
            // The page is chosen again before each press because the previous press turned the
            // book away from it.
            book->SetSelection(page);
            control->SetFocus();
            // When the focus never arrives, a failure is recorded and the key is not sent, since
            // it would go to some other control.
            if (!WaitUntil([&] { return Holds(control, wxWindow::FindFocus()); }, 2000)) {
                ADD_FAILURE() << "the control never took the keyboard";
                continue;
            }
            // The snapshot covers the whole window, not only the page, so a key that also changed
            // a control elsewhere is caught.
            const std::vector<wxString> before = ValuesOf(window);
            in.Key(press.key, press.modifiers);
            // Adding `pages` keeps the remainder non-negative. On page 0 of 3, Ctrl+PageUp expects
            // (0 - 1 + 3) % 3 = 2, and on page 2, Ctrl+PageDown expects (2 + 1 + 3) % 3 = 0.
            const int expected = (page + press.turn + pages) % pages;
            EXPECT_TRUE(WaitUntil([&] { return book->GetSelection() == expected; }))
                << "the page is " << book->GetSelection() << ", not " << expected;
            // The pause lets events the key caused after the page turned run before the values are
            // compared.
            Settle(50);
            EXPECT_EQ(ValuesOf(window), before);
        }
    }
    // The count is of controls tried, which is one per kind.
    return static_cast<int>(controls.size());
}

}  // namespace velmora::test
