// A status bar that draws its fields itself read by screen readers: a status bar whose
// fields are labels named by their texts, each text change told to screen readers.
// Owned by the status bar, which reports its text changes.
#pragma once
#include <memory>

#include <wx/string.h>

class wxStatusBar;

namespace velmora::access {

class ItemsAccessible;

class StatusBarAccess {
public:
    StatusBarAccess(wxStatusBar* bar, const wxString& name);
    ~StatusBarAccess();
    StatusBarAccess(const StatusBarAccess&) = delete;
    StatusBarAccess& operator=(const StatusBarAccess&) = delete;

    // The field's text changed (after the bar took it).
    void TextChanged(int field);
    // The number of fields changed.
    void FieldsChanged();

private:
    std::unique_ptr<ItemsAccessible> accessible_;
};

}  // namespace velmora::access
