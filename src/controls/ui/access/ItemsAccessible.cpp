/*
 * Exposes an AccessibleItems implementation to ATK as a container object, a GtkWidgetAccessible
 * subclass with table and selection interfaces, plus child objects made on first use for items,
 * table cells and column headers. The container owns an ItemsModel with the items, a map from
 * index to the item objects made so far, and the header objects. Each child holds a reference to
 * the container, the container's map and header vector hold one to each child, and each row holds
 * its cells. Resync runs before children are handed out and drops every made object, marking it
 * defunct, when the count changes. ItemsAccessible creates the container for the focus widget,
 * sends focus, selection, text and state notifications, and on destruction releases the items so
 * surviving objects answer as defunct.
 */
#include "controls/ui/access/ItemsAccessible.h"

#include <unordered_map>
#include <vector>

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include "controls/ui/access/WidgetAccessible.h"

namespace velmora::access {
namespace {

// What the container object and its items share: the control's items (none once the
// control is gone) and the item objects made so far.
struct ItemsModel {
    // Null once ItemsAccessible's destructor resets it. Every reader goes through ItemsOf and
    // treats null as no items, so objects outliving the control answer nothing.
    std::unique_ptr<AccessibleItems> items;
    // Nothing is borrowed here: the back pointer is set in the container's instance init and never
    // takes a reference, so it cannot keep the container alive.
    AtkObject* container = nullptr;  // not owned: the model lives inside it
    // Item objects by item index; each entry holds one reference, released by Resync,
    // ItemsChanged, the destructor or finalize.
    std::unordered_map<int, AtkObject*> made;
    // Column header objects by column, null until first asked for, each holding one reference.
    std::vector<AtkObject*> headers;
    // The count seen by the last Resync. No count is negative, so the first Resync always records
    // one, and ItemsChanged sets -2 to force a full drop.
    int lastCount = -1;
    // The item last announced as focused; -1 makes the next FocusMoved announce whatever is
    // focused, even an unchanged item.
    int lastFocused = -1;
};

}  // namespace
}  // namespace velmora::access

using velmora::access::AccessibleItems;
using velmora::access::ItemsKind;
using velmora::access::ItemsModel;

// ---------------------------------------------------------------- item objects
// One item (a row, list item, tree item or button), one cell of a table row (column >=
// 0), or a column header (index -1).
struct VelmoraItemAccessible {
    // First member, so the struct and AtkObject pointers cast to each other as GObject instance
    // structs require.
    AtkObject parent;
    // The container's model. It stays valid while this object lives, because the reference from
    // NewItem keeps the container, and so its model, alive.
    ItemsModel* model;  // the container's; the item holds a reference to the container
    // The item's index, shared by a row and its cells; -1 marks a column header.
    int index;
    // -1 for a whole item; 0 or more for a cell of row `index` or for the header of that column.
    int column;
    // Set once by MarkDefunct; from then on LiveItems gives null and every callback answers as for
    // a dead object.
    bool defunct;
    // The selection state last announced by SelectionChanged, compared with the live state so each
    // change is sent once.
    bool selected;
    // Created by the first CellAt and owned here, one reference per non-null cell, all released in
    // finalize.
    std::vector<AtkObject*>* cells;
};
struct VelmoraItemAccessibleClass {
    AtkObjectClass parent_class;
};

static void velmora_item_component_init(AtkComponentIface* iface);
static void velmora_item_action_init(AtkActionIface* iface);
static void velmora_item_table_cell_init(AtkTableCellIface* iface);

// The item type derives from plain AtkObject and adds the component (extents and focus), action
// (default action) and table-cell interfaces.
G_DEFINE_TYPE_WITH_CODE(VelmoraItemAccessible, velmora_item_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, velmora_item_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, velmora_item_action_init)
                                G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE_CELL, velmora_item_table_cell_init))

#define VELMORA_ITEM(object) (reinterpret_cast<VelmoraItemAccessible*>(object))

// ---------------------------------------------------------------- the container
struct VelmoraItemsAccessible {
    // First member for the same cast rule as the item struct.
    GtkWidgetAccessible parent;
    // Allocated in instance init and deleted in finalize, so it lives exactly as long as the
    // container.
    ItemsModel* model;
};
struct VelmoraItemsAccessibleClass {
    GtkWidgetAccessibleClass parent_class;
};

static void velmora_items_table_init(AtkTableIface* iface);
static void velmora_items_selection_init(AtkSelectionIface* iface);

// Derives from GtkWidgetAccessible so the container belongs to the control's widget; it adds row
// and column access and selection over the items.
G_DEFINE_TYPE_WITH_CODE(VelmoraItemsAccessible, velmora_items_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, velmora_items_table_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, velmora_items_selection_init))

#define VELMORA_ITEMS(object) (reinterpret_cast<VelmoraItemsAccessible*>(object))

