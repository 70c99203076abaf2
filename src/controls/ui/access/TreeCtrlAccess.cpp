/*
 * Exposes a wxTreeCtrl to screen readers as a flat list of its shown items in drawing order, each
 * with a level and its parent's index in that list. TreeCtrlItems keeps that list and makes it
 * again lazily when the tree's item count changes or Changed resets it. TreeCtrlAccess calls
 * Changed on selection, expand, collapse and delete events, then notifies its ItemsAccessible,
 * posting branch and focus notices with CallAfter so the tree has finished first. Indices are
 * places in this list, so they shift whenever a branch opens or closes.
 */
#include "controls/ui/access/TreeCtrlAccess.h"

#include <vector>

#include <wx/treectrl.h>

#include "controls/ui/access/ItemsAccessible.h"

namespace velmora::access {

// The tree's shown items in the order they are drawn, listed again only when items
// came, went, or a branch opened or closed.
class TreeCtrlItems : public AccessibleItems {
public:
    explicit TreeCtrlItems(wxTreeCtrl* tree) : tree_(tree) {}

    // -1 never equals a real count, so the next Shown call lists the items again.
    void Changed() { listedCount_ = -1; }

    ItemsKind Kind() const override { return ItemsKind::Tree; }
    wxWindow* FocusWindow() const override { return tree_; }
    int Count() const override { return static_cast<int>(Shown().size()); }
    wxString Name(int item) const override { return tree_->GetItemText(Shown()[item].id); }
    bool IsSelected(int item) const override { return tree_->IsSelected(Shown()[item].id); }
    int Focused() const override
    {
        const wxTreeItemId focused = tree_->GetFocusedItem();
        return focused.IsOk() ? IndexOf(focused) : -1;
    }
    // Only selecting is done here; a request to deselect returns false and changes nothing.
    bool SetSelected(int item, bool selected) override
    {
        if (!selected)
            return false;
        tree_->SelectItem(Shown()[item].id);
        return true;
    }
    wxRect ScreenRect(int item) const override
    {
        wxRect rect;
        // The true argument asks for the item's text area only; a false return gives an empty
        // rectangle, as does an item clipped wholly away.
        if (!tree_->GetBoundingRect(Shown()[item].id, rect, true))
            return wxRect();
        rect.Intersect(wxRect(tree_->GetClientSize()));
        if (rect.IsEmpty())
            return wxRect();
        rect.SetPosition(tree_->ClientToScreen(rect.GetPosition()));
        return rect;
    }
    int Level(int item) const override { return Shown()[item].level; }
    int Parent(int item) const override { return Shown()[item].parent; }
    bool Expandable(int item) const override { return tree_->ItemHasChildren(Shown()[item].id); }
    bool Expanded(int item) const override { return tree_->IsExpanded(Shown()[item].id); }
    // The action opens or closes the branch; the expand or collapse event it raises brings the
    // notices through OnBranch.
    bool Activate(int item) override
    {
        tree_->Toggle(Shown()[item].id);
        return true;
    }
    wxString ActionName() const override { return "expand or contract"; }

    // The item's place among the shown items; -1 when it is not shown.
    int IndexOf(const wxTreeItemId& id) const
    {
        const std::vector<ShownItem>& shown = Shown();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i].id == id)
                return static_cast<int>(i);
        return -1;
    }

private:
    // level starts at 1 for the top shown items; parent is the index in shown_ of the parent item,
    // -1 for top items.
    struct ShownItem {
        wxTreeItemId id;
        int level;
        int parent;
    };

    // The check compares the tree's total item count, which an expand or collapse leaves
    // unchanged, so those events must call Changed first. Example: a hidden root with children A
    // (expanded, holding A1 and A2) and B gives A level 1 parent -1, A1 and A2 level 2 parent 0, B
    // level 1 parent -1.
    const std::vector<ShownItem>& Shown() const
    {
        const int count = static_cast<int>(tree_->GetCount());
        if (count == listedCount_)
            return shown_;
        listedCount_ = count;
        shown_.clear();
        const wxTreeItemId root = tree_->GetRootItem();
        if (!root.IsOk())
            return shown_;
        // With the root hidden its children are the top items at level 1; otherwise the root
        // itself is.
        if (tree_->HasFlag(wxTR_HIDE_ROOT))
            AddChildren(root, 1, -1);
        else
            Add(root, 1, -1);
        return shown_;
    }
    void Add(const wxTreeItemId& id, int level, int parent) const
    {
        // Depth first, each item before its children as drawn; the just pushed item's index, size
        // minus one, becomes its children's parent, and a collapsed item's children are left out.
        shown_.push_back({id, level, parent});
        if (tree_->IsExpanded(id))
            AddChildren(id, level + 1, static_cast<int>(shown_.size()) - 1);
    }
    void AddChildren(const wxTreeItemId& id, int level, int parent) const
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree_->GetFirstChild(id, cookie); child.IsOk(); child = tree_->GetNextChild(id, cookie))
            Add(child, level, parent);
    }
    wxTreeCtrl* tree_;
    mutable std::vector<ShownItem> shown_;
    mutable int listedCount_ = -1;
};

