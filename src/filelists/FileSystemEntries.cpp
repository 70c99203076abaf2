#include "filelists/FileSystemEntries.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include <wx/strconv.h>

#include "filelists/NameOrder.h"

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

std::optional<FileListItem> EntryFromStat(const std::string& native, wxString fullPath, wxString name)
{
    struct stat info;
    if (::stat(native.c_str(), &info) != 0)
        return std::nullopt;
    FileListItem item;
    item.fullPath = std::move(fullPath);
    item.name = name.Left(FileListItem::kNameChars);
    item.size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::int64_t>(info.st_size);
    item.attributes = S_ISDIR(info.st_mode) ? FileListItem::kFolderAttribute : 0;
    item.lastWriteTime = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return item;
}

}  // namespace

std::optional<FileListItem> ReadFileEntry(const wxString& path)
{
    const std::string native = NativePath(path);
    if (native.empty())
        return std::nullopt;
    return EntryFromStat(native, path, NameOfPath(path));
}

std::vector<FileListItem> ReadFolderFiles(const wxString& folder)
{
    std::string base = NativePath(folder);
    if (base.empty())
        return {};
    if (base.back() != '/')
        base += '/';

    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (!name.empty() && name[0] != '.')
            names.push_back(std::move(name));
    }

    const wxString prefix = FromNative(base);
    if (prefix.empty())
        return {};
    // The names are sorted before the records are made: a sort of the records would
    // move each of them, every text of it, many times over.
    std::vector<wxString> wideNames(names.size());
    std::vector<size_t> order;
    order.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        wideNames[i] = FromNative(names[i]);
        if (!wideNames[i].empty())  // else not representable in the file-name encoding
            order.push_back(i);
    }
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return CompareNames(wideNames[a], wideNames[b]) < 0; });
    std::vector<FileListItem> files;
    files.reserve(order.size());
    for (size_t i : order) {
        std::optional<FileListItem> entry = EntryFromStat(base + names[i], prefix + wideNames[i], wideNames[i]);
        if (entry && !entry->IsFolder())
            files.push_back(std::move(*entry));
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
