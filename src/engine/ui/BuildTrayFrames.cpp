#include "engine/ui/BuildTrayFrames.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <wx/bitmap.h>
#include <wx/graphics.h>

#include "resources/ids.h"

namespace velmora {

namespace {

constexpr int kSpokes = 8;
// The drawing's own units: a 16 x 16 grid, scaled to the size asked for.
constexpr double kGrid = 16.0;

int FrameCount() { return ids::build::kTrayAnimationLast - ids::build::kTrayAnimationFirst + 1; }

// A white page with a folded corner, outlined dark so it shows on light and dark panels.
void DrawPage(wxGraphicsContext& gc)
{
    gc.SetPen(wxPen(wxColour(40, 40, 40), 1));
    gc.SetBrush(*wxWHITE_BRUSH);
    wxGraphicsPath page = gc.CreatePath();
    page.MoveToPoint(2.5, 0.5);
    page.AddLineToPoint(10.5, 0.5);
    page.AddLineToPoint(13.5, 3.5);
    page.AddLineToPoint(13.5, 15.5);
    page.AddLineToPoint(2.5, 15.5);
    page.CloseSubpath();
    gc.DrawPath(page);
    wxGraphicsPath fold = gc.CreatePath();
    fold.MoveToPoint(10.5, 0.5);
    fold.AddLineToPoint(10.5, 3.5);
    fold.AddLineToPoint(13.5, 3.5);
    gc.StrokePath(fold);
}

// Eight dots on a ring: the one at `lead` is strong blue, the ones behind it fade to grey.
void DrawRing(wxGraphicsContext& gc, int lead)
{
    const double centreX = 8.0, centreY = 9.5, radius = 4.0;
    gc.SetPen(*wxTRANSPARENT_PEN);
    for (int i = 0; i < kSpokes; ++i) {
        const int age = (lead - i + kSpokes) % kSpokes;
        auto mix = [age](int strong, int faint) {
            return static_cast<unsigned char>(strong + (faint - strong) * age / (kSpokes - 1));
        };
        gc.SetBrush(wxBrush(wxColour(mix(0, 200), mix(90, 200), mix(220, 200))));
        const double angle = 2.0 * M_PI * i / kSpokes - M_PI / 2.0;
        gc.DrawEllipse(centreX + radius * std::cos(angle) - 1.1, centreY + radius * std::sin(angle) - 1.1, 2.2, 2.2);
    }
}

}  // namespace

wxImage DrawBuildTrayFrame(int frame, int pixels)
{
    wxImage image(pixels, pixels, true);
    image.InitAlpha();
    std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(pixels) * pixels);
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (!gc)
            return image;
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        gc->Scale(pixels / kGrid, pixels / kGrid);
        DrawPage(*gc);
        // Two frames per step of the ring: sixteen frames turn it once.
        DrawRing(*gc, frame * kSpokes / FrameCount());
    }
    return image;
}

std::vector<wxBitmapBundle> DrawBuildTrayFrames()
{
    std::vector<wxBitmapBundle> frames;
    for (int frame = 0; frame < FrameCount(); ++frame) {
        wxVector<wxBitmap> sizes;
        for (int pixels : {16, 22, 24, 32, 44, 48, 64, 96})
            sizes.push_back(wxBitmap(DrawBuildTrayFrame(frame, pixels)));
        frames.push_back(wxBitmapBundle::FromBitmaps(sizes));
    }
    return frames;
}

}  // namespace velmora
