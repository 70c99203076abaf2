// The readings beside the window that a window owns, answered on the window's thread
// through the application's event queue (WindowThreadPost): a window declares one
// member and nothing else; its going drops them all.
#pragma once
#include "platform/ReadingsBesideWindow.h"

namespace velmora {

// Hands work to the window's thread; what it hands over after the application ended is
// dropped unrun. The readings check there whether their answer is still wanted, so the
// work may outlive the window that posted it.
ReadingsBesideWindow::Post WindowThreadPost();

class WindowReadings : public ReadingsBesideWindow {
public:
    WindowReadings() : ReadingsBesideWindow(WindowThreadPost()) {}
};

}  // namespace velmora
