#include "controls/ui/access/LabelTies.h"

#include <vector>

#include <gtk/gtk.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include "controls/ui/access/WidgetAccessible.h"

namespace velmora::access {
namespace {

bool IsCaption(const wxWindow* window)
{
    return dynamic_cast<const wxStaticText*>(window) != nullptr;
}

bool IsField(const wxWindow* window)
{
    return window && !IsCaption(window) && !dynamic_cast<const wxStaticBox*>(window);
}

// The first window of a sizer item, looking into nested sizers.
wxWindow* FirstWindow(wxSizerItem* item)
{
    if (item->IsWindow())
        return item->GetWindow();
    if (wxSizer* sizer = item->GetSizer())
        for (wxSizerItem* inner : sizer->GetChildren())
            if (wxWindow* window = FirstWindow(inner))
                return window;
    return nullptr;
}

void AddTie(AtkObject* caption, AtkObject* target)
{
    atk_object_add_relationship(caption, ATK_RELATION_LABEL_FOR, target);
    atk_object_add_relationship(target, ATK_RELATION_LABELLED_BY, caption);
}

GtkWidget* FieldWidget(wxWindow* field);

// The fields a caption names: the field, or the fields a field made of fields holds.
void CollectFieldWidgets(wxWindow* field, std::vector<GtkWidget*>& widgets)
{
    // A panel that holds fields passes the focus on to them.
    if (dynamic_cast<wxPanel*>(field)) {
        const size_t before = widgets.size();
        for (wxWindow* part : field->GetChildren())
            if (part->AcceptsFocus())
                CollectFieldWidgets(part, widgets);
        if (widgets.size() > before)
            return;
    }
    widgets.push_back(FieldWidget(field));
}

GtkWidget* FieldWidget(wxWindow* field)
{
    GtkWidget* widget = FocusWidgetOf(field);
    // A text box with several lines scrolls: its text view takes the keys.
    if (GTK_IS_SCROLLED_WINDOW(widget))
        if (GtkWidget* inner = gtk_bin_get_child(GTK_BIN(widget)))
            return inner;
    return widget;
}

// The caption labels the widget (none: nothing), for its key letter and for screen
// readers. The toolkit's accessible objects keep the relation they first found, so it
// is set on them too.
void TieWidgets(GtkWidget* label, GtkWidget* field, const std::vector<GtkWidget*>& others = {})
{
    gtk_label_set_mnemonic_widget(GTK_LABEL(label), field);
    AtkObject* caption = gtk_widget_get_accessible(label);
    AtkRelationSet* relations = atk_object_ref_relation_set(caption);
    if (AtkRelation* before = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABEL_FOR)) {
        GPtrArray* targets = atk_relation_get_target(before);
        for (guint i = 0; i < targets->len; ++i)
            atk_object_remove_relationship(ATK_OBJECT(g_ptr_array_index(targets, i)), ATK_RELATION_LABELLED_BY,
                                           caption);
        atk_relation_set_remove(relations, before);
    }
    g_object_unref(relations);
    if (!field)
        return;
    AddTie(caption, gtk_widget_get_accessible(field));
    for (GtkWidget* other : others)
        if (other)
            AddTie(caption, gtk_widget_get_accessible(other));
}

// The field a caption was tied to here (none: it captions nothing). The toolkit ties a
// caption without a field to the window made after it once more when its page is
// first shown; the caption is then tied back.
struct ChosenField {
    GtkWidget* field = nullptr;  // cleared by the toolkit when the field goes
    std::vector<GtkWidget*> others;  // the other parts of a field made of fields; as well

