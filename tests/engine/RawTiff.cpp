/*
 * Writes little-endian TIFF files byte by byte in memory, then saves them in one write. For each
 * page it appends the three BitsPerSample values, then the strip data (raw RGB or a JPEG taken
 * from the fixtures), then the page's image directory. The Bytes buffer keeps the offset of the
 * last "next directory" pointer, and each new directory's offset is patched into it. This links
 * the header to the first directory and each directory to the next.
 */
#include "RawTiff.h"

#include "fixtures/Fixtures.h"

#include <algorithm>

namespace velmora::test {

namespace {

class Bytes {
public:
    // Low byte first, which matches the "II" byte order the header declares.
    void Put16(unsigned v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); }
    void Put32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out += char((v >> (8 * i)) & 0xFF);
    }
    // Overwrites four bytes already in the buffer, so at + 3 must be below out.size().
    void Patch32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out[at + i] = char((v >> (8 * i)) & 0xFF);
    }
    uint32_t Size() const { return static_cast<uint32_t>(out.size()); }
    std::string out;
};

// One directory entry: tag, TIFF field type (3 is SHORT, 4 is LONG), value count, and the value
// itself or the offset of the values.
struct Entry {
    unsigned tag, type;
    uint32_t count, value;
};

// The JPEG is written to a scratch file next to the target, read back and deleted.
std::string JpegBytes(const std::filesystem::path& scratch, int width, int height)
{
    WriteJpeg(scratch.string(), width, height);
    std::string jpeg = ReadFileBytes(scratch.string());
    std::filesystem::remove(scratch);
    return jpeg;
}

}  // namespace

std::vector<RawTiffPage> PagesOfWidths(std::initializer_list<int> widths, RawTiffKind kind)
{
    std::vector<RawTiffPage> pages;
    for (int width : widths)
        pages.push_back({width, 30, kind});
    return pages;
}

void WriteRawTiff(const std::filesystem::path& path, const std::vector<RawTiffPage>& pages)
{
    Bytes file;
    // "II" and 42 open a little-endian TIFF; the four zero bytes after them are a placeholder for
    // the first directory's offset.
    file.out = std::string("II*\0", 4);
    size_t nextPointer = file.Size();
    file.Put32(0);
    for (const RawTiffPage& page : pages) {
        // Three SHORT values do not fit in an entry's four-byte field, so they are stored here and
        // the entry for tag 258 points at bitsAt.
        const uint32_t bitsAt = file.Size();
        file.Put16(8), file.Put16(8), file.Put16(8);
        std::string data;
        if (page.kind == RawTiffKind::OldJpeg)
            data = JpegBytes(path.string() + ".jpg", page.width, page.height);
        else
            data = std::string(static_cast<size_t>(page.width) * page.height * 3, char(0x80));
        const uint32_t dataAt = file.Size();
        file.out += data;
        // Pads to an even offset because TIFF directories must begin on a word boundary.
        if (file.Size() % 2)
            file.out += '\0';

        // Compression is 6 for old-style JPEG, 34999 for Unreadable and 1 (none) otherwise;
        // photometric is 6 (YCbCr) for old-style JPEG and 2 (RGB) otherwise.
        const unsigned compression = page.kind == RawTiffKind::OldJpeg ? 6 : page.kind == RawTiffKind::Unreadable ? 34999 : 1;
        std::vector<Entry> entries = {
            {256, 4, 1, uint32_t(page.width)}, {257, 4, 1, uint32_t(page.height)}, {258, 3, 3, bitsAt},
            {259, 3, 1, compression},          {262, 3, 1, page.kind == RawTiffKind::OldJpeg ? 6u : 2u},
            {273, 4, 1, dataAt},               {277, 3, 1, 3},                         {278, 4, 1, uint32_t(page.height)},
            {279, 4, 1, uint32_t(data.size())}, {284, 3, 1, 1},
        };
        if (page.kind == RawTiffKind::OldJpeg) {
            // Tags 513 and 514 give the old-style JPEG stream's offset and length, which are the
            // same bytes as the strip.
            entries.push_back({513, 4, 1, dataAt});
            entries.push_back({514, 4, 1, uint32_t(data.size())});
        }
        if (page.orientation)
            entries.push_back({274, 3, 1, uint32_t(page.orientation)});
        // TIFF requires entries in ascending tag order, and an Orientation entry (274) appended
        // last must move between 273 and 277.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
        // Points the previous pointer slot, either the header's or the last directory's, at the
        // directory about to be written.
        file.Patch32(nextPointer, file.Size());
        file.Put16(static_cast<unsigned>(entries.size()));
        for (const Entry& e : entries) {
            file.Put16(e.tag), file.Put16(e.type), file.Put32(e.count);
            // A single SHORT sits at the start of the four-byte value field and is followed by two
            // zero bytes.
            if (e.type == 3 && e.count == 1)
                file.Put16(e.value), file.Put16(0);
            else
                file.Put32(e.value);
        }
        nextPointer = file.Size();
        // A zero next-directory offset ends the chain unless another page patches it.
        file.Put32(0);
    }
    WriteFileBytes(path.string(), file.out);
}

}  // namespace velmora::test