namespace {

// The cast is unchecked: `container` must be one of these container objects.
ItemsModel* ModelOf(AtkObject* container)
{
    return VELMORA_ITEMS(container)->model;
}

AccessibleItems* ItemsOf(ItemsModel* model)
{
    return model ? model->items.get() : nullptr;
}

int CountOf(ItemsModel* model)
{
    AccessibleItems* items = ItemsOf(model);
    return items ? items->Count() : 0;
}

// A Table kind with no columns reads as a plain list, and ItemRole and ContainerRole follow that.
bool IsTable(ItemsModel* model)
{
    AccessibleItems* items = ItemsOf(model);
    return items && items->Kind() == ItemsKind::Table && items->ColumnCount() > 0;
}

// g_object_new gives one reference, which the caller stores in made, headers or cells. The object
// also takes a reference on the container, released in finalize, so the container outlives every
// item. The role goes straight into the field, without the notification atk_object_set_role sends.
AtkObject* NewItem(ItemsModel* model, AtkObject* parent, int index, int column, AtkRole role)
{
    auto* item = VELMORA_ITEM(g_object_new(velmora_item_accessible_get_type(), nullptr));
    item->model = model;
    item->index = index;
    item->column = column;
    item->defunct = false;
    item->selected = false;
    item->cells = nullptr;
    g_object_ref(model->container);
    AtkObject* object = ATK_OBJECT(item);
    atk_object_set_parent(object, parent);
    object->role = role;
    return object;
}

// The role is fixed when the object is made. A toolbar item that turns into a toggle keeps its old
// role until Resync or ItemsChanged remakes it.
AtkRole ItemRole(ItemsModel* model, int index)
{
    AccessibleItems* items = ItemsOf(model);
    switch (items ? items->Kind() : ItemsKind::List) {
    case ItemsKind::Table:
        return IsTable(model) ? ATK_ROLE_TABLE_ROW : ATK_ROLE_LIST_ITEM;
    case ItemsKind::List:
        return ATK_ROLE_LIST_ITEM;
    case ItemsKind::Tree:
        return ATK_ROLE_TREE_ITEM;
    case ItemsKind::ToolBar:
        return items->IsToggle(index) ? ATK_ROLE_TOGGLE_BUTTON : ATK_ROLE_PUSH_BUTTON;
    case ItemsKind::StatusBar:
        return ATK_ROLE_LABEL;
    case ItemsKind::ComboBox:
        return ATK_ROLE_LIST_ITEM;
    }
    return ATK_ROLE_LIST_ITEM;
}

// The item object of `index`, made on first use; not referenced for the caller.
AtkObject* ItemAt(ItemsModel* model, int index)
{
    if (index < 0 || index >= CountOf(model))
        return nullptr;
    auto found = model->made.find(index);
    if (found != model->made.end())
        return found->second;
    AtkObject* item = NewItem(model, model->container, index, -1, ItemRole(model, index));
    model->made.emplace(index, item);
    return item;
}

// Sends the defunct state once. The row's cells are marked too, so no cell of a dropped row reads
// as live.
void MarkDefunct(AtkObject* object)
{
    auto* item = VELMORA_ITEM(object);
    if (item->defunct)
        return;
    item->defunct = true;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    if (item->cells)
        for (AtkObject* cell : *item->cells)
            if (cell)
                MarkDefunct(cell);
}

// Drops the objects of items that are gone, and everything when the count changed
// (the items behind the indexes moved).
void Resync(ItemsModel* model)
{
    const int count = CountOf(model);
    if (count == model->lastCount)
        return;
    model->lastCount = count;
    for (auto& [index, item] : model->made) {
        MarkDefunct(item);
        g_object_unref(item);
    }
    model->made.clear();
    model->lastFocused = -1;
}

// Headers are made once per column and cached; a column outside ColumnCount gives null. Their
// index of -1 is how the item callbacks tell them from rows and cells.
AtkObject* HeaderAt(ItemsModel* model, int column)
{
    AccessibleItems* items = ItemsOf(model);
    if (!items || column < 0 || column >= items->ColumnCount())
        return nullptr;
    if (model->headers.size() <= static_cast<size_t>(column))
        model->headers.resize(column + 1, nullptr);
    if (!model->headers[column])
        model->headers[column] = NewItem(model, model->container, -1, column, ATK_ROLE_COLUMN_HEADER);
    return model->headers[column];
}

// Only whole rows of a real table have cells. Each cell's ATK parent is the row, and the row's
// cells vector holds its reference.
AtkObject* CellAt(AtkObject* row, int column)
{
    auto* item = VELMORA_ITEM(row);
    if (item->column >= 0 || !IsTable(item->model) || column < 0 || column >= ItemsOf(item->model)->ColumnCount())
        return nullptr;
    if (!item->cells)
        item->cells = new std::vector<AtkObject*>();
    if (item->cells->size() <= static_cast<size_t>(column))
        item->cells->resize(column + 1, nullptr);
    AtkObject*& cell = (*item->cells)[column];
    if (!cell)
        cell = NewItem(item->model, row, item->index, column, ATK_ROLE_TABLE_CELL);
    return cell;
}

// The copy belongs to the caller; here each copy is handed to g_object_set_data_full with g_free.
gchar* GUtf8Copy(const wxString& text)
{
    return g_strdup(text.utf8_str().data());
}

AtkRole ContainerRole(ItemsKind kind, bool table)
{
    switch (kind) {
    case ItemsKind::Table:
        return table ? ATK_ROLE_TABLE : ATK_ROLE_LIST;
    case ItemsKind::List:
        return ATK_ROLE_LIST;
    case ItemsKind::Tree:
        return ATK_ROLE_TREE;
    case ItemsKind::ToolBar:
        return ATK_ROLE_TOOL_BAR;
    case ItemsKind::StatusBar:
        return ATK_ROLE_STATUSBAR;
    case ItemsKind::ComboBox:
        return ATK_ROLE_COMBO_BOX;
    }
    return ATK_ROLE_LIST;
}

// True only while the control's widget itself holds the keyboard focus; a widget already gone
// counts as unfocused.
bool HasFocus(ItemsModel* model)
{
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(model->container));
    return widget && gtk_widget_has_focus(widget);
}

}  // namespace