    void Forget()
    {
        if (field)
            g_object_remove_weak_pointer(G_OBJECT(field), reinterpret_cast<gpointer*>(&field));
        for (GtkWidget*& other : others)
            if (other)
                g_object_remove_weak_pointer(G_OBJECT(other), reinterpret_cast<gpointer*>(&other));
        field = nullptr;
        others.clear();
    }
    void Take(const std::vector<GtkWidget*>& parts)
    {
        if (parts.empty())
            return;
        field = parts.front();
        g_object_add_weak_pointer(G_OBJECT(field), reinterpret_cast<gpointer*>(&field));
        others.assign(parts.begin() + 1, parts.end());  // not moved again while watched
        for (GtkWidget*& other : others)
            g_object_add_weak_pointer(G_OBJECT(other), reinterpret_cast<gpointer*>(&other));
    }
};

GQuark ChosenQuark()
{
    static const GQuark quark = g_quark_from_static_string("velmora-caption-field");
    return quark;
}

void ForgetChoice(gpointer data)
{
    auto* chosen = static_cast<ChosenField*>(data);
    chosen->Forget();
    delete chosen;
}

void KeepChoice(GtkWidget* label, GParamSpec*, gpointer)
{
    // Only a tie to another window is undone: a field that goes unties its caption.
    auto* chosen = static_cast<ChosenField*>(g_object_get_qdata(G_OBJECT(label), ChosenQuark()));
    GtkWidget* now = gtk_label_get_mnemonic_widget(GTK_LABEL(label));
    if (chosen && now && now != chosen->field)
        TieWidgets(label, chosen->field, chosen->others);
}

// Ties the caption to the field's parts (none: to nothing), and keeps it tied there.
void TieLabel(GtkWidget* label, const std::vector<GtkWidget*>& parts)
{
    auto* chosen = static_cast<ChosenField*>(g_object_get_qdata(G_OBJECT(label), ChosenQuark()));
    if (!chosen) {
        chosen = new ChosenField();
        g_object_set_qdata_full(G_OBJECT(label), ChosenQuark(), chosen, ForgetChoice);
        g_signal_connect(label, "notify::mnemonic-widget", G_CALLBACK(KeepChoice), nullptr);
    }
    chosen->Forget();
    chosen->Take(parts);
    TieWidgets(label, chosen->field, chosen->others);
}

void Tie(wxWindow* caption, wxWindow* field)
{
    GtkWidget* label = caption->m_widget;
    if (!label || !GTK_IS_LABEL(label))
        return;
    std::vector<GtkWidget*> parts;
    if (field)
        CollectFieldWidgets(field, parts);
    TieLabel(label, parts);
}

void TieIn(wxSizer* sizer)
{
    if (auto* group = dynamic_cast<wxStaticBoxSizer*>(sizer)) {
        wxStaticBox* box = group->GetStaticBox();
        if (GTK_IS_FRAME(box->m_widget))
            if (GtkWidget* title = gtk_frame_get_label_widget(GTK_FRAME(box->m_widget)); title && GTK_IS_LABEL(title))
                TieLabel(title, {box->m_widget});
    }
    const wxSizerItemList& items = sizer->GetChildren();
    for (auto it = items.begin(); it != items.end(); ++it) {
        wxSizerItem* item = *it;
        if (item->IsSizer()) {
            TieIn(item->GetSizer());
            continue;
        }
        wxWindow* window = item->GetWindow();
        if (!window)
            continue;
        if (IsCaption(window)) {
            auto next = std::next(it);
            wxWindow* field = next != items.end() ? FirstWindow(*next) : nullptr;
            Tie(window, IsField(field) ? field : nullptr);
        } else if (wxSizer* own = window->GetSizer()) {
            TieIn(own);
        }
    }
}

void UntieAll(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (IsCaption(child))
            Tie(child, nullptr);
        UntieAll(child);
    }
}

}  // namespace

void TieCaptionAlso(wxWindow* caption, wxWindow* field)
{
    std::vector<GtkWidget*> parts;
    CollectFieldWidgets(field, parts);
    AtkObject* captionObject = gtk_widget_get_accessible(caption->m_widget);
    for (GtkWidget* part : parts)
        AddTie(captionObject, gtk_widget_get_accessible(part));
}

void TieAll(wxWindow* window)
{
    // A caption outside the sizers (a note beside a picture) captions nothing.
    UntieAll(window);
    if (wxSizer* sizer = window->GetSizer())
        TieIn(sizer);
}

void TieLabelsToTheirFields(wxWindow* window)
{
    TieAll(window);
    // The toolkit ties some captions once more when the window is first shown.
    window->CallAfter([window] { TieAll(window); });
}

}  // namespace velmora::access
