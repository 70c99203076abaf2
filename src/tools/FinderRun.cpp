/*
 * Coordinates the walker, the matcher and the UI buttons through a single mutex and a single
 * condition variable, which every state change notifies. The pause and cancel flags gate the
 * walker. A one-slot optional holds the batch in transit; HandOver waits for it to be empty and
 * TakeBatch waits for it to be full or for the walk to finish. Notifications go out after
 * unlocking, so woken threads can take the mutex at once.
 */
#include "tools/FinderRun.h"

#include <chrono>

#include "platform/ReadingLanes.h"
#include "resources/ids.h"

namespace velmora {

void FinderRun::Pause()
{
    std::lock_guard lock(mutex_);
    // After Cancel a Pause is ignored, so cancelling stays final.
    if (!cancelled_)
        paused_ = true;
}

void FinderRun::Continue()
{
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
    }
    changed_.notify_all();
}

void FinderRun::Cancel()
{
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        // Clearing the pause wakes a walker held in WaitUnlessCancelled so it can see the cancel.
        paused_ = false;
    }
    changed_.notify_all();
}

int FinderRun::GetWalkerState() const
{
    std::lock_guard lock(mutex_);
    if (cancelled_)
        return ids::tools::finder::kWalkerCancelled;
    return paused_ ? ids::tools::finder::kWalkerPaused : ids::tools::finder::kWalkerRunning;
}

bool FinderRun::IsCancelled() const
{
    std::lock_guard lock(mutex_);
    return cancelled_;
}

bool FinderRun::WaitUnlessCancelled()
{
    // The walk on its lane is going, paused too: not a folder that does not answer.
    ReadingLanes::Heard();
    std::unique_lock lock(mutex_);
    // The wait wakes every half second while paused, to tell ReadingLanes the walk is still alive.
    while (!changed_.wait_for(lock, std::chrono::milliseconds(500), [this] { return !paused_ || cancelled_; }))
        ReadingLanes::Heard();
    // Returns at once when neither paused nor cancelled.
    return cancelled_;
}

void FinderRun::HandOver(std::vector<FileListItem> batch)
{
    std::unique_lock lock(mutex_);
    // The matcher takes every batch whatever happens, so this wait always ends.
    changed_.wait(lock, [this] { return !waiting_.has_value(); });
    waiting_ = std::move(batch);
    lock.unlock();
    changed_.notify_all();
}

void FinderRun::FinishWalk()
{
    {
        std::lock_guard lock(mutex_);
        walkFinished_ = true;
    }
    changed_.notify_all();
}

std::optional<std::vector<FileListItem>> FinderRun::TakeBatch()
{
    std::unique_lock lock(mutex_);
    // If a batch is waiting when the walk ends, the batch comes out first; nothing is returned
    // only once the slot is empty and the walk has finished.
    changed_.wait(lock, [this] { return waiting_.has_value() || walkFinished_; });
    std::optional<std::vector<FileListItem>> batch = std::exchange(waiting_, std::nullopt);
    lock.unlock();
    // Wakes a walker blocked in HandOver on the now empty slot.
    changed_.notify_all();
    return batch;
}

}  // namespace velmora
