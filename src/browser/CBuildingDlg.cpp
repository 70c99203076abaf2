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
    nameLengths_.clear();
    sources_.clear();
    changed_ = false;
    ForgetLastName();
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
    nameLengths_.clear();
    sources_.clear();
    lastNameUnended_ = false;
    namesRead_ = false;
    changed_ = false;
    ForgetLastName();
    if (!file_)
        return true;
    stamp_ = StampNow();
    const long long fileSize = stamp_ ? stamp_->size : -1;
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
        if (!ParseNames(buffer.data(), length, static_cast<std::uint64_t>(position), lastChunk, acceptedExtensions))
            break;
        position += static_cast<std::streamoff>(consumed);
        if (lastChunk)
            break;
        if (progress && !progress(static_cast<std::uint64_t>(position), static_cast<std::uint64_t>(fileSize),
                                  nameOffsets_.size()))
            return false;
    }
    // Written to while it was read: the positions may lie anywhere in the new text.
    if (StampNow() != stamp_)
        changed_ = true;
    namesRead_ = true;
    if (progress)
        progress(static_cast<std::uint64_t>(fileSize), static_cast<std::uint64_t>(fileSize), nameOffsets_.size());
    return true;
}

std::optional<velmora::pdf::FileIdentity> CBuildingDlg::StampNow() const
{
    return file_ ? velmora::pdf::IdentityOf(file_->fd()) : std::nullopt;
}

wxString CBuildingDlg::Fault() const
{
    if (!changed_)
        return {};
    return wxString::Format("The request file\n%s\nchanged while it was built. The build has stopped.", requestPath_);
}

wxString CBuildingDlg::GetDestinationPdf() const
{
    // A destination with folders lies under the request's current folder, as its file
    // names do; where the request file lies plays no part. A request without a current
    // folder leaves both relative to the folder the program was started in.
    if (destinationPdf_.StartsWith("/") || !destinationPdf_.Contains("/"))
        return destinationPdf_;
    return currentFolder_ + destinationPdf_;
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

bool CBuildingDlg::ParseNames(const char* text, size_t length, std::uint64_t at, bool lastChunk,
                              const wxString* acceptedExtensions) const
{
    // The names begin after the marker, which only the header chunk holds; a later chunk
    // is names from its start, even a name that holds the marker's text.
    const char* names = text;
    if (at == 0) {
        if (const char* marker = FindMarker(text, length, kSelectedFilesMarker))
            names = std::min(marker + std::strlen(kSelectedFilesMarker) + 2, text + length);
    }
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
        nameLengths_.push_back(static_cast<std::uint32_t>(end - start));
    };

    // The text holds no zero byte: it ends at the first one.
    size_t p = 0;
    while (p < available) {
        const size_t start = p;
        while (p < available && names[p] != '\r' && names[p] != '\n')
            ++p;
        if (p == available) {
            // The chunk ends inside this line: the next chunk reads it again whole. The
            // file's last name counts without its line end: a chosen file is never left
            // out of the build only because the writer did not end the file with CR LF.
            if (lastChunk && p > start) {
                take(start, p);
                lastNameUnended_ = true;
            }
            return true;
        }
        if (names[p] == '\r' && p + 1 == available)
            return true;  // its LF, if any, opens the next chunk
        if (names[p] != '\r' || names[p + 1] != '\n')
            return false;
        take(start, p);
        p += 2;
    }
    return true;
}

void CBuildingDlg::ForgetLastName() const
{
    std::lock_guard lock(lastNameMutex_);
    lastNameIndex_ = std::numeric_limits<std::size_t>::max();
    lastName_.clear();
}

wxString CBuildingDlg::NameAt(std::size_t i) const
{
    {
        std::lock_guard lock(lastNameMutex_);
        if (lastNameIndex_ == i)
            return lastName_;
    }
    if (changed_ || !file_)
        return {};
    // The name must still be there as the reading saw it: as long, with no line end
    // inside, and ended by CR LF (or by the end of the file); and the file as a whole
    // must be the one that was read.
    const std::uint64_t offset = nameOffsets_.at(i);
    const std::uint32_t lineLength = nameLengths_.at(i);
    const size_t taken = std::min<size_t>(lineLength, kMaxLineBytes);
    const bool unended = lastNameUnended_ && i + 1 == nameOffsets_.size();
    char line[kMaxLineBytes];
    const std::streamsize read = ReadAt(file_->fd(), line, taken, static_cast<std::streamoff>(offset));
    char lineEnd[2] = {};
    const std::streamsize endRead = ReadAt(file_->fd(), lineEnd, 2, static_cast<std::streamoff>(offset + lineLength));
    const bool same = read == static_cast<std::streamsize>(taken) && !memchr(line, '\r', taken) &&
                      !memchr(line, '\n', taken) && !memchr(line, 0, taken) &&
                      (unended ? endRead == 0 : endRead == 2 && lineEnd[0] == '\r' && lineEnd[1] == '\n') &&
                      StampNow() == stamp_;
    if (!same) {
        changed_ = true;
        return {};
    }
    const wxString name = currentFolder_ + velmora::DecodeRequestText(line, taken);
    std::lock_guard lock(lastNameMutex_);
    lastNameIndex_ = i;
    lastName_ = name;
    return name;
}

velmora::FileListItem CBuildingDlg::MakeItem(const wxString& path) const
{
    velmora::FileListItem item;
    item.SetFullPath(path);
    item.name = ItemName(path);
    item.attributes = 32;  // archive
    item.size = 0;
    item.iconIndex = -1;
    item.SetRotation(L"0");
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
    for (std::size_t i = 0; i < nameOffsets_.size(); ++i)
        files.push_back(NameAt(i));
    return files;
}

const velmora::FileListItem* CBuildingDlg::GetItem(int i) const
{
    EnsureNamesRead();
    shownItem_ = MakeItem(NameAt(static_cast<size_t>(i)));
    return &shownItem_;
}

std::size_t CBuildingDlg::ListedCount() const
{
    return nameOffsets_.size();
}

velmora::SourceItem CBuildingDlg::ItemAt(std::size_t i) const
{
    const velmora::FileListItem record = MakeItem(NameAt(sources_.at(i)));
    velmora::SourceItem item;
    item.fullPath = record.FullPath();
    item.fileName = record.name;
    item.size = 0;
    item.rotation = record.Rotation();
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
