// The meeting point of the finder's two workers and its progress window. The walker
// lists files and hands them over in batches; the matcher takes each batch, matches it
// and asks for the next. One batch at most waits between them, so the walker may list
// the next batch while the matcher works on the last one.
//
// Pause holds the walker at its next check; Continue lets it go on. Cancel stops the
// walk at its next check and is final: a later Pause or Continue does not undo it, and
// nothing ever waits for a batch that will not come. What was handed over before the
// walk ended is still matched, so a cancelled search shows what it found until then.
#pragma once
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "filelists/FileListItem.h"

namespace velmora {

class FinderRun {
public:
    // ---- buttons, on the UI thread
    void Pause();
    void Continue();
    void Cancel();
    // The walker's word: running, paused or cancelled (ids::tools::finder).
    int GetWalkerState() const;
    bool IsCancelled() const;

    // ---- the walker
    // Waits while paused; true once cancelled.
    bool WaitUnlessCancelled();
    // Waits until the batch before this one has been taken, then leaves this one.
    void HandOver(std::vector<FileListItem> batch);
    // The walk has ended: the matcher takes what is left and then stops.
    void FinishWalk();

    // ---- the matcher
    // The next batch; nothing once the walk has ended and every batch was taken.
    std::optional<std::vector<FileListItem>> TakeBatch();

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool paused_ = false;
    bool cancelled_ = false;
    bool walkFinished_ = false;
    std::optional<std::vector<FileListItem>> waiting_;
};

}  // namespace velmora
