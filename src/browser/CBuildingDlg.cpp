#include "browser/CBuildingDlg.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <fstream>
#include <unistd.h>

#include <wx/filename.h>

#include "browser/BrowserPaths.h"
#include "engine/ExtensionKey.h"
#include "engine/SourceTypes.h"
#include "platform/NativePath.h"
#include "pdf/pdf.h"

namespace velmora {

wxString DecodeRequestText(const char* bytes, size_t length)
{
    return FromNativePath(bytes, length);
}

}  // namespace velmora

namespace {

constexpr const char* kBuildingModeMarker = "<Building Mode>";
constexpr const char* kCurrentFolderMarker = "<Current Folder>";
constexpr const char* kDestinationMarker = "<Destination PDF File>";
constexpr const char* kSelectedFilesMarker = "<Current Selected Files>";

// The first occurrence of the marker in the text, or nullptr.
const char* FindMarker(const char* text, size_t length, const char* marker)
{
    const size_t markerLength = std::strlen(marker);
    if (markerLength > length)
        return nullptr;
    for (size_t i = 0; i + markerLength <= length; ++i) {
        if (std::memcmp(text + i, marker, markerLength) == 0)
            return text + i;
    }
    return nullptr;
}

// The value line of a header block: from two bytes past the marker (its CR LF) up to
// the next CR or the end of the text.
bool ReadHeaderValue(const char* text, size_t length, const char* marker, wxString* value)
{
    const char* found = FindMarker(text, length, marker);
    if (!found)
        return false;
    const char* end = text + length;
    const char* start = found + std::strlen(marker) + 2;
    if (start > end)
        start = end;
    const char* stop = start;
    while (stop < end && *stop != '\r')
        ++stop;
    const size_t taken = std::min(static_cast<size_t>(stop - start), CBuildingDlg::kMaxLineBytes);
    *value = velmora::DecodeRequestText(start, taken);
    return true;
}

// Reads up to `length` bytes at `at`; fewer at the end of the file or on an error.
std::streamsize ReadAt(int fd, char* out, size_t length, std::streamoff at)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, out + done, length - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<std::streamsize>(done);
}

wxString ItemName(const wxString& path)
{
    return path.AfterLast('/').Left(velmora::FileListItem::kNameChars);
}

}  // namespace

CBuildingDlg::CBuildingDlg() = default;
CBuildingDlg::~CBuildingDlg() = default;

int CBuildingDlg::ReadRequest()
{
    if (OpenRequest() != 1)
        return 0;
    EnsureNamesRead();
    return 1;
}

int CBuildingDlg::OpenRequest()
{
    if (!velmora::PathExists(requestPath_))
        return 0;
    namesRead_ = false;
    nameOffsets_.clear();
    sources_.clear();
    file_.reset();
    // A folder cannot be opened for reading as a file.
    if (wxFileName::DirExists(requestPath_))
        return 0;
    // A FIFO or device in the request file's place is refused without blocking.
    auto file = std::make_unique<velmora::pdf::RegularFile>(std::string(requestPath_.fn_str()));
    if (!file->ok())
        return 0;
    file_ = std::move(file);
    std::vector<char> buffer(kChunkBytes + 1, 0);
    const std::streamsize read = ReadAt(file_->fd(), buffer.data(), kChunkBytes, 0);
    // The header lies in the first chunk, which counts only up to its first zero byte
    // and only when it holds a line feed.
    const size_t length = std::strlen(buffer.data());
    if (read > 0 && memchr(buffer.data(), '\n', length))
        ParseHeader(buffer.data(), length);
    return 1;
}

void CBuildingDlg::EnsureNamesRead() const
{
    if (!namesRead_)
        ReadNames(nullptr, {});
}

bool CBuildingDlg::Read(const wxString& acceptedExtensions, const Progress& progress)
{
    return ReadNames(&acceptedExtensions, progress);
}

bool CBuildingDlg::ReadNames(const wxString* acceptedExtensions, const Progress& progress) const
{
    nameOffsets_.clear();
    sources_.clear();
    namesRead_ = false;
    if (!file_)
        return true;
    const long long fileSize = file_->size();
    std::vector<char> buffer(kChunkBytes + 1, 0);
    std::streamoff position = 0;
    int chunkNumber = 0;
    for (;;) {
        const std::streamsize read = ReadAt(file_->fd(), buffer.data(), kChunkBytes, position);
        if (read <= 0)
            break;
        buffer[static_cast<size_t>(read)] = 0;
        ++chunkNumber;
        // The chunk's text ends at its first zero byte.
        const size_t length = std::strlen(buffer.data());
        const bool lastChunk = length == static_cast<size_t>(read) &&
                               (read < static_cast<std::streamsize>(kChunkBytes) || position + read >= fileSize);
        const char* lastLineFeed = static_cast<const char*>(memrchr(buffer.data(), '\n', length));
        if (!lastLineFeed) {
            // After the first chunk, a rest without a line feed is the file's last name.
            if (lastChunk && chunkNumber > 1)
                ParseNames(buffer.data(), length, static_cast<std::uint64_t>(position), true, acceptedExtensions);
            break;
        }
        const size_t consumed = static_cast<size_t>(lastLineFeed - buffer.data()) + 1;
        ParseNames(buffer.data(), length, static_cast<std::uint64_t>(position), lastChunk, acceptedExtensions);
        position += static_cast<std::streamoff>(consumed);
        if (lastChunk)
            break;
        if (progress && !progress(static_cast<std::uint64_t>(position), static_cast<std::uint64_t>(fileSize),
                                  nameOffsets_.size()))
            return false;
    }
    namesRead_ = true;
    if (progress)
        progress(static_cast<std::uint64_t>(fileSize), static_cast<std::uint64_t>(fileSize), nameOffsets_.size());
    return true;
}

