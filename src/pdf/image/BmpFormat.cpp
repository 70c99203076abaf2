// BMP: 1, 4 and 8 bits (palette, also RLE4 and RLE8), 16, 24 and 32 bits (with or
// without bit fields), bottom-up and top-down. Palette images become 8-bit indices,
// the others 8-bit RGB, Flate-compressed.
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "pdf/image/ImageFile.h"
#include "pdf/ErrorNumbers.h"
#include "pdf/image/Formats.h"
#include "pdf/image/RowSource.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

// These are the info header's compression values: RLE8 and RLE4 need 8 and 4 bits, and the
// bit-field kinds 16 or 32.
enum BmpCompression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

uint32_t Le32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

// Holds everything from the headers that a row source needs; it is copied into the factory so each
// row source has its own.
struct BmpLayout {
    uint32_t dataOffset = 0;
    int width = 0, height = 0;
    bool topDown = false;
    int bits = 0;
    uint32_t compression = kRgb;
    uint32_t masks[3] = {0, 0, 0};
    std::string palette;  // RGB triples
    // Bytes per stored row, padded to a multiple of four.
    size_t stride = 0;
    uint32_t dataSize = 0;  // bytes of compressed data (RLE)
    double dpiX = 0, dpiY = 0;

    bool indexed() const { return bits <= 8; }
    size_t outRowBytes() const { return size_t(width) * (indexed() ? 1 : 3); }
};

[[noreturn]] void Damaged(const std::string& path, const std::string& what)
{
    throw PdfLibError(kImageCannotLoad, "BMP image '" + path + "' " + what);
}

File Open(const std::string& path)
{
    File file(OpenImageStream(path), &std::fclose);
    if (!file) Damaged(path, "cannot be opened");
    return file;
}

void ReadAt(FILE* file, long offset, unsigned char* out, size_t size, const std::string& path)
{
    if (std::fseek(file, offset, SEEK_SET) != 0 || std::fread(out, 1, size, file) != size)
        Damaged(path, "ends too early");
}

