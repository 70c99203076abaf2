#include "filelists/FileSystemEntries.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <thread>

#include <wx/strconv.h>

#include "filelists/NameOrder.h"
#include "platform/ReadingsBesideWindow.h"

namespace velmora {

namespace {

std::string NativePath(const wxString& path)
{
    const wxCharBuffer bytes = path.mb_str(*wxConvFileName);
    return bytes.data() ? std::string(bytes.data()) : std::string();
}

wxString FromNative(const std::string& bytes)
{
    return wxString(bytes.c_str(), *wxConvFileName);
}

// The last component of a path, trailing slashes ignored.
wxString NameOfPath(const wxString& path)
{
    wxString trimmed = path;
    while (trimmed.length() > 1 && trimmed.EndsWith("/"))
        trimmed.RemoveLast();
    const size_t slash = trimmed.rfind('/');
    if (slash == wxString::npos || trimmed.length() == 1)
        return trimmed;
    return trimmed.substr(slash + 1);
}

// A folder of at least this many files is asked for its files' facts by kStatThreads
// threads.
constexpr size_t kFilesPerStatThread = 2048;
constexpr size_t kStatThreads = 4;

// What a record takes of a file's stat: a few bytes, where a folder of many files would
// otherwise fill and touch a whole stat for each.
struct FileFacts {
    std::int64_t size = 0;
    std::int64_t lastWriteTime = 0;
    bool found = false;
    bool folder = false;
};

FileFacts FactsOf(const struct stat& info)
{
    const bool folder = S_ISDIR(info.st_mode);
    return {folder ? 0 : static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec, true, folder};
}

// The size, kind and modification time of a stat.
void FillFromStat(const struct stat& info, FileListItem& item)
{
    const FileFacts facts = FactsOf(info);
    item.size = facts.size;
    item.attributes = facts.folder ? FileListItem::kFolderAttribute : 0;
    item.lastWriteTime = facts.lastWriteTime;
}

}  // namespace

std::optional<FileListItem> ReadFileEntry(const wxString& path)
{
    const std::string native = NativePath(path);
    struct stat info;
    if (native.empty() || ::stat(native.c_str(), &info) != 0)
        return std::nullopt;
    FileListItem item;
    item.SetFullPath(path);
    item.name = NameOfPath(path).Left(FileListItem::kNameChars);
    FillFromStat(info, item);
    return item;
}

std::vector<FileListItem> ReadFolderFiles(const wxString& folder, const std::function<bool()>& wanted)
{
    std::string base = NativePath(folder);
    if (base.empty())
        return {};
    if (base.back() != '/')
        base += '/';
    const wxString prefix = FromNative(base);
    if (prefix.empty())
        return {};
    DIR* dir = ::opendir(base.c_str());
    if (!dir)
        return {};

    std::vector<std::string> names;
    bool stopped = false;
    for (size_t looked = 0;; ++looked) {
        if (looked % ReadingsBesideWindow::kEntriesBetweenLooks == 0 && !wanted()) {
            stopped = true;
            break;
        }
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
    }
    if (stopped) {
        ::closedir(dir);
        return {};
    }
    // Each file is asked for by its name within the folder (the system need not look
    // the folder up again for every file), by a few threads at once: a large folder's
    // files cost a system call each, the most of its reading. Meanwhile this thread
    // sorts the names, before any record is made: a sort of the records would move each
    // of them many times over.
    std::vector<FileFacts> facts(names.size());
    std::atomic<bool> dropped{false};
    const auto statRange = [&](size_t first, size_t step) {
        struct stat info;
        for (size_t i = first, looked = 0; i < names.size(); i += step, ++looked) {
            if (looked % ReadingsBesideWindow::kEntriesBetweenLooks == 0 && (dropped || !wanted())) {
                dropped = true;
                return;
            }
            if (::fstatat(::dirfd(dir), names[i].c_str(), &info, 0) == 0)
                facts[i] = FactsOf(info);
        }
    };
    const size_t helpers = names.size() < kFilesPerStatThread ? 0 : kStatThreads;
    std::vector<std::thread> threads;
    // Helpers the system refuses (the session's task limit) leave their share to this
    // thread: the folder is read all the same, only more slowly.
    try {
        while (threads.size() < helpers)
            threads.emplace_back(statRange, threads.size(), helpers);
    } catch (const std::system_error&) {
    }
    std::vector<wxString> wideNames(names.size());
    for (size_t i = 0; i < names.size() && !dropped; ++i) {
        if (i % ReadingsBesideWindow::kEntriesBetweenLooks == 0 && !wanted())
            dropped = true;
        wideNames[i] = FromNative(names[i]);  // empty when not representable in the file-name encoding
    }
    std::vector<size_t> order = NameOrderOf(wideNames, [&] { return !dropped && wanted(); });
    if (order.size() < names.size())
        dropped = true;
    if (helpers == 0)
        statRange(0, 1);
    for (size_t k = threads.size(); k < helpers; ++k)
        statRange(k, helpers);
    for (std::thread& thread : threads)
        thread.join();
    ::closedir(dir);
    if (dropped)
        return {};

    // The folder's records share its path.
    const std::shared_ptr<const wxString> sharedPrefix = FileListItem::SharedFolderPrefix(prefix);
    std::vector<FileListItem> files;
    files.reserve(order.size());
    for (size_t at = 0; at < order.size(); ++at) {
        if (at % ReadingsBesideWindow::kEntriesBetweenLooks == 0 && !wanted())
            return {};
        const size_t i = order[at];
        // Left out: names the encoding cannot show, files that vanished, links to nothing, folders.
        if (wideNames[i].empty() || !facts[i].found || facts[i].folder)
            continue;
        files.emplace_back();
        FileListItem& file = files.back();
        file.SetPathInFolder(sharedPrefix, std::move(wideNames[i]));
        file.size = facts[i].size;
        file.lastWriteTime = facts[i].lastWriteTime;
    }
    return files;
}

std::vector<wxString> ReadSubfolderNames(const wxString& folder)
{
    const std::string base = NativePath(folder);
    if (base.empty())
        return {};
    std::vector<wxString> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        if (it->is_symlink(statusError) || !it->is_directory(statusError))
            continue;
        const std::string name = it->path().filename().string();
        const wxString wideName = FromNative(name);
        if (!name.empty() && name[0] != '.' && !wideName.empty())
            names.push_back(wideName);
    }
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return CompareNames(a, b) < 0; });
    return names;
}

wxString FolderOfPath(const wxString& path)
{
    const size_t slash = path.rfind('/');
    if (slash == wxString::npos)
        return wxString();
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

}  // namespace velmora
