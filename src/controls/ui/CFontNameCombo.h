// A drop-down list of the installed TrueType fonts, each name drawn in its own typeface
// or with a sample, after a TrueType mark. Screen readers read it as a combo box of the
// font names, the chosen font its value.
#pragma once
#include <memory>
#include <vector>

#include <wx/odcombo.h>

class EscapeCloses;
namespace velmora::access {
class DropDownAccess;
}

class CFontNameCombo : public wxOwnerDrawnComboBox {
public:
    // How an item is drawn.
    enum Style {
        kNameInOwnFace = 0,   // the name in its own typeface
        kNameOnly = 1,        // the name in the box's font
        kNameThenSample = 2,  // the name, then a sample in the typeface
        kSampleThenName = 3,
        kSampleOnly = 4,
    };

    CFontNameCombo(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize);
    ~CFontNameCombo() override;

    // Adds every installed TrueType font in sorted order (without emptying the box
    // first) and selects `index`; an index beyond the list leaves no selection.
    void FillFontList(int index);
    void FillFontList(int index, const std::vector<wxString>& trueTypeNames);

    int m_drawingStyle = kNameThenSample;

    // The window of the dropped list, made at its first opening, is a child of the box:
    // the framework then takes the box for a container whose children take the focus in
    // its place, and the box would leave the Tab order. It stays there.
    void AddChild(wxWindowBase* child) override;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    wxCoord OnMeasureItemWidth(size_t item) const override;

private:
    // The list shown while the box is dropped down.
    wxVListBox* DroppedList() const;
    void FollowDroppedList();
    // The font the closed box shows a name in.
    wxFont FieldFont(const wxString& name) const;

    static constexpr int kFontHeight = 15;
    const wxString sampleText_ = "abcdeABCDE";
    const wxColour sampleColour_{60, 0, 0};
    const wxColour sampleColourOnDark_{255, 150, 150};
    mutable int nameColumnWidth_ = 0;
    mutable int sampleColumnWidth_ = 0;
    std::unique_ptr<EscapeCloses> escape_;  // while the list is down
    std::unique_ptr<velmora::access::DropDownAccess> access_;
    bool followsList_ = false;  // the dropped list's input is followed for screen readers
    // From the list's opening to its closing (the box says it is shown only once the
    // list has come, after it says it opens).
    bool listOpen_ = false;
};