// ---------------------------------------------------------------- item: AtkObject
static void velmora_item_accessible_init(VelmoraItemAccessible*) {}

// Releases the row's cells and the container reference taken in NewItem.
static void velmora_item_finalize(GObject* object)
{
    auto* item = VELMORA_ITEM(object);
    if (item->cells) {
        for (AtkObject* cell : *item->cells)
            if (cell)
                g_object_unref(cell);
        delete item->cells;
    }
    if (item->model)
        g_object_unref(item->model->container);
    G_OBJECT_CLASS(velmora_item_accessible_parent_class)->finalize(object);
}

// Null for a defunct object, after the items are reset, or when the index is past the count. A
// header's index of -1 passes the count test.
static AccessibleItems* LiveItems(AtkObject* object)
{
    auto* item = VELMORA_ITEM(object);
    if (item->defunct)
        return nullptr;
    AccessibleItems* items = ItemsOf(item->model);
    if (!items || item->index >= items->Count())
        return nullptr;
    return items;
}

// A name set on the object with atk_object_set_name wins over the computed text.
static const gchar* velmora_item_get_name(AtkObject* object)
{
    if (object->name)
        return object->name;
    auto* item = VELMORA_ITEM(object);
    AccessibleItems* items = LiveItems(object);
    if (!items)
        return nullptr;
    wxString text;
    if (item->index < 0)
        text = items->ColumnHeader(item->column);
    else if (item->column >= 0)
        text = items->CellText(item->index, item->column);
    else
        text = items->Name(item->index);
    // Kept with the object so the pointer stays valid; made again on each call, as the
    // texts change with the rows behind the index.
    g_object_set_data_full(G_OBJECT(object), "velmora-name", GUtf8Copy(text), g_free);
    // The returned pointer stays valid until the next call replaces the stored copy.
    return static_cast<const gchar*>(g_object_get_data(G_OBJECT(object), "velmora-name"));
}

// Only whole items have a description; cells and headers give null.
static const gchar* velmora_item_get_description(AtkObject* object)
{
    auto* item = VELMORA_ITEM(object);
    AccessibleItems* items = LiveItems(object);
    if (!items || item->index < 0 || item->column >= 0)
        return nullptr;
    g_object_set_data_full(G_OBJECT(object), "velmora-description", GUtf8Copy(items->Description(item->index)), g_free);
    return static_cast<const gchar*>(g_object_get_data(G_OBJECT(object), "velmora-description"));
}

// Only a table row has children, one cell per column; list items, headers and cells have none.
static gint velmora_item_get_n_children(AtkObject* object)
{
    auto* item = VELMORA_ITEM(object);
    AccessibleItems* items = LiveItems(object);
    if (!items || item->index < 0 || item->column >= 0 || !IsTable(item->model))
        return 0;
    return items->ColumnCount();
}

static AtkObject* velmora_item_ref_child(AtkObject* object, gint column)
{
    if (!LiveItems(object))
        return nullptr;
    AtkObject* cell = CellAt(object, column);
    return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}

// A cell's index is its column within its row. Headers follow the rows: with 10 rows, the header
// of column 2 is at 12. A whole item's index is its own.
static gint velmora_item_get_index_in_parent(AtkObject* object)
{
    auto* item = VELMORA_ITEM(object);
    if (item->column >= 0 && item->index >= 0)
        return item->column;
    if (item->index < 0)  // headers come after the rows
        return CountOf(item->model) + item->column;
    return item->index;
}

