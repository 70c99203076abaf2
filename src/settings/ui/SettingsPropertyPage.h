// The window of one settings page: binds its controls to the page model's dialog
// values, runs the page's control rules, and reports the model's checks.
#pragma once
#include <initializer_list>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>

#include "settings/SettingsPage.h"
#include "settings/ui/SettingsSheetHost.h"

class wxRadioButton;
class wxSpinButton;
class wxSpinEvent;
class wxStaticBoxSizer;
class wxTextCtrl;

namespace velmora {

// A check box or a drop-down list and the integer value it exchanges with.
template <class V>
struct ControlBinding {
    int id;
    const char* label;  // the check box's text; unused for lists
    int V::*value;
};

// A page lays itself out narrower for a narrow screen, and scrolls what is still left
// without room.
class SettingsPropertyPage : public wxScrolledWindow {
public:
    SettingsPropertyPage(wxWindow* parent, SettingsSheetHost& host, SettingsPage& model);

    // The first time the page is shown in an opening of the sheet: dialog values into
    // the controls, then the page's control rules.
    virtual void InitPage();
    // Each time the page becomes the current page.
    virtual void OnSetActive() {}
    // Controls into the dialog values; false (after a message) when one cannot be read.
    virtual bool ExchangeFromControls() = 0;
    // Dialog values into the controls.
    virtual void ExchangeToControls() = 0;

    // At OK: the model's checks, and their message on this page when one fails.
    virtual bool ApplyDialogValues();
    // At Cancel: the dialog values again from the committed values.
    virtual void CancelDialogValues() { model_.RestoreDialogValues(); }

    void ActivateThisPage() { host_.ActivatePage(this); }

    // For a screen too narrow for the sheet (large text): the page lays its controls out
    // up to `pixels` narrower where it can, and what is still too wide then scrolls.
    virtual void GiveUpWidth(int /*pixels*/) {}

protected:
    virtual void UpdateControls() {}
    // The room for all of the page's controls: the sheet takes that size where the
    // screen has it, and only then does the page scroll.
    wxSize DoGetBestSize() const override { return wxPanel::DoGetBestSize(); }

    // ---- data exchange with the framework's messages
    bool ReadFloat(int id, float* value, float min, float max);
    bool ReadInt(int id, int* value, int min, int max);
    void WriteNumber(int id, double value);  // up to six significant digits
    // Reports a value the page cannot take and puts the focus on its edit; false.
    bool RefuseExchange(int id, const wxString& message);
    void FocusAndSelectEdit(int id);

    // ---- control helpers
    wxStaticBoxSizer* Group(const wxString& label, int orient = wxVERTICAL, wxWindow* parent = nullptr);
    wxRadioButton* Radio(wxWindow* parent, int id, const wxString& label, bool first = false);
    wxChoice* Choice(wxWindow* parent, int id, std::initializer_list<const char*> items);
    // A field `digits` wide (at any text size), or as wide as its sizer makes it.
    wxTextCtrl* Edit(wxWindow* parent, int id, long style = 0, int digits = 0);
    // A spin button not attached to its edit; the page handles its up and down steps.
    // The edit made last on `parent` is its field, which takes Up and Down for it.
    wxSpinButton* Spin(wxWindow* parent, int id);
    // The field `fieldId` is named by a radio button or check box beside or above it.
    void CaptionedBy(wxWindow* caption, int fieldId);
    // A row: label, control, and optionally a trailing text.
    wxSizer* Row(wxWindow* parent, const wxString& label, wxWindow* control, const wxString& trailing = {});

    static int RadioIndex(const std::vector<wxRadioButton*>& radios);
    static void SetRadioIndex(const std::vector<wxRadioButton*>& radios, int index);
    // An index out of the list's range shows no selection instead of asserting.
    static void SetChoiceIndex(wxChoice* choice, int index);
    // The selection, or `noSelection` when the list shows none.
    static int ChoiceIndex(wxChoice* choice, int noSelection);
    void Enable(std::initializer_list<int> ids, bool enable);
    template <class T>
    T* Find(int id) const { return static_cast<T*>(FindWindow(id)); }

    template <class V, size_t N>
    void ChecksToControls(const ControlBinding<V> (&checks)[N], const V& values)
    {
        for (const auto& check : checks)
            Find<wxCheckBox>(check.id)->SetValue(values.*check.value != 0);
    }
    template <class V, size_t N>
    void ChecksFromControls(const ControlBinding<V> (&checks)[N], V& values)
    {
        for (const auto& check : checks)
            values.*check.value = Find<wxCheckBox>(check.id)->GetValue() ? 1 : 0;
    }
    template <class V, size_t N>
    void ListsToControls(const ControlBinding<V> (&lists)[N], const V& values)
    {
        for (const auto& list : lists)
            SetChoiceIndex(Find<wxChoice>(list.id), values.*list.value);
    }
    template <class V, size_t N>
    void ListsFromControls(const ControlBinding<V> (&lists)[N], V& values)
    {
        for (const auto& list : lists)
            values.*list.value = ChoiceIndex(Find<wxChoice>(list.id), values.*list.value);
    }

    SettingsSheetHost& host_;

private:
    SettingsPage& model_;
};

}  // namespace velmora
