#include "engine/RunControl.h"

#include "platform/ReadingLanes.h"
#include "platform/TerminationSignals.h"
#include "resources/ids.h"

#include <chrono>

namespace velmora {

const RunStateCodes kBuildRunStates{ids::run::kBuildRunning, ids::run::kBuildPaused,
                                    ids::run::kBuildCancelled};

RunControl::RunControl(const RunStateCodes& codes) : codes_(codes), state_(codes.running) {}

int RunControl::Poll()
{
    // A reading polled on its lane is going, paused too: not a folder that does not answer.
    ReadingLanes::Heard();
    if (Peek() != codes_.paused)
        return Peek();
    // A paused run wakes for Continue and Cancel, and also looks now and then for a
    // termination signal, which no one notifies.
    std::unique_lock lock(mutex_);
    while (!changed_.wait_for(lock, std::chrono::milliseconds(100), [this] { return Peek() != codes_.paused; })) {
        ReadingLanes::Heard();
    }
    return Peek();
}

int RunControl::Peek() const
{
    // A termination signal ends every run as its Cancel would.
    return TerminationRequested() ? codes_.cancelled : state_.load();
}

void RunControl::Pause()
{
    if (!IsCancelled())
        Store(codes_.paused);
}

void RunControl::Continue()
{
    if (!IsCancelled())
        Store(codes_.running);
}

void RunControl::Cancel() { Store(codes_.cancelled); }

void RunControl::Store(int state)
{
    {
        // Stored under the lock so a worker between its test and its wait cannot miss it.
        std::lock_guard lock(mutex_);
        state_.store(state);
    }
    changed_.notify_all();
}

}  // namespace velmora
