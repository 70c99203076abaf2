// Recursive reading: collects every file below a folder, or the selected rows of the
// right-hand list (selected folders walked, selected files taken as they are), for a
// build with subfolders. Runs on a worker thread; the reading window shows each file
// and the running total and can cancel (or pause) the walk between files and folders.
#pragma once
#include <vector>

#include <wx/string.h>

#include "engine/RunControl.h"
#include "filelists/FileListItem.h"

namespace velmora {

// The run states of recursive reading.
extern const RunStateCodes kRecursiveReadRunStates;

// What the walk reports as it goes; called on the walking thread.
class RecursiveReadProgress {
public:
    virtual ~RecursiveReadProgress() = default;
    virtual void SetCurrentFile(const wxString& path) = 0;
    virtual void SetTotalFiles(int count) = 0;
};

class RecursiveReader {
public:
    RecursiveReader(RunControl& run, RecursiveReadProgress* progress) : run_(run), progress_(progress) {}

    // Every file below the folder, files of a folder before its subfolders, each level
    // in name order. Names beginning with "." and folders reached through symbolic
    // links are not entered.
    void ReadAll(const wxString& folder);
    // The rows in order: folders walked, files copied with their rotation; a parent
    // entry in first place is skipped.
    void ReadSelection(const std::vector<const FileListItem*>& rows);

    std::vector<FileListItem>& Items() { return items_; }

private:
    bool Cancelled() { return run_.Poll() == run_.codes().cancelled; }
    void WalkFolder(const wxString& folder);
    void Collect(FileListItem item);

    RunControl& run_;
    RecursiveReadProgress* progress_;
    std::vector<FileListItem> items_;
};

}  // namespace velmora