wxString CBuildingDlg::GetDestinationPdf() const
{
    if (destinationPdf_.empty() || destinationPdf_.StartsWith("/"))
        return destinationPdf_;
    wxFileName request(requestPath_);
    request.MakeAbsolute();
    return request.GetPathWithSep() + destinationPdf_;
}

bool CBuildingDlg::IsDestinationNameEmpty() const
{
    wxString name = destinationPdf_.AfterLast('/');
    if (name.Lower().EndsWith(".pdf"))
        name.RemoveLast(4);
    return name.empty();
}

void CBuildingDlg::ParseHeader(const char* text, size_t length)
{
    ReadHeaderValue(text, length, kBuildingModeMarker, &buildingMode_);
    if (ReadHeaderValue(text, length, kCurrentFolderMarker, &currentFolder_))
        velmora::AddTrailingSlash(currentFolder_);
    ReadHeaderValue(text, length, kDestinationMarker, &destinationPdf_);
}

void CBuildingDlg::ParseNames(const char* text, size_t length, std::uint64_t at, bool lastChunk,
                              const wxString* acceptedExtensions) const
{
    const char* names = text;
    if (const char* marker = FindMarker(text, length, kSelectedFilesMarker))
        names = std::min(marker + std::strlen(kSelectedFilesMarker) + 2, text + length);
    const size_t available = static_cast<size_t>(text + length - names);
    auto take = [&](size_t start, size_t end) {
        // Lists and builds count their items with an int.
        if (nameOffsets_.size() >= static_cast<size_t>(std::numeric_limits<int>::max()))
            return;
        const std::uint64_t offset = at + static_cast<std::uint64_t>(names + start - text);
        if (acceptedExtensions) {
            // The item's name is what follows the last "/" (the folder ends with one); a
            // "/" byte is never part of a longer character, so only those bytes are
            // decoded, which is what a list of millions of long paths costs most.
            const char* name = names + start;
            const size_t taken = std::min(end - start, kMaxLineBytes);
            const char* slash = static_cast<const char*>(memrchr(name, '/', taken));
            const char* last = slash ? slash + 1 : name;
            const wxString itemName = velmora::DecodeRequestText(last, static_cast<size_t>(name + taken - last));
            if (velmora::ExtensionListHas(*acceptedExtensions, velmora::GetExtensionKey(itemName)))
                sources_.push_back(static_cast<std::uint32_t>(nameOffsets_.size()));
        }
        nameOffsets_.push_back(offset);
    };

    size_t p = 0;
    while (p < available) {
        const size_t start = p;
        while (p < available && names[p] != '\r' && names[p] != 0 && !(p + 1 < available && names[p + 1] == '\n'))
            ++p;
        // A name line ends with CR LF; anything else ends this chunk's names, except that
        // the file's last name counts without its line end: a chosen file is never left
        // out of the build only because the writer did not end the file with CR LF.
        if (lastChunk && p == available && p > start) {
            take(start, p);
            break;
        }
        if (!(p + 1 < available && names[p] == '\r' && names[p + 1] == '\n'))
            break;
        take(start, p);
        p += 2;
    }
}

wxString CBuildingDlg::NameAt(std::uint64_t offset) const
{
    // A name runs to its CR (a taken name holds no CR and no zero byte) or to the end
    // of the file, and is cut as when it was read.
    char line[kMaxLineBytes];
    const std::streamsize read =
        file_ ? ReadAt(file_->fd(), line, kMaxLineBytes, static_cast<std::streamoff>(offset)) : 0;
    size_t length = read > 0 ? static_cast<size_t>(read) : 0;
    if (const void* cr = memchr(line, '\r', length))
        length = static_cast<size_t>(static_cast<const char*>(cr) - line);
    return currentFolder_ + velmora::DecodeRequestText(line, length);
}

velmora::FileListItem CBuildingDlg::MakeItem(const wxString& path) const
{
    velmora::FileListItem item;
    item.fullPath = path;
    item.name = ItemName(path);
    item.attributes = 32;  // archive
    item.size = 0;
    item.iconIndex = -1;
    item.rotation = "0";
    return item;
}

int CBuildingDlg::GetSelectedFileCount() const
{
    EnsureNamesRead();
    return static_cast<int>(nameOffsets_.size());
}

std::vector<wxString> CBuildingDlg::GetSelectedFiles() const
{
    EnsureNamesRead();
    std::vector<wxString> files;
    files.reserve(nameOffsets_.size());
    for (std::uint64_t offset : nameOffsets_)
        files.push_back(NameAt(offset));
    return files;
}

const velmora::FileListItem* CBuildingDlg::GetItem(int i) const
{
    EnsureNamesRead();
    shownItem_ = MakeItem(NameAt(nameOffsets_.at(static_cast<size_t>(i))));
    return &shownItem_;
}

std::size_t CBuildingDlg::ListedCount() const
{
    return nameOffsets_.size();
}

velmora::SourceItem CBuildingDlg::ItemAt(std::size_t i) const
{
    const velmora::FileListItem record = MakeItem(NameAt(nameOffsets_[sources_.at(i)]));
    velmora::SourceItem item;
    item.fullPath = record.fullPath;
    item.fileName = record.name;
    item.size = 0;
    item.rotation = record.rotation;
    return item;
}

velmora::IndexList CBuildingDlg::GetAllIndexList(int* count) const
{
    EnsureNamesRead();
    velmora::IndexList all(nameOffsets_.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    if (count)
        *count = static_cast<int>(all.size());
    return all;
}
