// The one way the program works beside the window's thread: every reading of the file
// system, listing, fact reading and walk a window starts goes through the readings it
// owns. The readings run on the program's bounded lanes (ReadingLanes): a place or
// mount that does not answer holds up only the readings of that place or mount, never
// the window nor the others, and the threads stay few whatever hangs.
//
// Owned by its window: when the owner goes, or drops a reading, the reading's answer
// is not delivered, a reading not yet started never starts, and one under way is
// asked to stop (its ticket is no longer wanted, which it checks between steps). None
// is ever joined or waited for: one stuck in a call ends by itself when the call does.
//
// Answers reach the window's thread through `post` and are used there only while the
// reading is still wanted, checked again there, so an answer on its way when the
// window dropped the reading is dropped too. A reading that gets no thread fails: its
// `failed` is told why on the window's thread (by default the message is logged as an
// error, which the program shows), in a message that names the cause and the reading
// or the job it is for (SayNoThreadAs). A reading that throws fails the same way, in a
// message naming its place and what it met. A look at its ticket tells the lanes the
// reading is going (ReadingLanes::Heard): one that stops looking while it is wanted
// waits on a folder that does not answer, which the window says.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include <wx/string.h>

#include "platform/ReadingLanes.h"

namespace velmora {

class ReadingsBesideWindow {
public:
    // Hands work to the window's thread (WindowThreadPost() in a window).
    using Post = std::function<void(std::function<void()>)>;
    // Told, on the window's thread, why a reading could not be made.
    using Failed = std::function<void(const wxString& message)>;
    struct Shared;

    // What a reading holds while it runs beside the window.
    // A reading of a folder looks at its ticket after this many entries: a stop is heard
    // within milliseconds, and a look costs nothing beside an entry's system call.
    static constexpr size_t kEntriesBetweenLooks = 64;

    class Ticket {
    public:
        Ticket(std::shared_ptr<Shared> shared, unsigned id) : shared_(std::move(shared)), id_(id) {}
        unsigned Id() const { return id_; }
        // The stop flag: false once the reading was dropped (or its owner went); the
        // reading stops at its next step.
        bool Wanted() const;
        // The answer was taken: the reading is no longer under way.
        void Finish() const;
        // Runs `use` on the window's thread if the reading is still wanted there; the
        // reading stays under way (a reading may deliver several times).
        void Deliver(std::function<void()> use) const;
        // Delivers its last answer: `use` runs on the window's thread if still wanted,
        // and the reading is finished there.
        void Answer(std::function<void()> use) const;

    private:
        std::shared_ptr<Shared> shared_;
        unsigned id_;
    };

    explicit ReadingsBesideWindow(Post post, ReadingLanes& lanes = ReadingLanes::Program());
    // Drops every reading; never waits for one.
    ~ReadingsBesideWindow();
    ReadingsBesideWindow(const ReadingsBesideWindow&) = delete;
    ReadingsBesideWindow& operator=(const ReadingsBesideWindow&) = delete;

    // Starts `read` beside the window, in the lanes of `place` (the path it reads;
    // empty for none); the id its ticket carries. `read` delivers what it reads through
    // its ticket.
    unsigned Start(const wxString& place, std::function<void(const Ticket&)> read, Failed failed = {});
    // Reads beside the window and gives the answer to `use` on the window's thread,
    // unless the reading was dropped by then. `read` is handed its ticket too and looks
    // at it between entries: a dropped reading stops, and its answer is not used.
    template <typename Answer>
    unsigned Start(const wxString& place, std::function<Answer(const Ticket&)> read, std::function<void(Answer)> use,
                   Failed failed = {});

    // What a reading that gets no thread says from now on, "%s" standing for the
    // system's reason. By default it names the place it would have read; readings that
    // are the checks before a job starts name the job that could not start instead.
    void SayNoThreadAs(const wxString& text) { noThreadText_ = text; }
    // These readings are looks in the background that nobody waits for: the window never
    // says it waits for their place when it does not answer (ReadingLanes::NotAnswering).
    void NobodyWaits() { waitedFor_ = false; }

    bool IsWanted(unsigned id) const;
    // That reading stops and its answer is not delivered.
    void Drop(unsigned id);
    void DropAll();
    // Whether any reading is still wanted (started and neither answered nor dropped).
    bool AnyWanted() const;

private:
    std::shared_ptr<Shared> shared_;
    ReadingLanes& lanes_;
    wxString noThreadText_;
    bool waitedFor_ = true;
};

template <typename Answer>
unsigned ReadingsBesideWindow::Start(const wxString& place, std::function<Answer(const Ticket&)> read,
                                     std::function<void(Answer)> use, Failed failed)
{
    return Start(
        place,
        [read = std::move(read), use = std::move(use)](const Ticket& ticket) mutable {
            Answer answer = read(ticket);
            if (ticket.Wanted())
                ticket.Answer([answer = std::move(answer), use = std::move(use)]() mutable { use(std::move(answer)); });
        },
        std::move(failed));
}

}  // namespace velmora
