#include "controls/ui/FocusMark.h"

#include <gtk/gtk.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "controls/ui/access/WidgetAccessible.h"

namespace velmora {

FocusMark::FocusMark(wxWindow* window, std::function<wxRect()> where) : window_(window), where_(std::move(where))
{
    // After the window's own drawing, on the same surface.
    drawHandler_ = g_signal_connect_after(
        access::FocusWidgetOf(window_), "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cairo, gpointer self) -> gboolean {
            static_cast<const FocusMark*>(self)->Draw(cairo);
            return FALSE;
        }),
        this);
    window_->Bind(wxEVT_SET_FOCUS, &FocusMark::OnFocus, this);
    window_->Bind(wxEVT_KILL_FOCUS, &FocusMark::OnFocus, this);
}

FocusMark::~FocusMark()
{
    window_->Unbind(wxEVT_SET_FOCUS, &FocusMark::OnFocus, this);
    window_->Unbind(wxEVT_KILL_FOCUS, &FocusMark::OnFocus, this);
    g_signal_handler_disconnect(access::FocusWidgetOf(window_), drawHandler_);
}

void FocusMark::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    // The control redraws its focused item itself; a mark around the whole of it is
    // drawn or taken away here.
    const wxRect where = where_();
    if (!where.IsEmpty())
        window_->RefreshRect(where);
}

void FocusMark::Draw(void* surface) const
{
    auto* cairo = static_cast<cairo_t*>(surface);
    if (!gtk_widget_has_focus(access::FocusWidgetOf(window_)))
        return;
    const wxRect where = where_().Intersect(wxRect(window_->GetClientSize()));
    if (where.width <= 2 * kWidth || where.height <= 2 * kWidth)
        return;
    // The text colour: it stands out against the window and against a selected item.
    const wxColour colour = window_->GetForegroundColour().IsOk()
                                ? window_->GetForegroundColour()
                                : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    cairo_save(cairo);
    cairo_set_source_rgb(cairo, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
    cairo_set_line_width(cairo, kWidth);
    cairo_rectangle(cairo, where.x + kWidth / 2.0, where.y + kWidth / 2.0, where.width - kWidth,
                    where.height - kWidth);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

}  // namespace velmora