BmpLayout ReadLayout(const std::string& path)
{
    unsigned long long fileSize = FileSize(path);
    File file = Open(path);
    // Room for the 14-byte file header plus the longest, 124-byte, info header; the first read
    // takes only 18 bytes, enough to reach the info header's size.
    unsigned char header[14 + 124] = {};
    ReadAt(file.get(), 0, header, 18, path);
    BmpLayout l;
    l.dataOffset = Le32(header + 10);
    uint32_t dibSize = Le32(header + 14);
    if (dibSize != 12 && (dibSize < 40 || dibSize > 124)) Damaged(path, "has an unknown header");
    ReadAt(file.get(), 14, header + 14, dibSize, path);
    const unsigned char* dib = header + 14;
    int paletteEntryBytes = 4;
    // A 12-byte core header holds unsigned 16-bit width and height and 3-byte palette entries, and
    // its compression stays kRgb.
    if (dibSize == 12) {
        l.width = Le16(dib + 4);
        l.height = Le16(dib + 6);
        l.bits = Le16(dib + 10);
        paletteEntryBytes = 3;
    } else {
        l.width = static_cast<int32_t>(Le32(dib + 4));
        int32_t height = static_cast<int32_t>(Le32(dib + 8));
        l.topDown = height < 0;
        // A negative height marks a top-down image. INT32_MIN cannot be negated, so it becomes 0
        // and is refused as having no pixels.
        l.height = height == INT32_MIN ? 0 : (height < 0 ? -height : height);
        l.bits = Le16(dib + 14);
        l.compression = Le32(dib + 16);
        l.dataSize = Le32(dib + 20);
        // Pixels per metre times 0.0254: 2835 gives about 72 dpi.
        l.dpiX = Le32(dib + 24) * 0.0254;
        l.dpiY = Le32(dib + 28) * 0.0254;
    }
    if (l.width <= 0 || l.height <= 0) Damaged(path, "has no pixels");
    // Offset 54 is right after a 40-byte header, where bit-field masks follow it, and is also
    // where the mask fields sit inside a 108- or 124-byte header.
    uint32_t masksAt = 14 + 40;  // masks follow a 40-byte header, or sit inside a longer one
    if (l.compression == kBitFields || l.compression == kAlphaBitFields) {
        unsigned char masks[12];
        ReadAt(file.get(), masksAt, masks, 12, path);
        for (int i = 0; i < 3; ++i) l.masks[i] = Le32(masks + 4 * i);
    } else if (l.bits == 16) {
        l.masks[0] = 0x7C00, l.masks[1] = 0x03E0, l.masks[2] = 0x001F;
    } else if (l.bits == 32) {
        l.masks[0] = 0xFF0000, l.masks[1] = 0xFF00, l.masks[2] = 0xFF;
    }

    bool supported = false;
    switch (l.compression) {
    case kRgb:
        supported = l.bits == 1 || l.bits == 4 || l.bits == 8 || l.bits == 16 || l.bits == 24 || l.bits == 32;
        break;
    case kRle8:
        supported = l.bits == 8 && !l.topDown;
        break;
    case kRle4:
        supported = l.bits == 4 && !l.topDown;
        break;
    case kBitFields:
    case kAlphaBitFields:
        // All three masks must be nonzero, since Channel finds a shift and a maximum from each.
        supported = (l.bits == 16 || l.bits == 32) && l.masks[0] && l.masks[1] && l.masks[2];
        break;
    }
    if (!supported)
        throw PdfLibError(kImageUnsupported, "BMP image '" + path + "' uses an unsupported encoding (" +
                                                 std::to_string(l.bits) + " bits, compression " +
                                                 std::to_string(l.compression) + ")");
    if (l.indexed()) {
        uint32_t colours = dibSize >= 40 ? Le32(dib + 32) : 0;
        // A count of 0 means the full 2^bits, and a count beyond what the depth allows is cut to
        // it, so 8 bits keeps at most 256 entries.
        if (colours == 0 || colours > (1u << l.bits)) colours = 1u << l.bits;
        uint32_t paletteAt = 14 + dibSize + ((dibSize == 40 && l.compression == kBitFields) ? 12 : 0);
        std::vector<unsigned char> entries(colours * paletteEntryBytes);
        ReadAt(file.get(), paletteAt, entries.data(), entries.size(), path);
        for (uint32_t i = 0; i < colours; ++i) {
            const unsigned char* e = entries.data() + i * paletteEntryBytes;
            // Entries are stored blue, green, red (plus a spare byte in 4-byte entries) and are
            // turned into RGB triples here.
            l.palette += {char(e[2]), char(e[1]), char(e[0])};
        }
    }
    // Example: 3 pixels at 24 bits is 72 bits, (72 + 31) / 32 = 3 words, so a row is 12 bytes, of
    // which 9 hold pixels.
    l.stride = ((size_t(l.width) * l.bits + 31) / 32) * 4;
    if (l.dataOffset >= fileSize) Damaged(path, "has no pixel data");
    bool rle = l.compression == kRle8 || l.compression == kRle4;
    // Uncompressed data must hold every padded row. RLE length cannot be told from the size, so
    // RLE data is checked while decoding instead.
    if (!rle && l.dataOffset + l.stride * l.height > fileSize) Damaged(path, "holds fewer pixels than it claims");
    if (rle) {
        // The decoded RLE image is held whole at one byte per pixel; dividing instead of
        // multiplying keeps width times height from overflowing.
        if (size_t(l.height) > kMaxBufferedImageBytes / size_t(l.width))
            throw PdfLibError(kImageUnsupported, "Compressed BMP image '" + path + "' is too large");
        // A missing or too large data size is replaced by the rest of the file from the data
        // offset.
        if (l.dataSize == 0 || uint64_t(l.dataOffset) + l.dataSize > fileSize) l.dataSize = uint32_t(fileSize - l.dataOffset);
    }
    return l;
}

