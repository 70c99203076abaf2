/*
 * Reads the orientation tag from Exif TIFF data. The byte-order mark picks big or little endian,
 * and the header gives the first directory's offset. That directory's 12-byte entries are then
 * scanned for tag 274, each checked to lie inside the buffer first. Any damage yields 1.
 */
#include "pdf/image/ExifOrientation.h"

#include <cstdint>
#include <cstring>

#include "pdf/image/ShownOrientation.h"

namespace velmora::pdf {

namespace {

constexpr uint16_t kOrientationTag = 274;
constexpr uint16_t kShortType = 3;
constexpr unsigned char kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};

class TiffBytes {
public:
    TiffBytes(const unsigned char* data, size_t size, bool bigEndian) : data_(data), size_(size), bigEndian_(bigEndian) {}

    // Written as length <= size - offset so that a huge offset from the file cannot overflow the
    // sum.
    bool has(size_t offset, size_t length) const { return offset <= size_ && length <= size_ - offset; }

    uint16_t u16(size_t offset) const
    {
        const unsigned char* b = data_ + offset;
        return bigEndian_ ? uint16_t(b[0] << 8 | b[1]) : uint16_t(b[1] << 8 | b[0]);
    }

    uint32_t u32(size_t offset) const
    {
        const unsigned char* b = data_ + offset;
        return bigEndian_ ? uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]
                          : uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0];
    }

private:
    const unsigned char* data_;
    size_t size_;
    bool bigEndian_;
};

}  // namespace

int ExifTiffOrientation(const unsigned char* data, size_t size)
{
    if (!data || size < 8) return 1;
    bool bigEndian;
    if (data[0] == 'M' && data[1] == 'M')
        bigEndian = true;
    else if (data[0] == 'I' && data[1] == 'I')
        bigEndian = false;
    else
        return 1;
    TiffBytes bytes(data, size, bigEndian);
    // Bytes 2..3 must hold 42; the first 8 bytes, read here without has(), are ensured by the size
    // check above.
    if (bytes.u16(2) != 42) return 1;
    const size_t directory = bytes.u32(4);
    if (!bytes.has(directory, 2)) return 1;
    const size_t entries = bytes.u16(directory);
    // Each entry: tag, type, count (4 bytes), value or offset (4 bytes); a short value
    // sits in the first two bytes of the value field.
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + i * 12;
        if (!bytes.has(entry, 12)) return 1;
        if (bytes.u16(entry) != kOrientationTag) continue;
        // An orientation tag of another type, or with a count of 0, ends the search with 1 rather
        // than looking for a later duplicate.
        if (bytes.u16(entry + 2) != kShortType || bytes.u32(entry + 4) < 1) return 1;
        return ValidOrientation(bytes.u16(entry + 8));
    }
    return 1;
}

bool IsJpegExifSegment(const unsigned char* payload, size_t size)
{
    return payload && size >= sizeof kExifHeader && std::memcmp(payload, kExifHeader, sizeof kExifHeader) == 0;
}

int JpegExifOrientation(const unsigned char* payload, size_t size)
{
    if (!IsJpegExifSegment(payload, size)) return 1;
    // TIFF offsets count from the byte-order mark, so the data passed on starts right after the
    // six-byte Exif header.
    return ExifTiffOrientation(payload + sizeof kExifHeader, size - sizeof kExifHeader);
}

}  // namespace velmora::pdf
