/*
 * Shows a status bar's fields to screen readers through an ItemsAccessible built over
 * StatusBarFields, which asks the bar afresh on every question and keeps no copy of field texts or
 * counts. The owner calls TextChanged or FieldsChanged after the bar has taken the change; both
 * only pass the notice on.
 */
#include "controls/ui/access/StatusBarAccess.h"

#include <wx/statusbr.h>

#include "controls/ui/access/ItemsAccessible.h"

namespace velmora::access {
namespace {

class StatusBarFields : public AccessibleItems {
public:
    explicit StatusBarFields(wxStatusBar* bar) : bar_(bar) {}

    ItemsKind Kind() const override { return ItemsKind::StatusBar; }
    wxWindow* FocusWindow() const override { return bar_; }
    int Count() const override { return bar_->GetFieldsCount(); }
    wxString Name(int item) const override { return bar_->GetStatusText(item); }
    // Fields are plain labels: none can be selected or focused.
    bool Selectable() const override { return false; }
    bool IsSelected(int) const override { return false; }
    int Focused() const override { return -1; }
    // Empty rectangle when the field index is rejected, the bar is not on screen, or the field
    // lies wholly outside the client area; otherwise the clipped part in screen coordinates.
    wxRect ScreenRect(int item) const override
    {
        wxRect rect;
        if (!bar_->GetFieldRect(item, rect) || !bar_->IsShownOnScreen())
            return wxRect();
        rect.Intersect(wxRect(bar_->GetClientSize()));
        if (rect.IsEmpty())
            return wxRect();
        rect.SetPosition(bar_->ClientToScreen(rect.GetPosition()));
        return rect;
    }

private:
    wxStatusBar* bar_;
};

}  // namespace

StatusBarAccess::StatusBarAccess(wxStatusBar* bar, const wxString& name)
    : accessible_(std::make_unique<ItemsAccessible>(std::make_unique<StatusBarFields>(bar), name))
{
}

StatusBarAccess::~StatusBarAccess() = default;

void StatusBarAccess::TextChanged(int field)
{
    accessible_->TextChanged(field);
}

void StatusBarAccess::FieldsChanged()
{
    accessible_->ItemsChanged();
}

}  // namespace velmora::access
