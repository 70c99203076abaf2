/*
 * Gathers files into items_ for a build, either by walking a folder tree or from selected rows.
 * Both entry points clear items_, pass every file through Collect (which reports progress), and
 * shrink the vector at the end. The walk checks for cancellation before each folder and each file.
 */
#include "browser/RecursiveReader.h"

#include "browser/FolderEntries.h"
#include "resources/ids.h"

namespace velmora {

const RunStateCodes kRecursiveReadRunStates{ids::browser::kRecursiveReading, ids::browser::kRecursivePaused,
                                            ids::browser::kRecursiveCancelled};

namespace {
constexpr size_t kGrowRecords = 20000;
}

void RecursiveReader::Collect(FileListItem item)
{
    // Capacity grows in fixed blocks: at 0, 20000, 40000 items it reserves room for the next 20000
    // records.
    if (items_.size() % kGrowRecords == 0)
        items_.reserve(items_.size() + kGrowRecords);
    item.iconIndex = -1;
    items_.push_back(std::move(item));
    if (progress_) {
        progress_->SetCurrentFile(items_.back().FullPath());
        progress_->SetTotalFiles(static_cast<int>(items_.size()));
    }
}

void RecursiveReader::ReadAll(const wxString& folder)
{
    items_.clear();
    WalkFolder(folder);
    items_.shrink_to_fit();
}

void RecursiveReader::WalkFolder(const wxString& folder)
{
    if (Cancelled())
        return;
    FolderEntries entries = ReadFolderEntries(folder);
    for (FileListItem& file : entries.files) {
        if (Cancelled())
            return;
        // Walked files start unrotated and with no type name, while selected files keep their
        // rotation.
        file.SetRotation("0");
        file.SetTypeName(wxString());
        Collect(std::move(file));
    }
    for (size_t i = 0; i < entries.folders.size(); ++i) {
        // Linked folders are not entered, which also keeps a link loop from recursing without end.
        if (!entries.folderIsLink[i])
            WalkFolder(entries.folders[i].FullPath());
    }
}

void RecursiveReader::ReadSelection(const std::vector<const FileListItem*>& rows)
{
    items_.clear();
    size_t first = 0;
    // Only a ".." row in first position is skipped.
    if (!rows.empty() && rows[0]->name == "..")
        first = 1;
    for (size_t i = first; i < rows.size(); ++i) {
        if (Cancelled())
            break;
        const FileListItem& row = *rows[i];
        if (row.IsFolder()) {
            WalkFolder(row.FullPath());
            continue;
        }
        FileListItem copy;
        copy.SetFullPath(row.FullPath());
        copy.name = row.name;
        copy.attributes = row.attributes;
        copy.size = row.size;
        copy.lastWriteTime = row.lastWriteTime;
        copy.SetRotation(row.Rotation());
        Collect(std::move(copy));
    }
    items_.shrink_to_fit();
}

}  // namespace velmora
