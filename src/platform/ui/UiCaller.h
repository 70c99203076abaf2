// How a worker thread reaches the window that shows its run: it posts progress to the
// user-interface thread without waiting, and asks questions there, waiting only for
// the answer. The UI thread never waits for the worker.
//
// The window holds a UiCallOwner and gives its workers UiCallers. When the window
// closes (or the owner goes), nothing more runs for it: posted work is dropped and a
// worker waiting for an answer gets the fallback answer it named. Work runs on the UI
// thread through the application's event queue, so the window may be gone by then
// without harm.
#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <future>
#include <memory>

#include "platform/TerminationSignals.h"

namespace velmora {

namespace detail {
struct UiCallState {
    std::atomic<bool> open{true};  // cleared on the UI thread only
};
}  // namespace detail

class UiCaller {
public:
    UiCaller() = default;  // reaches no window: posts are dropped, questions get their fallback

    // Runs the work on the UI thread later, if the owner is still open then.
    void Post(std::function<void()> work) const;

    // Runs the question on the UI thread and waits for its answer; answerIfClosed when
    // the owner is closed before the question runs. Called on the UI thread itself, it
    // asks at once. An exception thrown by the question is thrown here.
    template <typename T>
    T Ask(std::function<T()> question, T answerIfClosed) const;

    bool IsOpen() const { return state_ && state_->open; }

private:
    friend class UiCallOwner;
    explicit UiCaller(std::shared_ptr<detail::UiCallState> state) : state_(std::move(state)) {}

    static bool OnUiThread();
    // Hands the work to the UI thread's event queue; false when there is no
    // application to run it (the work is then destroyed unrun).
    static bool Queue(std::function<void()> work);

    std::shared_ptr<detail::UiCallState> state_;
};

// Lives in the window whose workers call it; made and closed on the UI thread.
class UiCallOwner {
public:
    UiCallOwner() : state_(std::make_shared<detail::UiCallState>()) {}
    ~UiCallOwner() { Close(); }
    UiCallOwner(const UiCallOwner&) = delete;
    UiCallOwner& operator=(const UiCallOwner&) = delete;

    UiCaller GetCaller() const { return UiCaller(state_); }
    // From now on nothing queued for this owner runs.
    void Close() { state_->open = false; }

private:
    std::shared_ptr<detail::UiCallState> state_;
};

template <typename T>
T UiCaller::Ask(std::function<T()> question, T answerIfClosed) const
{
    // After a termination signal no question is asked: the run is ending as cancelled.
    if (!IsOpen() || TerminationRequested())
        return answerIfClosed;
    // An answer given after a termination signal (the box was closed for the person) is
    // not theirs: the fallback stands.
    if (OnUiThread()) {
        T given = question();
        return TerminationRequested() ? answerIfClosed : given;
    }

    // The promise goes with the queued work: when the work is dropped unrun (owner
    // closed, application ending), the promise breaks and the fallback is answered.
    auto promise = std::make_shared<std::promise<T>>();
    std::future<T> answer = promise->get_future();
    bool queued = Queue([state = state_, promise, question = std::move(question)] {
        if (!state->open || TerminationRequested())
            return;
        try {
            T given = question();
            if (TerminationRequested())
                return;  // the promise breaks: the fallback is answered
            promise->set_value(std::move(given));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    promise.reset();
    if (!queued)
        return answerIfClosed;
    try {
        return answer.get();
    } catch (const std::future_error& e) {
        if (e.code() != std::future_errc::broken_promise)
            throw;
        return answerIfClosed;
    }
}

}  // namespace velmora
