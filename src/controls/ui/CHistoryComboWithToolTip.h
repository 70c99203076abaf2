// A drop-down box whose list is the most-recent-first history of the texts the user
// confirmed, kept in the profile; typed text is completed from the list, and a text
// too wide for the field shows whole as the box's tip.
#pragma once
#include <functional>
#include <vector>

#include "controls/ui/CItemTipComboBox.h"

#include "controls/TextHistory.h"

namespace velmora {
class Profile;
}

class CHistoryComboWithToolTip : public CItemTipComboBox {
public:
    CHistoryComboWithToolTip(wxWindow* parent, wxWindowID id, int sortingAllowed = 0,
                             const wxSize& size = wxDefaultSize);

    // Fills the box from the profile and returns the restored text (empty without
    // `keepCurrentText`); a missing section or list name changes nothing.
    wxString LoadHistory(velmora::Profile& profile, const wxString& section, const wxString& listName,
                         bool keepCurrentText = true, const wxString& currentValueName = {});
    // Writes the list (and the box's text) to the profile at once.
    void SaveHistory(bool addCurrentTextFirst = true);
    int AddToHistory(const wxString& text);
    void AddCurrentTextToHistory(bool onlyWhenNotEmpty = true);

private:
    void ShowEntries();
    void ShowCurrentText(const wxString& text);
    void OnEditUpdate(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    velmora::TextHistory history_;
    velmora::Profile* profile_ = nullptr;
    bool complete_ = true;
    bool completionAllowed_ = true;
    bool updating_ = false;
};
