// Stands in for the PDF layer's waits for the disk while it lives: counts them instead
// of waiting, runs a check at each, and can make the file-system flush fail. The real
// calls come back when it goes. One at a time.
#pragma once
#include <cerrno>
#include <functional>

#include "pdf/document/AtomicOutputFile.h"

namespace velmora::test {

struct DiskSyncProbeState {
    int fileSyncs = 0;
    int fileSystemSyncs = 0;
    int fileSystemError = 0;
    std::function<void()> onFileSync;
    std::function<void()> onFileSystemSync;
};

class DiskSyncProbe {
public:
    DiskSyncProbe() : saved_(pdf::Durability())
    {
        state_ = DiskSyncProbeState{};
        pdf::Durability() = pdf::DurabilityCalls{&SyncFile, &SyncFileSystem};
    }
    ~DiskSyncProbe()
    {
        pdf::Durability() = saved_;
        state_ = DiskSyncProbeState{};
    }
    DiskSyncProbe(const DiskSyncProbe&) = delete;
    DiskSyncProbe& operator=(const DiskSyncProbe&) = delete;

    int FileSyncs() const { return state_.fileSyncs; }
    int FileSystemSyncs() const { return state_.fileSystemSyncs; }
    // Runs at each wait, before it is counted.
    void OnFileSync(std::function<void()> check) { state_.onFileSync = std::move(check); }
    void OnFileSystemSync(std::function<void()> check) { state_.onFileSystemSync = std::move(check); }
    // The error the next file-system flushes give (0: none).
    void FailFileSystemSyncs(int error) { state_.fileSystemError = error; }

private:
    static int SyncFile(int)
    {
        if (state_.onFileSync)
            state_.onFileSync();
        ++state_.fileSyncs;
        return 0;
    }
    static int SyncFileSystem(int)
    {
        if (state_.onFileSystemSync)
            state_.onFileSystemSync();
        ++state_.fileSystemSyncs;
        if (state_.fileSystemError == 0)
            return 0;
        errno = state_.fileSystemError;
        return -1;
    }

    static inline DiskSyncProbeState state_;
    pdf::DurabilityCalls saved_;
};

}  // namespace velmora::test
