#include "browser/FolderReader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <wx/strconv.h>

#include "browser/BrowserPaths.h"
#include "engine/ExtensionKey.h"
#include "filelists/NameOrder.h"

namespace velmora {

namespace {

// A batch waits at most this long for more entries: a slow folder still shows rows.
constexpr std::chrono::milliseconds kBatchDelay{50};
// How long the reader's owner waits for a stopped reading to end when it goes.
constexpr std::chrono::milliseconds kStopWait{500};

}  // namespace

struct FolderReader::Shared {
    Deliver deliver;
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    // The generation whose batches may still be delivered; every other reading stops.
    std::atomic<unsigned> wanted{0};
    std::atomic<bool> stopped{true};

    bool Wanted(unsigned generation) const { return !stopped && wanted == generation; }
};

namespace {

// Whether the name ends as every PDF file's name does (IsPdfName decides): a look at
// four characters, where IsPdfName makes texts of its own for every name.
bool MayNamePdf(const wxString& name)
{
    const size_t length = name.length();
    if (length < 4)
        return false;
    const auto is = [&](size_t from_end, wchar_t lower) {
        const wchar_t c = name[length - from_end];
        return c == lower || c == lower - (L'a' - L'A');
    };
    return name[length - 4] == L'.' && is(3, L'p') && is(2, L'd') && is(1, L'f');
}

std::wstring_view LoweredName(const FolderBatch& batch, const FolderEntry& entry)
{
    if (entry.loweredAt < 0)
        return {entry.name.wc_str(), entry.name.length()};
    return {batch.lowered.data() + entry.loweredAt, entry.name.length()};
}

// The entry's lowered name goes in the batch when it differs from the name.
void Lower(const NameLowering& lowering, FolderBatch& batch, FolderEntry& entry)
{
    const size_t at = batch.lowered.size();
    const std::wstring_view name(entry.name.wc_str(), entry.name.length());
    batch.lowered.resize(at + name.size());
    lowering.Into(name, batch.lowered.data() + at);
    if (std::wstring_view(batch.lowered.data() + at, name.size()) == name)
        batch.lowered.resize(at);
    else
        entry.loweredAt = static_cast<std::int32_t>(at);
}

}  // namespace

void PrepareBatch(FolderBatch& batch)
{
    const NameLowering lowering;
    batch.lowered.clear();
    for (FolderEntry& entry : batch.entries) {
        entry.pdf = !entry.folder && MayNamePdf(entry.name) && IsPdfName(entry.name);
        Lower(lowering, batch, entry);
    }
    std::vector<FolderEntry>& entries = batch.entries;
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const FolderEntry& x = entries[a];
        const FolderEntry& y = entries[b];
        if (x.folder != y.folder)
            return x.folder;
        return CompareLowered(LoweredName(batch, x), {x.name.wc_str(), x.name.length()}, LoweredName(batch, y),
                              {y.name.wc_str(), y.name.length()}) < 0;
    });
    // wxString has no move: the names are swapped into place.
    std::vector<FolderEntry> sorted(entries.size());
    for (size_t i = 0; i < order.size(); ++i) {
        FolderEntry& from = entries[order[i]];
        FolderEntry& to = sorted[i];
        to.name.swap(from.name);
        to.size = from.size;
        to.lastWriteTime = from.lastWriteTime;
        to.loweredAt = from.loweredAt;
        to.folder = from.folder;
        to.pdf = from.pdf;
    }
    entries.swap(sorted);
}

namespace {

void ReadFolder(const std::shared_ptr<FolderReader::Shared>& shared, unsigned generation, const wxString& folder)
{
    FolderBatch batch;
    batch.generation = generation;
    wxString prefix = folder;
    AddTrailingSlash(prefix);
    const wxCharBuffer native = prefix.mb_str(*wxConvFileName);
    DIR* dir = native.data() && !prefix.empty() ? ::opendir(native.data()) : nullptr;
    if (!dir) {
        batch.last = true;
        batch.readable = false;
        if (shared->Wanted(generation))
            shared->deliver(std::move(batch));
        return;
    }
    const int dirFd = ::dirfd(dir);
    size_t batchSize = FolderReader::kFirstBatchEntries;
    auto batchStart = std::chrono::steady_clock::now();
    while (shared->Wanted(generation)) {
        errno = 0;
        const dirent* found = ::readdir(dir);
        if (!found)
            break;
        const char* name = found->d_name;
        if (name[0] == '.' || name[0] == '\0')
            continue;  // ".", ".." and hidden names
        struct stat info {};
        if (::fstatat(dirFd, name, &info, 0) != 0)
            continue;  // vanished, or a link to nothing
        wxString wideName(name, *wxConvFileName);
        if (wideName.empty())
            continue;  // not representable in the file-name encoding
        FolderEntry& entry = batch.entries.emplace_back();
        entry.name.swap(wideName);
        entry.folder = S_ISDIR(info.st_mode);
        entry.size = entry.folder ? 0 : static_cast<std::int64_t>(info.st_size);
        entry.lastWriteTime = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
        const auto now = std::chrono::steady_clock::now();
        if (batch.entries.size() >= batchSize || now - batchStart >= kBatchDelay) {
            if (!shared->Wanted(generation))
                break;
            FolderBatch next;
            next.generation = generation;
            PrepareBatch(batch);
            shared->deliver(std::exchange(batch, std::move(next)));
            batch.entries.reserve(std::min(batchSize * 2, FolderReader::kLargestBatchEntries));
            batchSize = std::min(batchSize * 2, FolderReader::kLargestBatchEntries);
            batchStart = now;
        }
    }
    struct stat read {}, named {};
    batch.gone = ::fstat(dirFd, &read) != 0 || ::stat(native.data(), &named) != 0 || read.st_dev != named.st_dev ||
                 read.st_ino != named.st_ino;
    ::closedir(dir);
    batch.last = true;
    PrepareBatch(batch);
    if (shared->Wanted(generation))
        shared->deliver(std::move(batch));
}

}  // namespace

FolderReader::FolderReader(Deliver deliver) : shared_(std::make_shared<Shared>())
{
    shared_->deliver = std::move(deliver);
}

FolderReader::~FolderReader()
{
    Stop();
    // A reading stuck in a folder that does not answer is left to end by itself: it
    // holds its own share of the state and delivers nothing once stopped.
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->ended.wait_for(lock, kStopWait, [this] { return shared_->running == 0; });
}

void FolderReader::Start(unsigned generation, const wxString& folder)
{
    shared_->wanted = generation;
    shared_->stopped = false;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        ++shared_->running;
    }
    // Each reading has a thread of its own, so that one stuck in a folder that does not
    // answer never holds up the next.
    std::thread([shared = shared_, generation, folder = folder.Clone()] {
        ReadFolder(shared, generation, folder);
        std::lock_guard<std::mutex> lock(shared->mutex);
        --shared->running;
        shared->ended.notify_all();
    }).detach();
}

void FolderReader::Stop()
{
    shared_->stopped = true;
}

}  // namespace velmora
