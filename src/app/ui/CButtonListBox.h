// One of the two lists of "Customize Toolbar": each entry a toolbar button drawn with
// its image, its label and, for a drop-down button, a small arrow at the right end, or
// a separator drawn as an etched line. The list of the toolbar's current buttons ends
// with an empty entry, the place where an added button goes last; it reads
// "Separator" in embossed grey.
#pragma once
#include <memory>
#include <vector>

#include <wx/vlbox.h>

#include "controls/ui/access/VListBoxAccess.h"

class CToolBarEx;

class CButtonListBox : public wxVListBox {
public:
    static constexpr int kItemSize = 24;  // 18 x 18 plus 6 in each direction

    CButtonListBox(wxWindow* parent, int id, CToolBarEx* toolbar, bool withEndEntry);

    // The buttons shown, by command (0 a separator).
    void SetCommands(const std::vector<int>& commands);
    unsigned GetCount() const { return static_cast<unsigned>(GetItemCount()); }
    wxString GetString(int index) const;
    bool IsEndEntry(int index) const;

    // Draws entry n into rect as the list shows it.
    void DrawEntry(wxDC& dc, const wxRect& rect, size_t n, bool selected) const;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    // kItemSize, or a line of text where the text is larger.
    wxCoord OnMeasureItem(size_t) const override;

private:
    CToolBarEx* toolbar_;
    bool withEndEntry_;
    std::vector<int> commands_;
    std::unique_ptr<velmora::access::VListBoxAccess> access_;
};
