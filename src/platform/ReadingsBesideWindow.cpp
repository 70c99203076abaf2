/*
 * Keeps, in a Shared block held by every ticket, queued job and posted answer, the set of reading
 * ids the window still wants, so that block outlives the window. Start numbers a reading, marks it
 * wanted and hands the lanes a job whose run, failed and broke each go through the ticket. Drop
 * and DropAll unmark ids and have the lanes forget the queued jobs. Answers travel through post
 * and are checked again on the window's thread, so a drop before they arrive discards them.
 */
#include "platform/ReadingsBesideWindow.h"

#include <mutex>
#include <set>

#include <wx/log.h>
#include <wx/strconv.h>

namespace velmora {

struct ReadingsBesideWindow::Shared {
    explicit Shared(Post post) : post(std::move(post)) {}
    const Post post;
    mutable std::mutex mutex;
    std::set<unsigned> wanted;
    // Pre-incremented in Start, so ids begin at 1 and no real id is 0, which Forget takes as every
    // job of the owner.
    unsigned lastId = 0;
};

bool ReadingsBesideWindow::Ticket::Wanted() const
{
    // Outside the lock: each look at the stop flag also tells the lanes the job is still going.
    ReadingLanes::Heard();
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->wanted.count(id_) > 0;
}

void ReadingsBesideWindow::Ticket::Finish() const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->wanted.erase(id_);
}

void ReadingsBesideWindow::Ticket::Deliver(std::function<void()> use) const
{
    shared_->post([ticket = *this, use = std::move(use)] {
        // Dropped while the answer was on its way: the window moved on.
        if (ticket.Wanted())
            use();
    });
}

void ReadingsBesideWindow::Ticket::Answer(std::function<void()> use) const
{
    shared_->post([ticket = *this, use = std::move(use)] {
        if (!ticket.Wanted())
            return;
        // Finished before use runs, so the reading stops counting as wanted and any later answer
        // for it is dropped.
        ticket.Finish();
        use();
    });
}

ReadingsBesideWindow::ReadingsBesideWindow(Post post, ReadingLanes& lanes)
    : shared_(std::make_shared<Shared>(std::move(post))), lanes_(lanes)
{
}

ReadingsBesideWindow::~ReadingsBesideWindow()
{
    DropAll();
}

unsigned ReadingsBesideWindow::Start(const wxString& place, std::function<void(const Ticket&)> read, Failed failed)
{
    unsigned id = 0;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        id = ++shared_->lastId;
        shared_->wanted.insert(id);
    }
    const Ticket ticket(shared_, id);
    ReadingLanes::Job job;
    const wxCharBuffer native = place.mb_str(*wxConvFileName);
    // A name the file-name conversion cannot express gives null data, so the job reads no place
    // and counts as one of a mount of its own.
    job.place = native.data() ? native.data() : "";
    // The Shared block's address tells this window's jobs apart from those of other windows while
    // any ticket keeps it alive.
    job.owner = shared_.get();
    job.id = id;
    job.waitedFor = waitedFor_;
    // A reading dropped before its turn came reads nothing.
    job.run = [ticket, read = std::move(read)] {
        if (ticket.Wanted())
            read(ticket);
    };
    // Both failures end the reading with a message, on the window's thread.
    auto tell = [ticket, failed = std::move(failed)](const wxString& message) {
        ticket.Answer([message, failed] {
            if (failed)
                failed(message);
            else
                wxLogError("%s", message);
        });
    };
    // Deep copies, because the message is built on a lane thread.
    job.failed = [tell, place = place.Clone(), noThread = noThreadText_.Clone()](const std::string& why) {
        wxString message = noThread;
        if (noThread.empty())
            message = wxString::Format("\"%s\" could not be read: the system gives the program no more threads (%s).",
                                       place, wxString::FromUTF8(why));
        else
            message.Replace("%s", wxString::FromUTF8(why), false);
        tell(message);
    };
    // What the reading met that it could not go on with names the place it read.
    job.broke = [tell, place = place.Clone()](const std::string& why) {
        tell(wxString::Format("\"%s\" could not be read: %s.", place, wxString::FromUTF8(why)));
    };
    lanes_.Add(std::move(job));
    return id;
}

bool ReadingsBesideWindow::IsWanted(unsigned id) const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->wanted.count(id) > 0;
}

void ReadingsBesideWindow::Drop(unsigned id)
{
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->wanted.erase(id);
    }
    lanes_.Forget(shared_.get(), id);
}

void ReadingsBesideWindow::DropAll()
{
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->wanted.clear();
    }
    lanes_.Forget(shared_.get());
}

bool ReadingsBesideWindow::AnyWanted() const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return !shared_->wanted.empty();
}

}  // namespace velmora
