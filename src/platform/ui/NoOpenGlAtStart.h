// The program draws nothing with OpenGL, yet GDK on X11 sets OpenGL up as it opens the
// display, to choose the visuals an OpenGL window would need: it loads the graphics
// driver, and where there is no graphics card a software renderer and its compiler
// (over 50 MB resident, more than the program holds for a folder of 300,000 files).
// Held while GTK starts, this tells GDK to leave OpenGL alone (GDK_GL=disable, which it
// reads once, then). A value the person set stands; the one set here goes again once
// GTK has started, so that the programs this one starts (a PDF viewer, the file
// manager) set OpenGL up as they would.
#pragma once

namespace velmora {

class NoOpenGlAtStart {
public:
    NoOpenGlAtStart();
    ~NoOpenGlAtStart();
    NoOpenGlAtStart(const NoOpenGlAtStart&) = delete;
    NoOpenGlAtStart& operator=(const NoOpenGlAtStart&) = delete;

private:
    bool set_ = false;
};

}  // namespace velmora
