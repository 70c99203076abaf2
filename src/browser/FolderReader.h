// Reads a folder's entries beside the window's thread and hands them on in batches as
// they are found, so that a list shows its first rows at once and never waits for a
// folder (a large one, or one on a mount that stopped answering).
//
// A reading is one of the readings beside the window (ReadingsBesideWindow) that the
// reader owns: a new reading, Stop or the reader going drops the one before, which
// then stops reading (its stop flag is looked at between entries) and whose batches on
// their way are not delivered. A reading that gets no thread ends with `failed`.
// Entries are as the listing shows them: names beginning with "." and entries that vanish or
// lead nowhere are left out; links are followed for the size, time and kind.
//
// What the window would otherwise work out for each entry is worked out here, once:
// the name lowered as the lists compare names, whether it names a PDF file, and the
// batch's order by name (folders first), so that the window only merges sorted runs.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "platform/ReadingsBesideWindow.h"

namespace velmora {

// An entry as the reading found it: no more than a row is made of, so that the
// batches on their way to the window hold a few bytes per entry, not a whole record.
struct FolderEntry {
    // The whole name as the file system reports it.
    wxString name;
    std::int64_t size = 0;
    // Last modification, nanoseconds since 1970-01-01 UTC.
    std::int64_t lastWriteTime = 0;
    // Where the name lies lowered in its batch's `lowered`; -1 when the name is its own
    // lowered form (most names: no memory is spent on them).
    std::int32_t loweredAt = -1;
    bool folder = false;
    bool pdf = false;

    bool IsFolder() const { return folder; }
};

struct FolderBatch {
    // Sorted: folders first, then by name as the lists order names.
    std::vector<FolderEntry> entries;
    // The entries' lowered names that differ from the names, end to end.
    std::vector<wchar_t> lowered;
    // The reading's last batch.
    bool last = false;
    // False when the folder could not be read at all (only on a last batch).
    bool readable = true;
    // The folder's path no longer leads to the folder read: it was renamed, moved or
    // removed while it was read (only on a last batch).
    bool gone = false;
};

// Works out for a batch's entries what the window would otherwise work out for each:
// the lowered names, whether each names a PDF file; then sorts them by name.
void PrepareBatch(FolderBatch& batch);

class FolderReader {
public:
    // Takes each batch, on the thread of the readings' post (the window's), only while
    // the reading is still wanted.
    using Use = std::function<void(FolderBatch batch)>;
    // The first batch goes out after this many entries, so that the first rows show at
    // once; each later batch may be twice as large, up to the last size.
    static constexpr size_t kFirstBatchEntries = 200;
    static constexpr size_t kLargestBatchEntries = 25600;

    // `failed` is told, on the post's thread, why a reading could not be made.
    FolderReader(ReadingsBesideWindow::Post post, Use use, ReadingsBesideWindow::Failed failed,
                 ReadingLanes& lanes = ReadingLanes::Program());
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // Drops the reading under way and starts reading the folder.
    void Start(const wxString& folder);
    // Drops the reading under way: it stops reading and no more of its batches are
    // delivered. Never waits for it.
    void Stop() { readings_.DropAll(); }

private:
    std::shared_ptr<const Use> use_;
    ReadingsBesideWindow::Failed failed_;
    // Last: dropped before what its answers use goes.
    ReadingsBesideWindow readings_;
};

}  // namespace velmora
