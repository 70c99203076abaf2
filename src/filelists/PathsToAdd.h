// The adds of one file list, read beside the window: the person's paths of one add
// (chosen files, a chosen folder, dropped paths) become records on a thread of their
// own, and the records are handed to the window's thread add after add, in the order
// the adds were made. A later add whose reading answers first waits for the earlier
// ones: a list shows its adds in the person's order, so an add whose folder never
// answers holds up the adds made after it (the window itself goes on answering, and
// DropAll, the list's Clear, lets them go). Nothing is ever waited for: a dropped add,
// or the adds of a list that goes, deliver nothing.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "filelists/FileListItem.h"
#include "platform/ReadingsBesideWindow.h"

namespace velmora {

// How a path of an add was given.
enum class PathGiven {
    kFile,     // a chosen file: its own record (a folder's, when it is a folder)
    kFolder,   // a chosen folder: the files directly inside it
    kDropped,  // a dropped path of either kind: a folder's files, or the file itself
};

struct PathToAdd {
    wxString path;
    PathGiven given;
};

// The records of one add, in the order of its paths: a path that cannot be found gives
// nothing, a folder gives its files in name order (FileSystemEntries). `wanted` is asked
// between paths and a folder's entries: once it says no, the reading stops (what it
// gives is then not used).
std::vector<FileListItem> ReadPathsToAdd(const std::vector<PathToAdd>& paths, const std::function<bool()>& wanted);

class PathsToAdd {
public:
    // Hands work to the window's thread (a UiCaller's Post): work it drops never runs.
    using Post = std::function<void(std::function<void()>)>;

    explicit PathsToAdd(Post post);
    // Drops every add under way; never waits for one.
    ~PathsToAdd() = default;
    PathsToAdd(const PathsToAdd&) = delete;
    PathsToAdd& operator=(const PathsToAdd&) = delete;

    // Reads the records of the paths beside the window; `use` gets them on the window's
    // thread once every add started before has been used.
    void Add(std::vector<PathToAdd> paths, std::function<void(std::vector<FileListItem>)> use);
    // Another reading of an add (a list with records of its own kind) of the paths at
    // `place`, kept in the same order as the adds; `read` looks at its ticket between
    // entries.
    template <typename Answer>
    void Read(const wxString& place, std::function<Answer(const ReadingsBesideWindow::Ticket&)> read,
              std::function<void(Answer)> use);

    // Whether an add was started and is neither used nor dropped.
    bool UnderWay() const { return !pending_.empty(); }
    // No add under way is used.
    void DropAll();

private:
    struct Pending {
        unsigned id;
        bool answered = false;
        // Uses the add's answer on the window's thread.
        std::function<void()> use;
    };

    // `read` runs beside the window and leaves its answer where `use` takes it.
    void Start(const wxString& place, std::function<void(const ReadingsBesideWindow::Ticket&)> read,
               std::function<void()> use);
    void Answered(unsigned id);

    std::deque<Pending> pending_;
    unsigned lastId_ = 0;
    ReadingsBesideWindow readings_;
};

template <typename Answer>
void PathsToAdd::Read(const wxString& place, std::function<Answer(const ReadingsBesideWindow::Ticket&)> read,
                      std::function<void(Answer)> use)
{
    // Written by the reading, taken on the window's thread after the answer was posted;
    // `use` itself never leaves the window's thread.
    auto answer = std::make_shared<Answer>();
    Start(
        place,
        [answer, read = std::move(read)](const ReadingsBesideWindow::Ticket& ticket) { *answer = read(ticket); },
        [answer, use = std::move(use)] { use(std::move(*answer)); });
}

}  // namespace velmora
