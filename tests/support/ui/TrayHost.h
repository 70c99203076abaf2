// A notification area for the tests that need one: trayer started on the test's own
// display, stopped when the object goes. Without it wxTaskBarIcon::IsAvailable() is
// false and the program falls back to minimising, which is what the other tests see.
#pragma once

namespace velmora::test {

class TrayHost {
public:
    TrayHost();
    ~TrayHost();
    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;

    // True once the tray has claimed the system-tray selection of the display.
    bool Ready() const { return ready_; }

private:
    int pid_ = -1;
    bool ready_ = false;
};

}  // namespace velmora::test
