// While it lives, Esc closes one popup of ours and goes nowhere else. A popup that is
// not a toolkit menu leaves the keys with the dialog beneath it, whose Esc would
// cancel the dialog with every edit made in it.
#pragma once
#include <functional>
#include <utility>

#include <wx/event.h>
#include <wx/eventfilter.h>

class EscapeCloses : public wxEventFilter {
public:
    explicit EscapeCloses(std::function<void()> close) : close_(std::move(close)) { wxEvtHandler::AddFilter(this); }
    ~EscapeCloses() override { wxEvtHandler::RemoveFilter(this); }
    EscapeCloses(const EscapeCloses&) = delete;
    EscapeCloses& operator=(const EscapeCloses&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if ((type != wxEVT_CHAR_HOOK && type != wxEVT_KEY_DOWN) ||
            static_cast<wxKeyEvent&>(event).GetKeyCode() != WXK_ESCAPE)
            return Event_Skip;
        // Closing may end this filter's life: nothing of it is used afterwards.
        const std::function<void()> close = close_;
        close();
        return Event_Processed;
    }

private:
    std::function<void()> close_;
};
