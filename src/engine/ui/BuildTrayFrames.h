// The frames of the build's tray animation, drawn by the program so that they look the
// same in every icon theme: a page with a turning progress ring.
#pragma once
#include <vector>

#include <wx/icon.h>

namespace velmora {

// kTrayAnimationFirst .. kTrayAnimationLast: one frame per id, 16 x 16.
std::vector<wxIcon> DrawBuildTrayFrames();

}  // namespace velmora
