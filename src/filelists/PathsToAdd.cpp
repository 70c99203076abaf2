#include "filelists/PathsToAdd.h"

#include <optional>

#include <wx/log.h>

#include "filelists/FileSystemEntries.h"

namespace velmora {

std::vector<FileListItem> ReadPathsToAdd(const std::vector<PathToAdd>& paths, const std::function<bool()>& wanted)
{
    std::vector<FileListItem> records;
    for (size_t at = 0; at < paths.size(); ++at) {
        if (at % ReadingsBesideWindow::kEntriesBetweenLooks == 0 && !wanted())
            return {};
        const PathToAdd& add = paths[at];
        std::vector<FileListItem> files;
        if (add.given == PathGiven::kFolder) {
            files = ReadFolderFiles(add.path, wanted);
        } else {
            std::optional<FileListItem> entry = ReadFileEntry(add.path);
            if (!entry)
                continue;
            // A dropped folder gives its files; a chosen one that was a folder, itself.
            if (add.given == PathGiven::kDropped && entry->IsFolder())
                files = ReadFolderFiles(add.path, wanted);
            else
                records.push_back(std::move(*entry));
        }
        if (records.empty()) {
            records = std::move(files);  // a folder alone: its records as they came
            continue;
        }
        for (FileListItem& file : files)
            records.push_back(std::move(file));
    }
    return records;
}

PathsToAdd::PathsToAdd(Post post) : readings_(std::move(post)) {}

void PathsToAdd::Add(std::vector<PathToAdd> paths, std::function<void(std::vector<FileListItem>)> use)
{
    const wxString place = paths.empty() ? wxString() : paths.front().path;
    Read<std::vector<FileListItem>>(
        place,
        [paths = std::move(paths)](const ReadingsBesideWindow::Ticket& ticket) {
            return ReadPathsToAdd(paths, [&ticket] { return ticket.Wanted(); });
        },
        std::move(use));
}

void PathsToAdd::Start(const wxString& place, std::function<void(const ReadingsBesideWindow::Ticket&)> read,
                       std::function<void()> use)
{
    const unsigned id = ++lastId_;
    pending_.push_back({id, false, std::move(use)});
    // The answer is posted to the window's thread, where Answered runs only while the
    // reading is still wanted: DropAll and the destructor, on that thread too, end that.
    // An add that gets no thread is told of and is used with nothing read, so that the
    // adds after it still come.
    readings_.Start<bool>(
        place,
        [read = std::move(read)](const ReadingsBesideWindow::Ticket& ticket) {
            read(ticket);
            return true;
        },
        [this, id](bool) { Answered(id); },
        [this, id](const wxString& message) {
            wxLogError("%s", message);
            Answered(id);
        });
}

void PathsToAdd::Answered(unsigned id)
{
    for (Pending& pending : pending_) {
        if (pending.id == id)
            pending.answered = true;
    }
    // Each add in turn, as long as the first one has its answer. A use may start or drop
    // adds itself: the add is taken off the queue before it is used.
    while (!pending_.empty() && pending_.front().answered) {
        std::function<void()> use = std::move(pending_.front().use);
        pending_.pop_front();
        use();
    }
}

void PathsToAdd::DropAll()
{
    readings_.DropAll();
    pending_.clear();
}

}  // namespace velmora
