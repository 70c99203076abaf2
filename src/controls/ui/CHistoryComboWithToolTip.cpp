/*
 * Keeps the box's list in step with a text history that is loaded from and saved to a profile, and
 * completes typed text from that list. Every text change this code makes itself is wrapped in
 * updating_, so OnEditUpdate does not take it for typing.
 */
#include "controls/ui/CHistoryComboWithToolTip.h"

#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

#include "platform/Profile.h"

using namespace velmora;

CHistoryComboWithToolTip::CHistoryComboWithToolTip(wxWindow* parent, wxWindowID id, int sortingAllowed,
                                                   const wxSize& size)
    : CItemTipComboBox(parent, id, size, wxCB_DROPDOWN | (sortingAllowed ? wxCB_SORT : 0))
{
    Bind(wxEVT_TEXT, &CHistoryComboWithToolTip::OnEditUpdate, this);
    Bind(wxEVT_KEY_DOWN, &CHistoryComboWithToolTip::OnKeyDown, this);
}

void CHistoryComboWithToolTip::ShowEntries()
{
    updating_ = true;
    // Set replaces the list and can change the field, so the text is read before it and put back
    // after it.
    wxString text = GetValue();
    wxArrayString items;
    for (const wxString& entry : history_.Entries())
        items.Add(entry);
    Set(items);
    ChangeValue(text);
    updating_ = false;
}

wxString CHistoryComboWithToolTip::LoadHistory(Profile& profile, const wxString& section, const wxString& listName,
                                               bool keepCurrentText, const wxString& currentValueName)
{
    if (section.empty() || listName.empty())
        return {};
    // Kept for SaveHistory, which does nothing until a load has set it.
    profile_ = &profile;
    wxString current = history_.Load(profile, section, listName, keepCurrentText, currentValueName);
    updating_ = true;
    Clear();
    ChangeValue(wxString());
    updating_ = false;
    ShowEntries();
    if (!current.empty())
        ShowCurrentText(current);
    return current;
}

void CHistoryComboWithToolTip::SaveHistory(bool addCurrentTextFirst)
{
    if (!history_.IsLoaded() || !profile_)
        return;
    if (addCurrentTextFirst)
        AddCurrentTextToHistory(true);
    history_.Save(*profile_, GetValue());
}

int CHistoryComboWithToolTip::AddToHistory(const wxString& text)
{
    // A negative result means the history did not take the text, and the list is left as it was.
    if (history_.Add(text) < 0)
        return -1;
    ShowEntries();
    updating_ = true;
    SetSelection(0);
    updating_ = false;
    return 0;
}

void CHistoryComboWithToolTip::AddCurrentTextToHistory(bool onlyWhenNotEmpty)
{
    wxString text = GetValue();
    if (onlyWhenNotEmpty && text.empty())
        return;
    AddToHistory(text);
}

void CHistoryComboWithToolTip::ShowCurrentText(const wxString& text)
{
    // The list's entry when it holds the text (without regard to case), else the text.
    updating_ = true;
    int index = history_.Find(text);
    if (index >= 0)
        SetSelection(index);
    else
        ChangeValue(text);
    updating_ = false;
}

void CHistoryComboWithToolTip::OnKeyDown(wxKeyEvent& event)
{
    // Deleting must not be undone by a completion of what is left.
    int key = event.GetKeyCode();
    // This is set on every key, so completion is skipped only for the edit that a deleting key
    // makes.
    completionAllowed_ = key != WXK_DELETE && key != WXK_BACK && key != WXK_NUMPAD_DELETE;
    event.Skip();
}

void CHistoryComboWithToolTip::OnEditUpdate(wxCommandEvent& event)
{
    // Skipped first so other handlers see every text change, including those that are not
    // completed.
    event.Skip();
    if (updating_)
        return;
    if (!complete_ || !completionAllowed_)
        return;
    const wxString typed = GetValue();
    if (typed.empty())
        return;
    const wxString lower = typed.Lower();
    // The first entry that starts with the typed text, ignoring case, replaces it, and the added
    // tail is selected so further typing overwrites it. For example, typing "ab" with the entry
    // "Abcde" gives "Abcde" with characters 2 to 5 selected.
    for (const wxString& entry : history_.Entries()) {
        if (!entry.Lower().StartsWith(lower))
            continue;
        updating_ = true;
        ChangeValue(entry);
        wxTextEntry::SetSelection(static_cast<long>(typed.length()), static_cast<long>(entry.length()));
        updating_ = false;
        return;
    }
}
