// The run-state word of a progress window, polled by the worker between files and
// pages. Pause is cooperative: the worker's next poll waits until Continue or Cancel (or
// a termination signal, which cancels).
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace velmora {

// The three values of one kind of run (build, merger, splitter, extractor, remover).
struct RunStateCodes {
    int running;
    int paused;
    int cancelled;
};

extern const RunStateCodes kBuildRunStates;

class RunControl {
public:
    explicit RunControl(const RunStateCodes& codes);
    RunControl(const RunControl&) = delete;
    RunControl& operator=(const RunControl&) = delete;

    const RunStateCodes& codes() const { return codes_; }

    // The worker's poll: waits while paused, then returns the state it finds.
    int Poll();
    // The current word without waiting (buttons, menu updates); cancelled for every run
    // once the program was told to terminate.
    int Peek() const;

    void Pause();
    void Continue();
    // Final for the run: a later Pause or Continue does not undo it.
    void Cancel();
    bool IsCancelled() const { return Peek() == codes_.cancelled; }
    bool IsPaused() const { return Peek() == codes_.paused; }

private:
    void Store(int state);

    const RunStateCodes codes_;
    std::atomic<int> state_;
    std::mutex mutex_;
    std::condition_variable changed_;
};

}  // namespace velmora