uint8_t Channel(uint32_t pixel, uint32_t mask)
{
    // Example: mask 0x7C00 gives shift 10 and max 31, so a field of 16 scales to 16 * 255 / 31 =
    // 131.
    int shift = std::countr_zero(mask);
    uint32_t max = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

// Decodes RLE4 or RLE8 into rows of indices, bottom row first as stored.
std::vector<unsigned char> DecodeRle(const BmpLayout& l, const std::vector<unsigned char>& data)
{
    // Pixels skipped by end-of-line, delta or an early end stay index 0.
    std::vector<unsigned char> pixels(size_t(l.width) * l.height, 0);
    bool four = l.compression == kRle4;
    int x = 0, y = 0;
    size_t i = 0;
    bool ended = false;
    // Writes outside the image are dropped but still advance x, so an overlong run stays inside
    // the buffer.
    auto put = [&](int value) {
        if (x < l.width && y < l.height) pixels[size_t(y) * l.width + x] = static_cast<unsigned char>(value);
        ++x;
    };
    while (i + 1 < data.size() && y < l.height) {
        int count = data[i], value = data[i + 1];
        i += 2;
        if (count > 0) {
            // A count above 0 repeats the next byte; in RLE4, that byte's two nibbles alternate,
            // high first.
            for (int k = 0; k < count; ++k) put(four ? (k % 2 == 0 ? value >> 4 : value & 15) : value);
        } else if (value == 0) {
            x = 0, ++y;
        } else if (value == 1) {
            ended = true;
            break;
        } else if (value == 2) {
            if (i + 1 >= data.size()) break;
            x += data[i], y += data[i + 1];
            i += 2;
        } else {
            // In absolute mode, value pixels follow literally (two per byte in RLE4), padded to an
            // even byte count: 5 RLE4 pixels read 3 bytes and skip 4.
            size_t bytes = four ? (size_t(value) + 1) / 2 : size_t(value);
            if (i + bytes > data.size()) throw std::runtime_error("compressed data ends inside a run");
            for (int k = 0; k < value; ++k) put(four ? (k % 2 == 0 ? data[i + k / 2] >> 4 : data[i + k / 2] & 15) : data[i + k]);
            i += bytes + (bytes & 1);
        }
    }
    // Data that runs out without an end-of-bitmap code is accepted only once every row has been
    // passed.
    if (!ended && y < l.height) throw std::runtime_error("compressed data ends before the last row");
    return pixels;
}

class BmpRowSource : public RowSource {
public:
    // Each row source opens its own file handle. RLE images are decoded whole here, and the others
    // are read one stored row at a time.
    BmpRowSource(std::string path, BmpLayout layout) : path_(std::move(path)), l_(std::move(layout)), file_(Open(path_))
    {
        if (l_.compression == kRle8 || l_.compression == kRle4) {
            std::vector<unsigned char> data(l_.dataSize);
            ReadAt(file_.get(), l_.dataOffset, data.data(), data.size(), path_);
            whole_ = DecodeRle(l_, data);
        } else {
            row_.resize(l_.stride);
        }
    }

    void readRow(unsigned char* out) override
    {
        // Rows are handed out top first, and a bottom-up file stores the top row last.
        int stored = l_.topDown ? y_ : l_.height - 1 - y_;
        ++y_;
        if (!whole_.empty()) {
            std::memcpy(out, whole_.data() + size_t(stored) * l_.width, l_.width);
            return;
        }
        // Each row is read with its own seek, so no file position is carried between calls.
        ReadAt(file_.get(), long(l_.dataOffset + size_t(stored) * l_.stride), row_.data(), row_.size(), path_);
        const unsigned char* in = row_.data();
        for (int x = 0; x < l_.width; ++x) {
            switch (l_.bits) {
            case 1:
                *out++ = (in[x / 8] >> (7 - x % 8)) & 1;
                break;
            case 4:
                *out++ = x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 15;
                break;
            case 8:
                *out++ = in[x];
                break;
            case 24:
                *out++ = in[3 * x + 2], *out++ = in[3 * x + 1], *out++ = in[3 * x];
                break;
            default: {
                // 16- and 32-bit pixels are split by the three masks, and any alpha bits are
                // dropped.
                uint32_t pixel = l_.bits == 16 ? Le16(in + 2 * x) : Le32(in + 4 * x);
                for (uint32_t mask : l_.masks) *out++ = Channel(pixel, mask);
            }
            }
        }
    }

private:
    std::string path_;
    BmpLayout l_;
    File file_;
    std::vector<unsigned char> row_, whole_;
    int y_ = 0;
};

class Bmp : public ImageFormat {
public:
    const char* name() const override { return "bmp"; }

    bool recognises(const unsigned char* head, size_t size) const override
    {
        return size >= 14 && head[0] == 'B' && head[1] == 'M';
    }

    ImageDescription load(const ImageRequest& request) const override
    {
        const std::string& path = request.path;
        BmpLayout layout = ReadLayout(path);
        ImageDescription image;
        image.width = layout.width;
        image.height = layout.height;
        // The pixel limit is checked from the header alone, before any pixel data is read.
        CheckPixelLimit(request, image.width, image.height);
        image.dpiX = layout.dpiX;
        image.dpiY = layout.dpiY;
        image.model = layout.indexed() ? ColourModel::Indexed : ColourModel::RGB;
        image.palette = layout.palette;
        image.bitsPerComponent = 8;
        size_t rowBytes = layout.outRowBytes();
        // The lambda holds its own copies of path and layout, so it can open row sources after
        // load returns.
        RowSourceFactory open = [path, layout] { return std::make_unique<BmpRowSource>(path, layout); };
        UseFlateRows(image, open, rowBytes, path);
        return image;
    }
};

}  // namespace

const ImageFormat& BmpFormat()
{
    static const Bmp format;
    return format;
}

}  // namespace velmora::pdf