// A dead object adds only defunct to its parent's states. Live ones are transient, since Resync
// remakes them. Toolbar buttons are focusable but never selectable, and status bar items are
// neither. An item focused in the items while the widget lacks the keyboard focus is active but
// not focused.
static AtkStateSet* velmora_item_ref_state_set(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(velmora_item_accessible_parent_class)->ref_state_set(object);
    auto* item = VELMORA_ITEM(object);
    AccessibleItems* items = LiveItems(object);
    if (!items) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    const int row = item->index;
    atk_state_set_add_state(states, ATK_STATE_TRANSIENT);
    // A header, with row -1, always counts as enabled.
    const bool enabled = row < 0 || items->Enabled(row);
    if (enabled) {
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
        atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    if (row < 0) {
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
        return states;
    }
    // Cells report their row's visibility, since ScreenRect takes only the item.
    if (!items->ScreenRect(row).IsEmpty())
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    if (item->column >= 0)
        return states;
    if (items->Kind() == ItemsKind::ToolBar) {
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
        if (items->IsToggle(row)) {
            atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
            if (items->Pressed(row)) {
                atk_state_set_add_state(states, ATK_STATE_CHECKED);
                atk_state_set_add_state(states, ATK_STATE_PRESSED);
            }
        }
        if (items->Focused() == row && HasFocus(item->model))
            atk_state_set_add_state(states, ATK_STATE_FOCUSED);
        return states;
    }
    if (items->Kind() == ItemsKind::StatusBar)
        return states;
    atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
    if (items->Selectable()) {
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
        if (items->IsSelected(row))
            atk_state_set_add_state(states, ATK_STATE_SELECTED);
    }
    if (items->Focused() == row) {
        atk_state_set_add_state(states, ATK_STATE_ACTIVE);
        if (HasFocus(item->model))
            atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
    if (items->Kind() == ItemsKind::Tree && items->Expandable(row)) {
        atk_state_set_add_state(states, ATK_STATE_EXPANDABLE);
        if (items->Expanded(row))
            atk_state_set_add_state(states, ATK_STATE_EXPANDED);
    }
    return states;
}

// A tree item is a child node of its parent's object, made here if needed, or of the container for
// a top item. Other items and cells get no relation.
static AtkRelationSet* velmora_item_ref_relation_set(AtkObject* object)
{
    AtkRelationSet* relations = ATK_OBJECT_CLASS(velmora_item_accessible_parent_class)->ref_relation_set(object);
    auto* item = VELMORA_ITEM(object);
    AccessibleItems* items = LiveItems(object);
    if (!items || item->index < 0 || item->column >= 0 || items->Kind() != ItemsKind::Tree)
        return relations;
    const int parent = items->Parent(item->index);
    AtkObject* target = parent >= 0 ? ItemAt(item->model, parent) : item->model->container;
    if (target)
        atk_relation_set_add_relation_by_type(relations, ATK_RELATION_NODE_CHILD_OF, target);
    return relations;
}

// AccessibleItems counts levels from 1 and this attribute from 0: a child of a top item, Level 2,
// reports "1". The caller owns the returned list.
static AtkAttributeSet* velmora_item_get_attributes(AtkObject* object)
{
    auto* item = VELMORA_ITEM(object);
    AccessibleItems* items = LiveItems(object);
    if (!items || item->index < 0 || item->column >= 0 || items->Kind() != ItemsKind::Tree)
        return nullptr;
    auto* level = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    level->name = g_strdup("level");
    level->value = g_strdup_printf("%d", items->Level(item->index) - 1);
    return g_slist_append(nullptr, level);
}

// Overrides the AtkObject virtuals that read the model; the rest keep AtkObject's behaviour.
static void velmora_item_accessible_class_init(VelmoraItemAccessibleClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = velmora_item_finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = velmora_item_get_name;
    atk->get_description = velmora_item_get_description;
    atk->get_n_children = velmora_item_get_n_children;
    atk->ref_child = velmora_item_ref_child;
    atk->get_index_in_parent = velmora_item_get_index_in_parent;
    atk->ref_state_set = velmora_item_ref_state_set;
    atk->ref_relation_set = velmora_item_ref_relation_set;
    atk->get_attributes = velmora_item_get_attributes;
}

// ---------------------------------------------------------------- item: AtkComponent
static void velmora_item_get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                                     AtkCoordType coords)
{
    *x = *y = *width = *height = 0;
    // Dead objects and headers report a zero rectangle. Cells report their whole row's rectangle.
    // For window coordinates, the screen position becomes client coordinates of the focus window's
    // top-level window.
    auto* item = VELMORA_ITEM(component);
    AccessibleItems* items = LiveItems(ATK_OBJECT(component));
    if (!items || item->index < 0)
        return;
    wxRect rect = items->ScreenRect(item->index);
    if (coords == ATK_XY_WINDOW) {
        if (wxWindow* top = wxGetTopLevelParent(items->FocusWindow()))
            rect.SetPosition(top->ScreenToClient(rect.GetPosition()));
    }
    *x = rect.x;
    *y = rect.y;
    *width = rect.width;
    *height = rect.height;
}

// Focusing an item means selecting it as a click would. If SetSelected refuses, as its default
// does, this fails and leaves the widget focus alone. A cell shares its row's index, so it selects
// its row.
static gboolean velmora_item_grab_focus(AtkComponent* component)
{
    auto* item = VELMORA_ITEM(component);
    AccessibleItems* items = LiveItems(ATK_OBJECT(component));
    if (!items || item->index < 0 || !items->SetSelected(item->index, true))
        return FALSE;
    items->FocusWindow()->SetFocus();
    return TRUE;
}

static void velmora_item_component_init(AtkComponentIface* iface)
{
    iface->get_extents = velmora_item_get_extents;
    iface->grab_focus = velmora_item_grab_focus;
}

// ---------------------------------------------------------------- item: AtkAction
static gint velmora_item_get_n_actions(AtkAction* action)
{
    // At most one action, and only for whole items whose items have a non-empty action name.
    auto* item = VELMORA_ITEM(action);
    AccessibleItems* items = LiveItems(ATK_OBJECT(action));
    return items && item->index >= 0 && item->column < 0 && !items->ActionName().empty() ? 1 : 0;
}

// Returns TRUE once the action is scheduled, before it runs. The container reference taken here
// keeps the model alive until the idle callback runs.
static gboolean velmora_item_do_action(AtkAction* action, gint number)
{
    auto* item = VELMORA_ITEM(action);
    AccessibleItems* items = LiveItems(ATK_OBJECT(action));
    if (!items || number != 0 || item->index < 0 || item->column >= 0)
        return FALSE;
    // Done from the event loop, as a click is: the action may open a modal window.
    const int index = item->index;
    ItemsModel* model = item->model;
    g_object_ref(model->container);
    g_idle_add(
        [](gpointer data) -> gboolean {
            auto* pending = static_cast<std::pair<ItemsModel*, int>*>(data);
            // By then the items may be reset or fewer, and the action is then skipped.
            if (AccessibleItems* live = ItemsOf(pending->first); live && pending->second < live->Count())
                live->Activate(pending->second);
            g_object_unref(pending->first->container);
            delete pending;
            return G_SOURCE_REMOVE;
        },
        new std::pair<ItemsModel*, int>(model, index));
    return TRUE;
}

// Every item shares one action name, kept on the object as get_name keeps its text.
static const gchar* velmora_item_get_action_name(AtkAction* action, gint number)
{
    AccessibleItems* items = LiveItems(ATK_OBJECT(action));
    if (!items || number != 0)
        return nullptr;
    g_object_set_data_full(G_OBJECT(action), "velmora-action", GUtf8Copy(items->ActionName()), g_free);
    return static_cast<const gchar*>(g_object_get_data(G_OBJECT(action), "velmora-action"));
}

static void velmora_item_action_init(AtkActionIface* iface)
{
    iface->get_n_actions = velmora_item_get_n_actions;
    iface->do_action = velmora_item_do_action;
    iface->get_name = velmora_item_get_action_name;
}

// ---------------------------------------------------------------- item: AtkTableCell
static GPtrArray* velmora_cell_get_column_header_cells(AtkTableCell* cell)
{
    // Only cells of rows have a header; whole rows and headers get an empty array. The array owns
    // its references through its free function.
    auto* item = VELMORA_ITEM(cell);
    GPtrArray* headers = g_ptr_array_new_with_free_func(g_object_unref);
    if (LiveItems(ATK_OBJECT(cell)) && item->column >= 0 && item->index >= 0)
        if (AtkObject* header = HeaderAt(item->model, item->column))
            g_ptr_array_add(headers, g_object_ref(header));
    return headers;
}

// A whole item reports column 0; a header reports row -1.
static gboolean velmora_cell_get_position(AtkTableCell* cell, gint* row, gint* column)
{
    auto* item = VELMORA_ITEM(cell);
    *row = item->index;
    *column = item->column < 0 ? 0 : item->column;
    return TRUE;
}

// Returns a new reference to the container, which the caller releases.
static AtkObject* velmora_cell_get_table(AtkTableCell* cell)
{
    return ATK_OBJECT(g_object_ref(VELMORA_ITEM(cell)->model->container));
}

static void velmora_item_table_cell_init(AtkTableCellIface* iface)
{
    iface->get_column_header_cells = velmora_cell_get_column_header_cells;
    iface->get_position = velmora_cell_get_position;
    iface->get_table = velmora_cell_get_table;
}

// ---------------------------------------------------------------- container: AtkObject
static void velmora_items_accessible_init(VelmoraItemsAccessible* self)
{
    // The model's back pointer is not a reference, so the container's lifetime is left to GObject
    // references alone.
    self->model = new ItemsModel();
    self->model->container = ATK_OBJECT(self);
}

// No defunct notification is sent here. Cells go with their rows' finalize.
static void velmora_items_finalize(GObject* object)
{
    ItemsModel* model = ModelOf(ATK_OBJECT(object));
    // Items hold a reference to the container, so none is alive here but in `made`.
    for (auto& [index, item] : model->made)
        g_object_unref(item);
    for (AtkObject* header : model->headers)
        if (header)
            g_object_unref(header);
    delete model;
    G_OBJECT_CLASS(velmora_items_accessible_parent_class)->finalize(object);
}

// Resync first, so a count change seen here drops stale objects before any child is handed out.
static gint velmora_items_get_n_children(AtkObject* object)
{
    ItemsModel* model = ModelOf(object);
    Resync(model);
    return CountOf(model);
}

// The caller gets its own reference.
static AtkObject* velmora_items_ref_child(AtkObject* object, gint index)
{
    ItemsModel* model = ModelOf(object);
    Resync(model);
    AtkObject* item = ItemAt(model, index);
    return item ? ATK_OBJECT(g_object_ref(item)) : nullptr;
}

// Once the items are reset, the role last stored on the object is kept.
static AtkRole velmora_items_get_role(AtkObject* object)
{
    ItemsModel* model = ModelOf(object);
    AccessibleItems* items = ItemsOf(model);
    return items ? ContainerRole(items->Kind(), IsTable(model)) : object->role;
}

// Lists, tables, trees and combo boxes manage their descendants, whose objects are transient;
// toolbars and status bars do not. A combo box is expandable, and expanded while its list is open.
static AtkStateSet* velmora_items_ref_state_set(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(velmora_items_accessible_parent_class)->ref_state_set(object);
    AccessibleItems* items = ItemsOf(ModelOf(object));
    if (items && items->Kind() != ItemsKind::ToolBar && items->Kind() != ItemsKind::StatusBar)
        atk_state_set_add_state(states, ATK_STATE_MANAGES_DESCENDANTS);
    if (items && items->Kind() == ItemsKind::ToolBar)
        atk_state_set_add_state(states, ATK_STATE_HORIZONTAL);
    if (items && items->Kind() == ItemsKind::ComboBox) {
        atk_state_set_add_state(states, ATK_STATE_EXPANDABLE);
        if (items->Open())
            atk_state_set_add_state(states, ATK_STATE_EXPANDED);
    }
    return states;
}

// A control without a name of its own is called what its caption says, as screen
// readers call it.
static const gchar* velmora_items_get_name(AtkObject* object)
{
    // The widget accessible's own name; an empty string counts as none.
    const gchar* own = ATK_OBJECT_CLASS(velmora_items_accessible_parent_class)->get_name(object);
    if (own && *own)
        return own;
    const gchar* caption = nullptr;
    AtkRelationSet* relations = atk_object_ref_relation_set(object);
    if (AtkRelation* labels = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABELLED_BY)) {
        GPtrArray* targets = atk_relation_get_target(labels);
        // Only the first caption is used.
        if (targets->len > 0)
            caption = atk_object_get_name(ATK_OBJECT(g_ptr_array_index(targets, 0)));
    }
    g_object_unref(relations);
    return caption ? caption : own;
}

