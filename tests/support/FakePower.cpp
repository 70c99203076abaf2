/*
 * Power-offs only count calls and fail as powerOffSucceeds says, and notices reach the handler
 * that was set only when Notify is called. Each delay adds one to delaysHeld and takes it back
 * when destroyed.
 */
#include "support/FakePower.h"

namespace velmora {

namespace {
class CountedDelay : public PowerDelay {
public:
    // The delay holds a pointer to delaysHeld, so it must not outlive the FakePower.
    explicit CountedDelay(int* held) : held_(held) { ++*held_; }
    ~CountedDelay() override { --*held_; }

private:
    int* held_;
};
}  // namespace

bool FakePower::PowerOff(wxString* error)
{
    ++powerOffCalls;
    if (!powerOffSucceeds && error)
        *error = "The computer cannot be switched off.";
    return powerOffSucceeds;
}

bool FakePower::SetNoticeHandler(NoticeHandler handler, wxString*)
{
    handler_ = std::move(handler);
    return true;
}

std::unique_ptr<PowerDelay> FakePower::DelayShutdownAndSuspend(const wxString&, wxString*)
{
    return std::make_unique<CountedDelay>(&delaysHeld);
}

void FakePower::Notify(PowerNotice notice)
{
    if (handler_)
        handler_(notice);
}

}  // namespace velmora
