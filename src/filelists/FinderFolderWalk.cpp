/*
 * Lists the files of the given folders depth first and hands them to the observer in batches.
 * WalkFolders runs one Walk over every folder, so the batch and the running file total carry
 * across folders, and the folder progress counts only the folders given. Each file goes through
 * AddFile, which reads PDF facts when a source is given and hands the batch over once it reaches
 * batchLimit. HandOverRest always runs after the loop, so a cancelled walk still delivers the
 * partial batch. GetMatchingFoundIndexList then picks the PDF positions out of a delivered batch.
 */
#include "filelists/FinderFolderWalk.h"

#include "engine/PdfInfoRecord.h"
#include "engine/ExtensionKey.h"
#include "filelists/FileSystemEntries.h"
#include "filelists/PdfInfoSource.h"

#include <utility>

#include <wx/filefn.h>

namespace velmora {

namespace {

class Walk {
public:
    Walk(const FolderWalkOptions& options, PdfInfoSource* pdfInfo, FolderWalkObserver& observer)
        : options_(options), pdfInfo_(pdfInfo), observer_(observer)
    {
    }

    // False once the search is cancelled.
    bool WalkFolder(const wxString& folder)
    {
        if (observer_.WaitUnlessCancelled())
            return false;
        // With a trailing "/", subfolder names can be joined on directly: "/a" becomes "/a/" and
        // its subfolder "b" becomes "/a/b".
        const wxString base = folder.EndsWith("/") ? folder : folder + "/";
        // A path that is missing or not a folder is skipped without ending the walk, so the next
        // folder is still read.
        if (!wxDirExists(base))
            return true;
        observer_.SetCurrentFolder(base);
        // A cancel stops the folder's reading too, within a few dozen entries; a pause
        // holds it where it is.
        for (FileListItem& file : ReadFolderFiles(base, [this] { return !observer_.WaitUnlessCancelled(); })) {
            if (observer_.WaitUnlessCancelled())
                return false;
            AddFile(std::move(file));
        }
        if (options_.recursive) {
            for (const wxString& name : ReadSubfolderNames(base)) {
                // The recursion reads all of one subfolder, its own subfolders included, before
                // the next sibling, and a cancel deep inside unwinds every level.
                if (!WalkFolder(base + name))
                    return false;
            }
        }
        return true;
    }

    void HandOverRest()
    {
        if (!batch_.empty())
            HandOverBatch();
    }

    unsigned total() const { return total_; }

private:
    void AddFile(FileListItem file)
    {
        if (batch_.empty())
            batch_.reserve(options_.batchLimit);
        file.iconIndex = -1;
        if (pdfInfo_ && IsPdfName(file.name))
            CopyPdfFacts(pdfInfo_->Read(file.FullPath()), file);
        observer_.SetCurrentFile(file.name);
        batch_.push_back(std::move(file));
        observer_.SetTotalFiles(++total_);
        if (batch_.size() >= options_.batchLimit)
            HandOverBatch();
    }

    void HandOverBatch()
    {
        batch_.shrink_to_fit();
        // std::exchange leaves batch_ empty, so the next AddFile reserves a full batch again.
        observer_.HandOver(std::exchange(batch_, {}));
    }

    const FolderWalkOptions& options_;
    PdfInfoSource* pdfInfo_;
    FolderWalkObserver& observer_;
    std::vector<FileListItem> batch_;
    unsigned total_ = 0;
};

}  // namespace

unsigned WalkFolders(const std::vector<wxString>& folders, const FolderWalkOptions& options,
                     PdfInfoSource* pdfInfo, FolderWalkObserver& observer)
{
    Walk walk(options, pdfInfo, observer);
    observer.SetFolderProgressRange(static_cast<int>(folders.size()));
    for (size_t i = 0; i < folders.size(); ++i) {
        observer.SetFolderProgressPos(static_cast<int>(i + 1));
        // A cancel leaves the remaining folders unread, but the batch gathered so far is still
        // handed over below.
        if (!walk.WalkFolder(folders[i]))
            break;
    }
    walk.HandOverRest();
    return walk.total();
}

IndexList GetMatchingFoundIndexList(const std::vector<FileListItem>& batch)
{
    IndexList matching;
    for (size_t i = 0; i < batch.size(); ++i) {
        // A folder whose name ends like a PDF is not counted.
        if (!batch[i].IsFolder() && IsPdfName(batch[i].name))
            matching.push_back(static_cast<int>(i));
    }
    return matching;
}

}  // namespace velmora