static void velmora_items_accessible_class_init(VelmoraItemsAccessibleClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = velmora_items_finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = velmora_items_get_n_children;
    atk->ref_child = velmora_items_ref_child;
    atk->ref_state_set = velmora_items_ref_state_set;
    atk->get_role = velmora_items_get_role;
    atk->get_name = velmora_items_get_name;
}

// ---------------------------------------------------------------- container: AtkTable
static AtkObject* velmora_table_ref_at(AtkTable* table, gint row, gint column)
{
    // In a non-table the only column, 0, is the item itself: (5, 0) gives item 5 and (5, 1) gives
    // null.
    ItemsModel* model = ModelOf(ATK_OBJECT(table));
    Resync(model);
    AtkObject* item = ItemAt(model, row);
    if (!item)
        return nullptr;
    AtkObject* cell = IsTable(model) ? CellAt(item, column) : (column == 0 ? item : nullptr);
    return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}

static gint velmora_table_get_n_rows(AtkTable* table)
{
    return CountOf(ModelOf(ATK_OBJECT(table)));
}

static gint velmora_table_get_n_columns(AtkTable* table)
{
    ItemsModel* model = ModelOf(ATK_OBJECT(table));
    // A non-table reads as one column, and zero once the items are gone.
    return IsTable(model) ? ItemsOf(model)->ColumnCount() : (ItemsOf(model) ? 1 : 0);
}