// items_ keeps a plain pointer to the list owned by accessible_, for calling Changed and IndexOf;
// the handlers are bound only once accessible_ exists, since they use it.
TreeCtrlAccess::TreeCtrlAccess(wxTreeCtrl* tree, const wxString& name) : tree_(tree)
{
    auto items = std::make_unique<TreeCtrlItems>(tree);
    items_ = items.get();
    accessible_ = std::make_unique<ItemsAccessible>(std::move(items), name);
    Bind(true);
}

TreeCtrlAccess::~TreeCtrlAccess()
{
    Bind(false);
}

void TreeCtrlAccess::Bind(bool bind)
{
    if (bind) {
        tree_->Bind(wxEVT_TREE_SEL_CHANGED, &TreeCtrlAccess::OnSelection, this);
        for (const auto& type : {wxEVT_TREE_ITEM_EXPANDED, wxEVT_TREE_ITEM_COLLAPSED, wxEVT_TREE_DELETE_ITEM})
            tree_->Bind(type, &TreeCtrlAccess::OnBranch, this);
        tree_->Bind(wxEVT_SET_FOCUS, &TreeCtrlAccess::OnFocus, this);
        tree_->Bind(wxEVT_KILL_FOCUS, &TreeCtrlAccess::OnFocus, this);
    } else {
        tree_->Unbind(wxEVT_TREE_SEL_CHANGED, &TreeCtrlAccess::OnSelection, this);
        for (const auto& type : {wxEVT_TREE_ITEM_EXPANDED, wxEVT_TREE_ITEM_COLLAPSED, wxEVT_TREE_DELETE_ITEM})
            tree_->Unbind(type, &TreeCtrlAccess::OnBranch, this);
        tree_->Unbind(wxEVT_SET_FOCUS, &TreeCtrlAccess::OnFocus, this);
        tree_->Unbind(wxEVT_KILL_FOCUS, &TreeCtrlAccess::OnFocus, this);
    }
}

// The list is reset before the notices so they read it afresh.
void TreeCtrlAccess::OnSelection(wxTreeEvent& event)
{
    event.Skip();
    items_->Changed();
    accessible_->FocusMoved();
    accessible_->SelectionChanged();
}

void TreeCtrlAccess::OnBranch(wxTreeEvent& event)
{
    event.Skip();
    // Deleting an item reports it before it goes: the list is made again on the next
    // question, when it is gone.
    items_->Changed();
    if (event.GetEventType() == wxEVT_TREE_DELETE_ITEM)
        return;
    const wxTreeItemId branch = event.GetItem();
    // Posted so the tree has finished opening or closing the branch before the list is made again;
    // the branch id is captured by value.
    tree_->CallAfter([this, branch] {
        accessible_->ItemsChanged();
        // The items after the branch moved, so every item is made anew: the focused one
        // is named again, and the branch's item tells its new state, as a screen reader
        // expects after Right or Left.
        accessible_->FocusEntered();
        if (branch.IsOk())
            accessible_->ItemStateChanged(items_->IndexOf(branch));
    });
}

void TreeCtrlAccess::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    if (event.GetEventType() == wxEVT_KILL_FOCUS) {
        accessible_->FocusLeft();
        return;
    }
    // Posted so the notice follows the toolkit's own announcement of the tree.
    tree_->CallAfter([this] { accessible_->FocusEntered(); });
}

}  // namespace velmora::access
