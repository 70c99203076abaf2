#include "controls/ui/access/ListCtrlAccess.h"

#include <wx/listctrl.h>

#include "controls/ui/access/ItemsAccessible.h"

namespace velmora::access {
namespace {

// The rows as the list control shows them, or as another window shows them where
// `rowRect` places them; a virtual list answers from its view.
class ListCtrlItems : public AccessibleItems {
public:
    ListCtrlItems(wxListCtrl* list, wxWindow* area, std::function<wxRect(int row)> rowRect)
        : list_(list), area_(area), rowRect_(std::move(rowRect))
    {
    }

    ItemsKind Kind() const override { return InTable() ? ItemsKind::Table : ItemsKind::List; }
    wxWindow* FocusWindow() const override { return area_; }
    int Count() const override { return list_->GetItemCount(); }
    wxString Name(int item) const override
    {
        if (!InTable())
            return list_->GetItemText(item, 0);
        // The row read whole, as it is seen: a screen reader moving down the rows speaks
        // the row's name, and the name alone would leave size, type and date unheard.
        wxString name;
        const int columns = list_->GetColumnCount();
        for (int column = 0; column < columns; ++column) {
            if (list_->GetColumnWidth(column) <= 0)
                continue;
            const wxString text = list_->GetItemText(item, column);
            if (text.empty())
                continue;
            if (!name.empty())
                name += ", ";
            name += text;
        }
        return name;
    }
    int ColumnCount() const override { return InTable() ? list_->GetColumnCount() : 0; }
    wxString ColumnHeader(int column) const override
    {
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        return list_->GetColumn(column, header) ? header.GetText() : wxString();
    }
    wxString CellText(int item, int column) const override { return list_->GetItemText(item, column); }
    bool IsSelected(int item) const override { return list_->GetItemState(item, wxLIST_STATE_SELECTED) != 0; }
    int Focused() const override
    {
        return static_cast<int>(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
    }
    bool SetSelected(int item, bool selected) override
    {
        if (list_->HasFlag(wxLC_SINGLE_SEL) && selected)
            list_->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        list_->SetItemState(item, selected ? wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED : 0,
                            selected ? wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED : wxLIST_STATE_SELECTED);
        if (selected)
            list_->EnsureVisible(item);
        return true;
    }
    wxRect ScreenRect(int item) const override
    {
        wxWindow* shownIn = rowRect_ ? area_ : list_;
        wxRect rect;
        if (rowRect_)
            rect = rowRect_(item);
        else if (!list_->GetItemRect(item, rect))
            return wxRect();
        rect.Intersect(wxRect(shownIn->GetClientSize()));
        if (rect.IsEmpty())
            return wxRect();
        rect.SetPosition(shownIn->ClientToScreen(rect.GetPosition()));
        return rect;
    }

private:
    bool InTable() const { return !rowRect_ && list_->InReportView(); }

    wxListCtrl* list_;
    wxWindow* area_;
    std::function<wxRect(int row)> rowRect_;
};

}  // namespace

ListCtrlAccess::ListCtrlAccess(wxListCtrl* list, wxWindow* area, const wxString& name,
                               std::function<wxRect(int row)> rowRect)
    : list_(list), area_(area),
      accessible_(std::make_unique<ItemsAccessible>(std::make_unique<ListCtrlItems>(list, area, std::move(rowRect)),
                                                    name))
{
    Bind(true);
}

ListCtrlAccess::~ListCtrlAccess()
{
    // The list control destroys its list area after its owner is gone, and the area
    // still reports focus and selection changes while it goes.
    Bind(false);
}

void ListCtrlAccess::Bind(bool bind)
{
    if (bind) {
        list_->Bind(wxEVT_LIST_ITEM_FOCUSED, &ListCtrlAccess::OnFocused, this);
        list_->Bind(wxEVT_LIST_ITEM_SELECTED, &ListCtrlAccess::OnSelection, this);
        list_->Bind(wxEVT_LIST_ITEM_DESELECTED, &ListCtrlAccess::OnSelection, this);
        area_->Bind(wxEVT_SET_FOCUS, &ListCtrlAccess::OnAreaFocus, this);
        area_->Bind(wxEVT_KILL_FOCUS, &ListCtrlAccess::OnAreaFocus, this);
    } else {
        list_->Unbind(wxEVT_LIST_ITEM_FOCUSED, &ListCtrlAccess::OnFocused, this);
        list_->Unbind(wxEVT_LIST_ITEM_SELECTED, &ListCtrlAccess::OnSelection, this);
        list_->Unbind(wxEVT_LIST_ITEM_DESELECTED, &ListCtrlAccess::OnSelection, this);
        area_->Unbind(wxEVT_SET_FOCUS, &ListCtrlAccess::OnAreaFocus, this);
        area_->Unbind(wxEVT_KILL_FOCUS, &ListCtrlAccess::OnAreaFocus, this);
    }
}

void ListCtrlAccess::RowsChanged()
{
    accessible_->ItemsChanged();
}

void ListCtrlAccess::SetName(const wxString& name)
{
    accessible_->SetName(name);
}

void ListCtrlAccess::OnFocused(wxListEvent& event)
{
    event.Skip();
    // Where two windows show the list's rows in turn, only the one shown tells.
    if (!area_->IsShownOnScreen())
        return;
    accessible_->FocusMoved();
}

void ListCtrlAccess::OnSelection(wxListEvent& event)
{
    event.Skip();
    // A range selected at once reports each row: screen readers hear of it once.
    if (selectionPending_ || !area_->IsShownOnScreen())
        return;
    selectionPending_ = true;
    list_->CallAfter([this] {
        selectionPending_ = false;
        accessible_->FocusMoved();
        accessible_->SelectionChanged();
    });
}

void ListCtrlAccess::OnAreaFocus(wxFocusEvent& event)
{
    event.Skip();
    if (event.GetEventType() == wxEVT_KILL_FOCUS) {
        accessible_->FocusLeft();
        return;
    }
    // After the toolkit has announced the list itself.
    list_->CallAfter([this] { accessible_->FocusEntered(); });
}

}  // namespace velmora::access