// Rows and cell indexes are one flat scheme of a single column: the index is the row, and every
// index maps to column 0.
static gint velmora_table_get_index_at(AtkTable*, gint row, gint)
{
    return row;
}

static gint velmora_table_get_row_at_index(AtkTable*, gint index)
{
    return index;
}

static gint velmora_table_get_column_at_index(AtkTable*, gint)
{
    return 0;
}

// The header is borrowed, with no reference added.
static AtkObject* velmora_table_get_column_header(AtkTable* table, gint column)
{
    return HeaderAt(ModelOf(ATK_OBJECT(table)), column);
}

// A column's description is its header's text.
static const gchar* velmora_table_get_column_description(AtkTable* table, gint column)
{
    AtkObject* header = HeaderAt(ModelOf(ATK_OBJECT(table)), column);
    return header ? atk_object_get_name(header) : nullptr;
}

static gboolean velmora_table_is_row_selected(AtkTable* table, gint row)
{
    AccessibleItems* items = ItemsOf(ModelOf(ATK_OBJECT(table)));
    return items && row >= 0 && row < items->Count() && items->IsSelected(row);
}

// Selection is by row, whatever the column.
static gboolean velmora_table_is_selected(AtkTable* table, gint row, gint)
{
    return velmora_table_is_row_selected(table, row);
}

// Asks IsSelected of every item, so the cost grows with Count(). A control that is not Selectable
// reports none.
static std::vector<int> SelectedItems(AccessibleItems* items)
{
    std::vector<int> selected;
    if (!items || !items->Selectable())
        return selected;
    const int count = items->Count();
    for (int i = 0; i < count; ++i)
        if (items->IsSelected(i))
            selected.push_back(i);
    return selected;
}

// The array is one longer than the selection so that even an empty selection gets a real array;
// the caller frees it with g_free.
static gint velmora_table_get_selected_rows(AtkTable* table, gint** rows)
{
    const std::vector<int> selected = SelectedItems(ItemsOf(ModelOf(ATK_OBJECT(table))));
    if (rows) {
        *rows = g_new(gint, selected.size() + 1);
        for (size_t i = 0; i < selected.size(); ++i)
            (*rows)[i] = selected[i];
    }
    return static_cast<gint>(selected.size());
}

// Whether this works is up to SetSelected, whose default refuses.
static gboolean velmora_table_add_row_selection(AtkTable* table, gint row)
{
    AccessibleItems* items = ItemsOf(ModelOf(ATK_OBJECT(table)));
    return items && row >= 0 && row < items->Count() && items->SetSelected(row, true);
}

static gboolean velmora_table_remove_row_selection(AtkTable* table, gint row)
{
    AccessibleItems* items = ItemsOf(ModelOf(ATK_OBJECT(table)));
    return items && row >= 0 && row < items->Count() && items->SetSelected(row, false);
}

