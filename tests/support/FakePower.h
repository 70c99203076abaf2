// A power for tests: counts power-offs (and switches nothing off), sends notices on
// request and counts the delays held.
#pragma once
#include "platform/Power.h"

namespace velmora {

class FakePower : public Power {
public:
    bool PowerOff(wxString* error) override;
    bool SetNoticeHandler(NoticeHandler handler, wxString* error = nullptr) override;
    std::unique_ptr<PowerDelay> DelayShutdownAndSuspend(const wxString& why, wxString* error = nullptr) override;

    // Delivers a notice to the handler, as the system would.
    void Notify(PowerNotice notice);

    bool powerOffSucceeds = true;
    int powerOffCalls = 0;
    int delaysHeld = 0;

private:
    NoticeHandler handler_;
};

}  // namespace velmora
