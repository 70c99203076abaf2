/*
 * Filters what is typed into the field in its character handler: a key event passed on with Skip
 * reaches the default handling and is inserted, and one not passed on is dropped.
 */
#include "controls/ui/CPageRangeEdit.h"

CPageRangeEdit::CPageRangeEdit(wxWindow* parent, wxWindowID id) : wxTextCtrl(parent, id)
{
    Bind(wxEVT_CHAR, &CPageRangeEdit::OnChar, this);
}

bool CPageRangeEdit::IsAccepted(int keyCode)
{
    return (keyCode >= '0' && keyCode <= '9') || keyCode == ',' || keyCode == '-' || keyCode == ' ' ||
           keyCode == WXK_BACK;
}

void CPageRangeEdit::OnChar(wxKeyEvent& event)
{
    // Character keys are judged by their Unicode value; keys with none fall back to the key code.
    const int key = event.GetUnicodeKey() != WXK_NONE ? static_cast<int>(event.GetUnicodeKey()) : event.GetKeyCode();
    // Keys that type no character (arrows, Delete, Tab, Enter, Ctrl+V) keep their
    // usual meaning.
    const bool typesCharacter = event.GetUnicodeKey() != WXK_NONE && key >= ' ' && key != WXK_DELETE;
    // An 'a' types a character, has no modifier and is not accepted, so it is dropped. Backspace
    // (8, below ' ') counts as typing no character and passes.
    if (!typesCharacter || event.HasModifiers() || IsAccepted(key))
        event.Skip();
}
