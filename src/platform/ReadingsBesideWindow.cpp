#include "platform/ReadingsBesideWindow.h"

#include <mutex>
#include <set>
#include <thread>

namespace velmora {

struct ReadingsBesideWindow::Shared {
    mutable std::mutex mutex;
    std::set<unsigned> wanted;
    unsigned lastId = 0;
};

bool ReadingsBesideWindow::Ticket::Wanted() const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->wanted.count(id_) > 0;
}

void ReadingsBesideWindow::Ticket::Finish() const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->wanted.erase(id_);
}

ReadingsBesideWindow::ReadingsBesideWindow() : shared_(std::make_shared<Shared>()) {}

ReadingsBesideWindow::~ReadingsBesideWindow()
{
    DropAll();
}

unsigned ReadingsBesideWindow::Start(std::function<void(const Ticket&)> read)
{
    unsigned id = 0;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        id = ++shared_->lastId;
        shared_->wanted.insert(id);
    }
    // The thread holds its own share of the state: a reading stuck on a folder that
    // does not answer outlives its owner harmlessly.
    std::thread([ticket = Ticket(shared_, id), read = std::move(read)] { read(ticket); }).detach();
    return id;
}

bool ReadingsBesideWindow::IsWanted(unsigned id) const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->wanted.count(id) > 0;
}

void ReadingsBesideWindow::Drop(unsigned id)
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->wanted.erase(id);
}

void ReadingsBesideWindow::DropAll()
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->wanted.clear();
}

bool ReadingsBesideWindow::AnyWanted() const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return !shared_->wanted.empty();
}

}  // namespace velmora
