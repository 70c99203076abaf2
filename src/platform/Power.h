// The system's power: switching the computer off after a build, and hearing that the
// system is about to shut down (which ends the session) or to suspend, so a running
// build can stop or pause first.
#pragma once
#include <functional>
#include <memory>

#include <wx/string.h>

namespace velmora {

enum class PowerNotice { ShuttingDown, Suspending };

// While one of these lives, the system waits (for a time it bounds itself) before it
// shuts down or suspends.
class PowerDelay {
public:
    virtual ~PowerDelay() = default;
};

class Power {
public:
    using NoticeHandler = std::function<void(PowerNotice)>;

    virtual ~Power() = default;

    // Asks the system to switch off; false with *error when it refuses or cannot be
    // asked.
    virtual bool PowerOff(wxString* error) = 0;
    // Starts listening for shutdown and suspend; the handler is called on the thread
    // that set it (from its event loop). False with *error when the system cannot be
    // heard; a later call replaces the handler.
    virtual bool SetNoticeHandler(NoticeHandler handler, wxString* error = nullptr) = 0;
    // Null (with *error) when the system grants no delay.
    virtual std::unique_ptr<PowerDelay> DelayShutdownAndSuspend(const wxString& why, wxString* error = nullptr) = 0;
};

// Power over logind on the system D-Bus (org.freedesktop.login1).
class LogindPower : public Power {
public:
    LogindPower();
    ~LogindPower() override;
    LogindPower(const LogindPower&) = delete;
    LogindPower& operator=(const LogindPower&) = delete;

    bool PowerOff(wxString* error) override;
    bool SetNoticeHandler(NoticeHandler handler, wxString* error = nullptr) override;
    std::unique_ptr<PowerDelay> DelayShutdownAndSuspend(const wxString& why, wxString* error = nullptr) override;

private:
    struct Bus;
    std::unique_ptr<Bus> bus_;
};

}  // namespace velmora
