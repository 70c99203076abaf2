// An owner-drawn list of fonts, each name after the picture of its font type: either
// every font of the font manager or only the fonts its owner adds (a manual list). A
// preview beside the list shows the font under the mouse and the selected fonts, each
// name in its own typeface.
#pragma once
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/vlbox.h>
#include <wx/weakref.h>

#include "controls/FontManager.h"
#include "controls/ui/access/VListBoxAccess.h"

class CFontPreviewWnd;
class EscapeCloses;

class CFontListBox : public wxVListBox {
public:
    // Bits of the flag word.
    static constexpr unsigned kPreview = 0x1;
    static constexpr unsigned kPreviewNames = 0x2;
    static constexpr unsigned kPreviewSelected = 0x4;
    static constexpr unsigned kPreviewFollowsMouse = 0x200;
    static constexpr unsigned kRecentModeMask = 0x1C00;
    static constexpr unsigned kFullItemHeight = 0x8000;
    static constexpr unsigned kManualList = 0x10000;
    // The font-type pictures: five of 20 by 12, normal above, selected below.
    static constexpr int kPictureWidth = 20;
    static constexpr int kPictureHeight = 12;
    static constexpr int kPreviewLimit = 10;

    // `recentList` names the recently-used list the box belongs to (kept for the flag
    // word's mode; nothing fills such lists).
    CFontListBox(wxWindow* parent, wxWindowID id, unsigned flags, const wxString& recentList = {},
                 long style = wxLB_MULTIPLE, const wxSize& size = wxDefaultSize);
    ~CFontListBox() override;

    // Takes the fonts of `manager` and, unless the list is manual, lists them all.
    void Initialize(const velmora::FontManager& manager);
    // A strip of exactly 100 by 24 pixels becomes the font-type pictures; false otherwise.
    bool LoadTypeBitmap(const wxBitmap& bitmap);
    unsigned GetFlags() const { return flags_; }
    // Returns the previous flag word; the recently-used mode stays as constructed.
    unsigned SetFlags(unsigned flags);

    // Manual lists: names the font manager knows are inserted in sorted place, once.
    bool AddFont(const wxString& faceName);
    int AddFonts(const std::vector<wxString>& faceNames);
    int RemoveSelectedFonts();

    size_t GetCount() const { return GetItemCount(); }
    wxString GetString(size_t item) const { return items_[item].name; }
    int FindString(const wxString& name) const;
    int GetSelectionCount() const;
    std::vector<wxString> GetSelectedNames() const;

    // The preview's lines for the hovered font (or none) and the selected fonts.
    std::vector<wxString> PreviewLines(const wxString& hovered) const;
    CFontPreviewWnd* GetPreview() const { return preview_.get(); }
    // Shows the preview for the item under a point of the list, as a mouse move does.
    void UpdatePreview(const wxPoint& mouse);
    void HidePreview();

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t item) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    struct Item {
        wxString name;
        int icon;
    };
    void Fill();
    void Refill(std::vector<Item> items);
    static wxBitmap DefaultTypeBitmap();

    unsigned flags_;
    wxString recentList_;
    const velmora::FontManager* manager_ = nullptr;
    std::vector<Item> items_;
    wxBitmap types_;
    wxWeakRef<CFontPreviewWnd> preview_;
    std::unique_ptr<EscapeCloses> escape_;  // while the preview shows
    std::unique_ptr<velmora::access::VListBoxAccess> access_;
};
