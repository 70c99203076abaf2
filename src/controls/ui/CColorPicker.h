// A push button that shows a colour swatch and a drop-down arrow; a click opens the
// colour popup, whose choice becomes the button's colour. Screen readers read it as a
// combo box of the popup's cells by name, the colour's cell its value.
#pragma once
#include <functional>
#include <memory>

#include <wx/control.h>
#include <wx/weakref.h>

#include "controls/ColorTable.h"

class CColorPopupWnd;
namespace velmora::access {
class DropDownAccess;
}

// Sent to the picker's parent; GetExtraLong() holds the colour, GetId() the picker's id.
wxDECLARE_EVENT(EVT_COLORPICKER_SELCHANGE, wxCommandEvent);     // the highlighted cell changed
wxDECLARE_EVENT(EVT_COLORPICKER_DROPDOWN, wxCommandEvent);      // the popup opened
wxDECLARE_EVENT(EVT_COLORPICKER_CLOSEUP, wxCommandEvent);       // the popup closed
wxDECLARE_EVENT(EVT_COLORPICKER_SELENDOK, wxCommandEvent);      // a colour was chosen
wxDECLARE_EVENT(EVT_COLORPICKER_SELENDCANCEL, wxCommandEvent);  // the choice was cancelled

class CColorPicker : public wxControl {
public:
    // Asks the user for any colour, starting at `initial`; false when cancelled.
    using ColourDialog = std::function<bool(wxWindow* owner, velmora::ColorRef initial, velmora::ColorRef* chosen)>;

    CColorPicker(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);
    ~CColorPicker() override;

    velmora::ColorRef GetColor() const { return color_; }
    void SetColor(velmora::ColorRef color);

    // Opens the popup below the button, as a click does.
    void OpenPopup();
    CColorPopupWnd* GetPopup() const { return popup_.get(); }
    bool IsPopupOpen() const { return popupOpen_; }

    // The dialog behind the popup's custom box (the system colour dialog by default).
    static void SetColourDialog(ColourDialog dialog);
    static bool AskColour(wxWindow* owner, velmora::ColorRef initial, velmora::ColorRef* chosen);

    // What a cell of the popup is called: the colour's name or the box's text.
    static wxString CellName(int cell, const wxString& defaultText, const wxString& customText);

    // From the popup.
    void OnPopupSelChange(velmora::ColorRef color);
    void OnPopupSelEndOk(velmora::ColorRef color);
    void OnPopupSelEndCancel(velmora::ColorRef color);

protected:
    wxSize DoGetBestClientSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void Notify(const wxEventType& type, velmora::ColorRef color);

    bool popupOpen_ = false;
    bool pressing_ = false;
    velmora::ColorRef color_;
    velmora::ColorRef textColor_;
    wxString defaultText_ = "Automatic";
    wxString customText_ = "Custmize...";
    wxWeakRef<CColorPopupWnd> popup_;
    std::unique_ptr<velmora::access::DropDownAccess> access_;
};

// A colour from the picker's value; the automatic colour shows as the button face.
wxColour ToWxColour(velmora::ColorRef color);
velmora::ColorRef FromWxColour(const wxColour& colour);
