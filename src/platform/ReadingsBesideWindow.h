// Runs readings of the file system beside the window's thread, each on a thread of its
// own, so that a folder or mount that does not answer holds up only its own reading,
// never the window nor the next reading. A reading that is dropped (or whose owner
// goes) delivers nothing; it is never waited for and ends by itself.
//
// A reading asks its ticket whether it is still wanted between steps. The answer given
// to the window is checked again there (Post), so an answer on its way when the window
// dropped the reading is dropped too.
#pragma once
#include <functional>
#include <memory>

namespace velmora {

class ReadingsBesideWindow {
public:
    struct Shared;

    class Ticket {
    public:
        Ticket(std::shared_ptr<Shared> shared, unsigned id) : shared_(std::move(shared)), id_(id) {}
        unsigned Id() const { return id_; }
        // False once the reading was dropped: its answer is no longer wanted.
        bool Wanted() const;
        // The answer was taken: the reading is no longer under way.
        void Finish() const;

    private:
        std::shared_ptr<Shared> shared_;
        unsigned id_;
    };

    ReadingsBesideWindow();
    // Drops every reading; never waits for one.
    ~ReadingsBesideWindow();
    ReadingsBesideWindow(const ReadingsBesideWindow&) = delete;
    ReadingsBesideWindow& operator=(const ReadingsBesideWindow&) = delete;

    // Starts `read` on a thread of its own; the id its ticket carries.
    unsigned Start(std::function<void(const Ticket&)> read);
    // Starts `read` on a thread of its own and gives its answer to `use` on the window's
    // thread, unless the reading was dropped by then. `post` hands work to the window's
    // thread (a UiCaller's Post).
    template <typename Answer, typename Post>
    unsigned Start(Post post, std::function<Answer()> read, std::function<void(Answer)> use);

    bool IsWanted(unsigned id) const;
    // That reading's answer is not delivered.
    void Drop(unsigned id);
    void DropAll();
    // Whether any reading is still wanted (started and neither answered nor dropped).
    bool AnyWanted() const;

private:
    std::shared_ptr<Shared> shared_;
};

template <typename Answer, typename Post>
unsigned ReadingsBesideWindow::Start(Post post, std::function<Answer()> read, std::function<void(Answer)> use)
{
    return Start([post = std::move(post), read = std::move(read), use = std::move(use)](const Ticket& ticket) mutable {
        Answer answer = read();
        if (!ticket.Wanted())
            return;
        post([ticket, answer = std::move(answer), use = std::move(use)]() mutable {
            // Dropped while the answer was on its way: the window moved on.
            if (!ticket.Wanted())
                return;
            ticket.Finish();
            use(std::move(answer));
        });
    });
}

}  // namespace velmora
