// The walk of the document-information finder: it lists the files of the finder's
// folders (with their subfolders when asked), reads the PDF facts of the PDF files
// among them and hands the files over in batches of at most `batchLimit`, so that a
// search of any size holds at most one batch in memory on this side. The walk matches
// nothing itself; the finder's matcher takes the batches.
#pragma once
#include <cstddef>
#include <vector>

#include <wx/string.h>

#include "filelists/FileListItem.h"
#include "filelists/IndexList.h"

namespace velmora {

class PdfInfoSource;

// What the walk reports to the finder's progress window and asks of the search.
class FolderWalkObserver {
public:
    virtual ~FolderWalkObserver() = default;
    // Waits while the search is paused; true when it has been cancelled. Asked between
    // files and within a folder's reading (every few dozen entries), there from several
    // threads at once.
    virtual bool WaitUnlessCancelled() = 0;
    virtual void SetFolderProgressRange(int folderCount) = 0;
    virtual void SetFolderProgressPos(int position) = 0;
    virtual void SetCurrentFolder(const wxString& folder) = 0;
    virtual void SetCurrentFile(const wxString& name) = 0;
    virtual void SetTotalFiles(unsigned total) = 0;
    // Takes a batch of found files (never empty); may wait until the matcher can take it.
    virtual void HandOver(std::vector<FileListItem> batch) = 0;
};

struct FolderWalkOptions {
    static constexpr std::size_t kBatchLimit = 10000;
    bool recursive = false;
    std::size_t batchLimit = kBatchLimit;
};

// Walks the folders in the given order. Files and folders whose names begin with "."
// are skipped, symbolic links to folders are not followed, a folder that cannot be read
// is skipped silently. A cancel stops the walk at the next file or folder, or within a
// few dozen entries of the folder being read; what was found until then is still
// handed over. Returns the number of files met.
unsigned WalkFolders(const std::vector<wxString>& folders, const FolderWalkOptions& options,
                     PdfInfoSource* pdfInfo, FolderWalkObserver& observer);

// The positions of the batch's records that are PDF files (not folders), ascending.
IndexList GetMatchingFoundIndexList(const std::vector<FileListItem>& batch);

}  // namespace velmora
