/*
 * Keeps a font for each face and pixel height in a function-static map that is never cleared.
 * References into it stay valid because std::map does not move its elements. Also draws the
 * double-T mark placed before TrueType names.
 */
#include "controls/ui/FontFaces.h"

#include <map>
#include <utility>

#include <wx/dc.h>

namespace velmora {

const wxFont& FaceFont(const wxString& faceName, int pixelHeight)
{
    static std::map<std::pair<wxString, int>, wxFont> fonts;
    auto key = std::make_pair(faceName, pixelHeight);
    auto found = fonts.find(key);
    if (found != fonts.end())
        return found->second;
    // A zero width with a pixel height lets the face choose its own widths.
    wxFont font(wxFontInfo(wxSize(0, pixelHeight)).FaceName(faceName).AntiAliased());
    // A font that could not be made is cached too, so it is not tried again.
    return fonts.emplace(key, font).first->second;
}

void DrawTrueTypeMark(wxDC& dc, int x, int y, bool selected)
{
    // Two overlapping "T"s, as font dialogs mark TrueType faces.
    const wxColour back = selected ? wxColour(200, 200, 200) : wxColour(128, 128, 128);
    const wxColour front = selected ? wxColour(255, 255, 255) : wxColour(0, 0, 160);
    // The back T is drawn first, and the front T, 4 pixels right and 3 down, over it. Each T has a
    // 7-pixel bar and an 8-pixel stem 3 pixels in.
    for (int pass = 0; pass < 2; ++pass) {
        int ox = x + pass * 4;
        int oy = y + pass * 3;
        dc.SetPen(wxPen(pass ? front : back, 2));
        dc.DrawLine(ox, oy, ox + 7, oy);
        dc.DrawLine(ox + 3, oy, ox + 3, oy + 8);
    }
}

}  // namespace velmora
