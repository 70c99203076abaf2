// What the header, footer and watermark pages share: the image-file question behind
// their "..." buttons, and the drop-down lists that show a long item whole as a tip.
#pragma once
#include <initializer_list>

#include <wx/choice.h>
#include <wx/string.h>

namespace velmora {

class SettingsSheetHost;

// What screen readers call a "..." button that opens the image-file question.
constexpr const char* kBrowseImageName = "Browse for the image file";

// The chosen image file, or the empty text when the dialog was cancelled. The sheet
// takes no input while the dialog is shown.
wxString ChooseImageFile(wxWindow* page, SettingsSheetHost& host);

// A drop-down list whose chosen item is shown whole as its tip.
class TipChoice : public wxChoice {
public:
    TipChoice(wxWindow* parent, int id, std::initializer_list<wxString> items);
    void UpdateTip();
};

}  // namespace velmora
