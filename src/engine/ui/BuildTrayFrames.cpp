#include "engine/ui/BuildTrayFrames.h"

#include <cmath>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "resources/ids.h"

namespace velmora {

namespace {

constexpr int kSize = 16;
constexpr int kSpokes = 8;
const wxColour kKey(255, 0, 255);  // transparent

// A white page with a folded corner, outlined dark so it shows on light and dark panels.
void DrawPage(wxDC& dc)
{
    dc.SetPen(wxPen(wxColour(40, 40, 40)));
    dc.SetBrush(*wxWHITE_BRUSH);
    const wxPoint page[] = {{2, 0}, {10, 0}, {13, 3}, {13, 15}, {2, 15}};
    dc.DrawPolygon(5, page);
    dc.DrawLine(10, 0, 10, 3);
    dc.DrawLine(10, 3, 13, 3);
}

// Eight dots on a ring: the one at `lead` is strong blue, the ones behind it fade to grey.
void DrawRing(wxDC& dc, int lead)
{
    const double centreX = 7.5, centreY = 9.0, radius = 4.0;
    for (int i = 0; i < kSpokes; ++i) {
        const int age = (lead - i + kSpokes) % kSpokes;
        auto mix = [age](int strong, int faint) {
            return static_cast<unsigned char>(strong + (faint - strong) * age / (kSpokes - 1));
        };
        const wxColour colour(mix(0, 200), mix(90, 200), mix(220, 200));
        const double angle = 2.0 * M_PI * i / kSpokes - M_PI / 2.0;
        const int x = static_cast<int>(std::lround(centreX + radius * std::cos(angle)));
        const int y = static_cast<int>(std::lround(centreY + radius * std::sin(angle)));
        dc.SetPen(wxPen(colour));
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(x - 1, y - 1, 2, 2);
    }
}

}  // namespace

std::vector<wxIcon> DrawBuildTrayFrames()
{
    const int count = ids::build::kTrayAnimationLast - ids::build::kTrayAnimationFirst + 1;
    std::vector<wxIcon> frames;
    for (int frame = 0; frame < count; ++frame) {
        wxBitmap bitmap(kSize, kSize, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(kKey));
            dc.Clear();
            DrawPage(dc);
            // Two frames per step of the ring: sixteen frames turn it once.
            DrawRing(dc, frame * kSpokes / count);
        }
        wxImage image = bitmap.ConvertToImage();
        image.SetMaskColour(kKey.Red(), kKey.Green(), kKey.Blue());
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        frames.push_back(icon);
    }
    return frames;
}

}  // namespace velmora
