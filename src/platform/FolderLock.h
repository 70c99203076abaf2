// An advisory, exclusive lock on a folder (flock on the folder itself), held while the
// object lives. Programs that read, merge and replace a file of that folder take it
// around the whole read-merge-write, so two of them never merge from the same old
// state. Locking the folder rather than a lock file leaves nothing behind, and stays
// valid while the file it guards is replaced by a rename.
#pragma once
#include <wx/string.h>

namespace velmora {

class FolderLock {
public:
    // Waits up to `waitMs` for the lock. A folder that cannot be opened or locked (a
    // file system without locks, a holder that never lets go) gives no lock: the caller
    // goes on, as its writes are atomic all the same.
    explicit FolderLock(const wxString& folder, int waitMs = 10000);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace velmora
