#include "browser/FolderReader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include <wx/strconv.h>

#include "browser/BrowserPaths.h"
#include "engine/ExtensionKey.h"
#include "filelists/NameOrder.h"

namespace velmora {

namespace {

// A batch waits at most this long for more entries: a slow folder still shows rows.
constexpr std::chrono::milliseconds kBatchDelay{50};
// The reading looks at its stop flag after this many entries (and before each batch).
constexpr size_t kEntriesBetweenLooks = ReadingsBesideWindow::kEntriesBetweenLooks;

}  // namespace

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

using Ticket = ReadingsBesideWindow::Ticket;

// Hands the batch to `use` on the window's thread; the last batch ends the reading.
void Send(const Ticket& ticket, const std::shared_ptr<const FolderReader::Use>& use, FolderBatch batch)
{
    const bool last = batch.last;
    auto send = [use, batch = std::move(batch)]() mutable { (*use)(std::move(batch)); };
    if (last)
        ticket.Answer(std::move(send));
    else
        ticket.Deliver(std::move(send));
}

void ReadFolder(const Ticket& ticket, const std::shared_ptr<const FolderReader::Use>& use, const wxString& folder)
{
    FolderBatch batch;
    wxString prefix = folder;
    AddTrailingSlash(prefix);
    const wxCharBuffer native = prefix.mb_str(*wxConvFileName);
    DIR* dir = native.data() && !prefix.empty() ? ::opendir(native.data()) : nullptr;
    if (!dir) {
        batch.last = true;
        batch.readable = false;
        Send(ticket, use, std::move(batch));
        return;
    }
    const int dirFd = ::dirfd(dir);
    size_t batchSize = FolderReader::kFirstBatchEntries;
    auto batchStart = std::chrono::steady_clock::now();
    size_t sinceLook = 0;
    bool wanted = true;
    for (;;) {
        // A reading no longer wanted stops reading, not only delivering.
        if (++sinceLook == kEntriesBetweenLooks) {
            sinceLook = 0;
            if (!(wanted = ticket.Wanted()))
                break;
        }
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
            if (!(wanted = ticket.Wanted()))
                break;
            PrepareBatch(batch);
            Send(ticket, use, std::exchange(batch, FolderBatch()));
            batch.entries.reserve(std::min(batchSize * 2, FolderReader::kLargestBatchEntries));
            batchSize = std::min(batchSize * 2, FolderReader::kLargestBatchEntries);
            batchStart = now;
        }
    }
    if (!wanted) {
        ::closedir(dir);
        return;
    }
    struct stat read {}, named {};
    batch.gone = ::fstat(dirFd, &read) != 0 || ::stat(native.data(), &named) != 0 || read.st_dev != named.st_dev ||
                 read.st_ino != named.st_ino;
    ::closedir(dir);
    batch.last = true;
    PrepareBatch(batch);
    Send(ticket, use, std::move(batch));
}

}  // namespace

FolderReader::FolderReader(ReadingsBesideWindow::Post post, Use use, ReadingsBesideWindow::Failed failed,
                           ReadingLanes& lanes)
    : use_(std::make_shared<const Use>(std::move(use))), failed_(std::move(failed)), readings_(std::move(post), lanes)
{
}

void FolderReader::Start(const wxString& folder)
{
    readings_.DropAll();
    // The reading holds its own share of `use`: it may outlive the reader.
    readings_.Start(
        folder, [use = use_, folder = folder.Clone()](const Ticket& ticket) { ReadFolder(ticket, use, folder); },
        failed_);
}

}  // namespace velmora
