/* The floor for the program's start-up on GTK 3 alone: a window of the main window's
 * shape (a menu bar, a toolbar, a folder tree beside a file list, a status bar) and
 * nothing else. bench/start-up-floor.sh times it to its mapped window beside the
 * program. */
#include <gtk/gtk.h>

/* Builds a one-column string store holding a single row and returns the view inside a scrolled
   window, which is what the caller packs. Every view column shows store column 0, so the
   three-column list shows "one.pdf" under Name, Size and Type alike. */
static GtkWidget* tree_view(const char* const* columns, int count, const char* row)
{
    GtkTreeStore* store = gtk_tree_store_new(1, G_TYPE_STRING);
    GtkTreeIter iter;
    gtk_tree_store_insert_with_values(store, &iter, NULL, -1, 0, row, -1);
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    /* The view holds its own reference to the model, so dropping the creation reference here
       leaves the view as the store's owner. */
    g_object_unref(store);
    for (int i = 0; i < count; ++i)
        gtk_tree_view_append_column(GTK_TREE_VIEW(view),
                                    gtk_tree_view_column_new_with_attributes(columns[i], gtk_cell_renderer_text_new(),
                                                                             "text", 0, NULL));
    GtkWidget* scrolled = gtk_scrolled_window_new(NULL, NULL);
    gtk_container_add(GTK_CONTAINER(scrolled), view);
    return scrolled;
}

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Start-up floor (GTK)");
    gtk_window_set_default_size(GTK_WINDOW(window), 1000, 700);
    /* Closing the window ends gtk_main, after which main returns 0. */
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* menus = gtk_menu_bar_new();
    const char* names[] = {"_File", "_Help"};
    /* Both menus get the same single "_Open..." item, since only the bar's shape is wanted. */
    for (int i = 0; i < 2; ++i) {
        GtkWidget* item = gtk_menu_item_new_with_mnemonic(names[i]);
        GtkWidget* menu = gtk_menu_new();
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_mnemonic("_Open..."));
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
        gtk_menu_shell_append(GTK_MENU_SHELL(menus), item);
    }
    gtk_box_pack_start(GTK_BOX(box), menus, FALSE, FALSE, 0);

    GtkWidget* tools = gtk_toolbar_new();
    const char* icons[] = {"go-previous", "go-next", "go-up"};
    for (int i = 0; i < 3; ++i)
        gtk_toolbar_insert(GTK_TOOLBAR(tools),
                           gtk_tool_button_new(gtk_image_new_from_icon_name(icons[i], GTK_ICON_SIZE_LARGE_TOOLBAR), NULL),
                           -1);
    gtk_box_pack_start(GTK_BOX(box), tools, FALSE, FALSE, 0);

    GtkWidget* paned = gtk_paned_new(GTK_ORIENTATION_HORIZONTAL);
    const char* tree_columns[] = {"Folders"};
    const char* list_columns[] = {"Name", "Size", "Type"};
    /* The folder pane has resize FALSE, so it keeps its width when the window grows and the list
       takes the extra room; both panes may shrink. */
    gtk_paned_pack1(GTK_PANED(paned), tree_view(tree_columns, 1, "/"), FALSE, TRUE);
    gtk_paned_pack2(GTK_PANED(paned), tree_view(list_columns, 3, "one.pdf"), TRUE, TRUE);
    gtk_paned_set_position(GTK_PANED(paned), 250);
    /* Only the paned packs with expand TRUE, so it fills the height left between the bars. */
    gtk_box_pack_start(GTK_BOX(box), paned, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(box), gtk_statusbar_new(), FALSE, FALSE, 0);

    gtk_container_add(GTK_CONTAINER(window), box);
    /* gtk_main then runs until the window is destroyed. */
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