static void velmora_items_table_init(AtkTableIface* iface)
{
    iface->ref_at = velmora_table_ref_at;
    iface->get_index_at = velmora_table_get_index_at;
    iface->get_row_at_index = velmora_table_get_row_at_index;
    iface->get_column_at_index = velmora_table_get_column_at_index;
    iface->get_n_rows = velmora_table_get_n_rows;
    iface->get_n_columns = velmora_table_get_n_columns;
    iface->get_column_header = velmora_table_get_column_header;
    iface->get_column_description = velmora_table_get_column_description;
    iface->is_selected = velmora_table_is_selected;
    iface->is_row_selected = velmora_table_is_row_selected;
    iface->get_selected_rows = velmora_table_get_selected_rows;
    iface->add_row_selection = velmora_table_add_row_selection;
    iface->remove_row_selection = velmora_table_remove_row_selection;
}

// ---------------------------------------------------------------- container: AtkSelection
static gboolean velmora_selection_add(AtkSelection* selection, gint index)
{
    // A selection index is an item index, so the table's checks apply unchanged.
    return velmora_table_add_row_selection(ATK_TABLE(selection), index);
}

// Deselects each selected item one by one. Returns TRUE whenever items exist, even if an item
// refused.
static gboolean velmora_selection_clear(AtkSelection* selection)
{
    AccessibleItems* items = ItemsOf(ModelOf(ATK_OBJECT(selection)));
    for (int row : SelectedItems(items))
        items->SetSelected(row, false);
    return items != nullptr;
}

// `i` counts selected items, not item indexes: with items 2 and 7 selected, i = 1 gives item 7.
// Resync comes before ItemAt, so no stale object is returned.
static AtkObject* velmora_selection_ref(AtkSelection* selection, gint i)
{
    ItemsModel* model = ModelOf(ATK_OBJECT(selection));
    const std::vector<int> selected = SelectedItems(ItemsOf(model));
    if (i < 0 || static_cast<size_t>(i) >= selected.size())
        return nullptr;
    Resync(model);
    AtkObject* item = ItemAt(model, selected[i]);
    return item ? ATK_OBJECT(g_object_ref(item)) : nullptr;
}

static gint velmora_selection_count(AtkSelection* selection)
{
    return static_cast<gint>(SelectedItems(ItemsOf(ModelOf(ATK_OBJECT(selection)))).size());
}

static gboolean velmora_selection_is_child_selected(AtkSelection* selection, gint index)
{
    return velmora_table_is_row_selected(ATK_TABLE(selection), index);
}

// `i` counts selected items here too.
static gboolean velmora_selection_remove(AtkSelection* selection, gint i)
{
    const std::vector<int> selected = SelectedItems(ItemsOf(ModelOf(ATK_OBJECT(selection))));
    if (i < 0 || static_cast<size_t>(i) >= selected.size())
        return FALSE;
    return velmora_table_remove_row_selection(ATK_TABLE(selection), selected[i]);
}

static void velmora_items_selection_init(AtkSelectionIface* iface)
{
    iface->add_selection = velmora_selection_add;
    iface->clear_selection = velmora_selection_clear;
    iface->ref_selection = velmora_selection_ref;
    iface->get_selection_count = velmora_selection_count;
    iface->is_child_selected = velmora_selection_is_child_selected;
    iface->remove_selection = velmora_selection_remove;
}

