// The frames of the build's tray animation, drawn by the program so that they look the
// same in every icon theme: a page with a turning progress ring, on a transparent
// ground with smooth edges, drawn anew at each size a panel may ask for.
#pragma once
#include <vector>

#include <wx/bmpbndl.h>
#include <wx/image.h>

namespace velmora {

// One frame of kTrayAnimationFirst .. kTrayAnimationLast at `pixels` x `pixels`.
wxImage DrawBuildTrayFrame(int frame, int pixels);

// Every frame, each at the sizes of a panel's icons (16 to 48 pixels, also at scale 2).
std::vector<wxBitmapBundle> DrawBuildTrayFrames();

}  // namespace velmora
