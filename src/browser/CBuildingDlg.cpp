#include "browser/CBuildingDlg.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include <wx/filename.h>

#include "browser/BrowserPaths.h"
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

}  // namespace

int CBuildingDlg::ReadRequest()
{
    if (!velmora::PathExists(requestPath_))
        return 0;
    selectedFiles_.clear();
    // A folder cannot be opened for reading as a file.
    if (wxFileName::DirExists(requestPath_))
        return 0;
    // A FIFO or device in the request file's place is refused without blocking.
    velmora::pdf::RegularFile file(std::string(requestPath_.fn_str()));
    if (!file.ok())
        return 0;
    auto readAt = [&file](char* out, size_t length, std::streamoff at) -> std::streamsize {
        size_t done = 0;
        while (done < length) {
            const ssize_t n = ::pread(file.fd(), out + done, length - done, at + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        return static_cast<std::streamsize>(done);
    };

    std::vector<char> buffer(kChunkBytes + 1, 0);
    std::streamoff position = 0;
    int chunkNumber = 0;
    for (;;) {
        std::fill(buffer.begin(), buffer.end(), 0);
        const std::streamsize read = readAt(buffer.data(), kChunkBytes, position);
        if (read <= 0)
            break;
        buffer[static_cast<size_t>(read)] = 0;
        ++chunkNumber;
        // The chunk's text ends at its first zero byte.
        const size_t length = std::strlen(buffer.data());
        const bool lastChunk = length == static_cast<size_t>(read) &&
                               (read < static_cast<std::streamsize>(kChunkBytes) ||
                                position + read >= file.size());
        const char* lastLineFeed = static_cast<const char*>(memrchr(buffer.data(), '\n', length));
        if (!lastLineFeed) {
            // After the first chunk, a rest without a line feed is the file's last name.
            if (lastChunk && chunkNumber > 1)
                ParseChunk(buffer.data(), length, chunkNumber, true);
            break;
        }
        const size_t consumed = static_cast<size_t>(lastLineFeed - buffer.data()) + 1;
        position += static_cast<std::streamoff>(consumed);
        ParseChunk(buffer.data(), length, chunkNumber, lastChunk);
        if (lastChunk)
            break;
    }
    BuildItems();
    return 1;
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

void CBuildingDlg::ParseChunk(const char* text, size_t length, int chunkNumber, bool lastChunk)
{
    if (chunkNumber == 1) {
        ReadHeaderValue(text, length, kBuildingModeMarker, &buildingMode_);
        if (ReadHeaderValue(text, length, kCurrentFolderMarker, &currentFolder_))
            velmora::AddTrailingSlash(currentFolder_);
        ReadHeaderValue(text, length, kDestinationMarker, &destinationPdf_);
    }

    const char* names = text;
    if (const char* marker = FindMarker(text, length, kSelectedFilesMarker))
        names = std::min(marker + std::strlen(kSelectedFilesMarker) + 2, text + length);
    const size_t available = static_cast<size_t>(text + length - names);

    size_t p = 0;
    while (p < available) {
        const size_t start = p;
        while (p < available && names[p] != '\r' && names[p] != 0 && !(p + 1 < available && names[p + 1] == '\n'))
            ++p;
        // A name line ends with CR LF; anything else ends this chunk's names, except that
        // the file's last name counts without its line end: a chosen file is never left
        // out of the build only because the writer did not end the file with CR LF.
        if (lastChunk && p == available && p > start) {
            selectedFiles_.push_back(currentFolder_ +
                                     velmora::DecodeRequestText(names + start, std::min(p - start, kMaxLineBytes)));
            break;
        }
        if (!(p + 1 < available && names[p] == '\r' && names[p + 1] == '\n'))
            break;
        const size_t taken = std::min(p - start, kMaxLineBytes);
        selectedFiles_.push_back(currentFolder_ + velmora::DecodeRequestText(names + start, taken));
        p += 2;
    }
}

void CBuildingDlg::BuildItems()
{
    items_.clear();
    order_.clear();
    items_.reserve(selectedFiles_.size());
    for (const wxString& path : selectedFiles_) {
        velmora::FileListItem item;
        item.fullPath = path;
        item.name = path.AfterLast('/').Left(velmora::FileListItem::kNameChars);
        item.attributes = 32;  // archive
        item.size = 0;
        item.iconIndex = -1;
        item.rotation = "0";
        items_.push_back(std::move(item));
    }
    for (const velmora::FileListItem& item : items_)
        order_.push_back(&item);
}

velmora::IndexList CBuildingDlg::GetAllIndexList(int* count) const
{
    velmora::IndexList all(order_.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    if (count)
        *count = static_cast<int>(all.size());
    return all;
}