// ---------------------------------------------------------------- the C++ side
namespace velmora::access {

// The container is made for the focus widget, tied to it, and given its role and optional name
// before UseAccessibleFor installs it. Without a name, get_name falls back to the caption.
ItemsAccessible::ItemsAccessible(std::unique_ptr<AccessibleItems> items, const wxString& name)
{
    GtkWidget* widget = FocusWidgetOf(items->FocusWindow());
    object_ = ATK_OBJECT(g_object_new(velmora_items_accessible_get_type(), "widget", widget, nullptr));
    atk_object_initialize(object_, widget);
    ItemsModel* model = ModelOf(object_);
    const ItemsKind kind = items->Kind();
    model->items = std::move(items);
    object_->role = ContainerRole(kind, IsTable(model));
    if (!name.empty())
        atk_object_set_name(object_, name.utf8_str().data());
    UseAccessibleFor(widget, object_);
}

// After the items are reset, every object still held elsewhere answers as defunct. The container
// is freed once the toolkit and screen readers drop their references too.
ItemsAccessible::~ItemsAccessible()
{
    ItemsModel* model = ModelOf(object_);
    // Items and headers hold the container: let them go, so that it goes once screen
    // readers let it go too.
    for (auto& [index, item] : model->made) {
        MarkDefunct(item);
        g_object_unref(item);
    }
    model->made.clear();
    for (AtkObject* header : model->headers)
        if (header) {
            MarkDefunct(header);
            g_object_unref(header);
        }
    model->headers.clear();
    model->items.reset();
    // The container turns defunct when its widget goes (once: screen readers let an
    // object go at that event).
    g_object_unref(object_);
}

// Forgetting lastFocused makes FocusMoved announce the current item even if it has not changed.
void ItemsAccessible::FocusEntered()
{
    ModelOf(object_)->lastFocused = -1;
    FocusMoved();
}

// The old item is told it lost the focus only if its object exists. lastFocused updates even while
// the widget lacks the focus, so only a later change is announced; FocusEntered covers arrival.
void ItemsAccessible::FocusMoved()
{
    ItemsModel* model = ModelOf(object_);
    Resync(model);
    AccessibleItems* items = ItemsOf(model);
    if (!items)
        return;
    const int focused = items->Focused();
    if (focused == model->lastFocused)
        return;
    if (AtkObject* before = model->made.count(model->lastFocused) ? model->made[model->lastFocused] : nullptr)
        atk_object_notify_state_change(before, ATK_STATE_FOCUSED, FALSE);
    model->lastFocused = focused;
    // A pane beside the focused one that fills or moves is not where the keys are: a
    // screen reader would read it as if the focus had gone there.
    if (!HasFocus(model))
        return;
    AtkObject* item = ItemAt(model, focused);
    if (!item)
        return;
    // The container names its new active descendant first, then the item is marked focused.
    g_signal_emit_by_name(object_, "active-descendant-changed", item);
    atk_object_notify_state_change(item, ATK_STATE_FOCUSED, TRUE);
}

// lastFocused is kept, so after the focus returns FocusMoved stays silent unless the item changed;
// FocusEntered clears it for that.
void ItemsAccessible::FocusLeft()
{
    ItemsModel* model = ModelOf(object_);
    if (auto found = model->made.find(model->lastFocused); found != model->made.end())
        atk_object_notify_state_change(found->second, ATK_STATE_FOCUSED, FALSE);
    // The toolkit announces the focus coming to the control but, as the control's window
    // keeps its focus-out to itself, never its going: screen readers would go on
    // taking it for focused.
    atk_object_notify_state_change(object_, ATK_STATE_FOCUSED, FALSE);
}

// Only made objects are notified; others report their state when asked. The cached `selected`
// keeps repeated calls from announcing the same state twice.
void ItemsAccessible::SelectionChanged()
{
    ItemsModel* model = ModelOf(object_);
    Resync(model);
    AccessibleItems* items = ItemsOf(model);
    if (!items)
        return;
    for (auto& [index, object] : model->made) {
        auto* item = VELMORA_ITEM(object);
        const bool selected = items->IsSelected(index);
        if (selected != item->selected) {
            item->selected = selected;
            atk_object_notify_state_change(object, ATK_STATE_SELECTED, selected);
        }
    }
    // The focused row names the change even before a screen reader asked for it.
    if (AtkObject* focused = ItemAt(model, items->Focused())) {
        auto* item = VELMORA_ITEM(focused);
        const bool selected = items->IsSelected(item->index);
        if (selected != item->selected) {
            item->selected = selected;
            atk_object_notify_state_change(focused, ATK_STATE_SELECTED, selected);
        }
    }
    g_signal_emit_by_name(object_, "selection-changed");
}

// Drops every item and header whatever the count. Headers go because the columns may differ. The
// role is renotified because IsTable may now differ.
void ItemsAccessible::ItemsChanged()
{
    ItemsModel* model = ModelOf(object_);
    model->lastCount = -2;  // every index may show another item now
    Resync(model);
    for (AtkObject* header : model->headers)
        if (header) {
            MarkDefunct(header);
            g_object_unref(header);
        }
    model->headers.clear();
    g_object_notify(G_OBJECT(object_), "accessible-role");
    g_signal_emit_by_name(object_, "visible-data-changed");
}

// The indexes are collected first, because a handler run by a notification may ask for a child and
// so add to `made` while it is being walked.
void ItemsAccessible::StatesChanged()
{
    ItemsModel* model = ModelOf(object_);
    Resync(model);
    std::vector<int> made;
    for (auto& [index, item] : model->made)
        made.push_back(index);
    for (int index : made)
        ItemStateChanged(index);
}

// Names are computed on each call, so a notification is enough. Items with no object are skipped.
void ItemsAccessible::TextChanged(int index)
{
    ItemsModel* model = ModelOf(object_);
    Resync(model);
    if (auto found = model->made.find(index); found != model->made.end())
        g_object_notify(G_OBJECT(found->second), "accessible-name");
}

void ItemsAccessible::SetName(const wxString& name)
{
    atk_object_set_name(object_, name.utf8_str().data());
}

// The container's expanded state follows Open(); it matters for combo boxes.
void ItemsAccessible::OpenChanged()
{
    if (AccessibleItems* items = ItemsOf(ModelOf(object_)))
        atk_object_notify_state_change(object_, ATK_STATE_EXPANDED, items->Open());
}

// Sends every state whether or not it changed. Items with no object are skipped.
void ItemsAccessible::ItemStateChanged(int index)
{
    ItemsModel* model = ModelOf(object_);
    auto found = model->made.find(index);
    AccessibleItems* items = ItemsOf(model);
    if (found == model->made.end() || !items)
        return;
    if (items->IsToggle(index)) {
        atk_object_notify_state_change(found->second, ATK_STATE_CHECKED, items->Pressed(index));
        atk_object_notify_state_change(found->second, ATK_STATE_PRESSED, items->Pressed(index));
    }
    atk_object_notify_state_change(found->second, ATK_STATE_ENABLED, items->Enabled(index));
    atk_object_notify_state_change(found->second, ATK_STATE_SENSITIVE, items->Enabled(index));
    if (items->Kind() == ItemsKind::Tree)
        atk_object_notify_state_change(found->second, ATK_STATE_EXPANDED, items->Expanded(index));
}

}  // namespace velmora::access
