// TIFF: every page through libtiff. Pages whose samples PDF can carry (grey, palette,
// RGB, CMYK at their own bit depth) are read row by row; every other kind (old-style
// JPEG, YCbCr, Lab, planar tiles, ...) goes through libtiff's RGBA reader. Both are
// Flate-compressed.
#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <tiffio.h>
#include <unistd.h>

#include "pdf/ErrorNumbers.h"
#include "pdf/image/Formats.h"
#include "pdf/image/ImageFile.h"
#include "pdf/image/RowSource.h"
#include "pdf/image/ShownOrientation.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

// libtiff's error handler for one file. It formats into a fixed buffer, where vsnprintf cuts
// messages longer than 511 characters, and keeps only the first error, prefixed by its module, in
// the string passed as user data, so fail() reports the error that came first. Returning 1 tells
// libtiff the message was handled.
int KeepMessage(TIFF*, void* user, const char* module, const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    auto* message = static_cast<std::string*>(user);
    if (message->empty()) *message = (module ? std::string(module) + ": " : std::string()) + text;
    return 1;
}

// Warning handler that drops every warning.
int IgnoreMessage(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// An open TIFF file at a chosen page; libtiff's messages are kept, not printed.
class TiffFile {
public:
    // Opens the file with per-open options: single allocations are capped at
    // kMaxBufferedImageBytes, and errors are kept in message_, whose address libtiff holds; that
    // is one reason copying is deleted.
    explicit TiffFile(const std::string& path) : path_(path)
    {
        std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(),
                                                                              &TIFFOpenOptionsFree);
        TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(kMaxBufferedImageBytes));
        TIFFOpenOptionsSetErrorHandlerExtR(options.get(), &KeepMessage, &message_);
        TIFFOpenOptionsSetWarningHandlerExtR(options.get(), &IgnoreMessage, nullptr);
        const int fd = OpenImageDescriptor(path);
        if (fd < 0) fail("cannot be opened");
        tiff_ = TIFFFdOpenExt(fd, path.c_str(), "r", options.get());
        // If libtiff cannot open the descriptor, it is closed here; once it is open, TIFFClose
        // closes it.
        if (!tiff_) {
            ::close(fd);
            fail("cannot be opened");
        }
    }
    // Also closes the descriptor, since the TIFF took it over.
    ~TiffFile() { TIFFClose(tiff_); }
    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    TIFF* get() const { return tiff_; }

    // Every failure names the file and, when libtiff reported one, its first error message.
    [[noreturn]] void fail(const std::string& what) const
    {
        throw PdfLibError(kImageCannotLoad,
                          "TIFF image '" + path_ + "' " + what + (message_.empty() ? "" : " (" + message_ + ")"));
    }

    // Pages count from 1 and directories from 0, so page 3 is directory 2.
    void selectPage(int page)
    {
        if (!TIFFSetDirectory(tiff_, static_cast<tdir_t>(page - 1))) fail("has no page " + std::to_string(page));
    }

private:
    std::string path_;
    std::string message_;
    TIFF* tiff_ = nullptr;
};

// Reads a tag, using libtiff's default for tags that have one and fallback otherwise. T must be
// the type libtiff writes for that tag, because the value is passed by address through varargs.
template <class T>
T Field(TIFF* tiff, uint32_t tag, T fallback)
{
    T value = fallback;
    if (!TIFFGetFieldDefaulted(tiff, tag, &value)) return fallback;
    return value;
}

// How the page's samples are laid out and which reader takes them.
struct TiffLayout {
    // Image size in pixels; left at 0 when the tag is missing, which load() refuses.
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, samples = 0, photometric = 0, planar = PLANARCONFIG_CONTIG, compression = 0;
    bool tiled = false;
    uint32_t tileWidth = 0, tileHeight = 0;
    bool rgba = false;     // through TIFFRGBAImage, 8-bit RGB out
    // Colour samples taken from each pixel; 0 inside ReadLayout means PDF cannot carry the samples
    // as stored.
    int colours = 0;       // colour samples taken per pixel
    // Bits per output sample: the stored depth, or 8 for the RGBA reader, or 8 for 16-bit samples
    // below PDF 1.5.
    int outBits = 8;
};

// Decides per page whether the samples can go to PDF as stored. colours is set from the
// photometric interpretation only for depths PDF accepts there. The native test also needs
// unsigned integer samples, no old-style JPEG, extra samples only when whole bytes can be dropped
// per pixel, and separate planes only in strips of at least 8 bits. Anything else goes through the
// RGBA reader as 8-bit RGB.
TiffLayout ReadLayout(TIFF* tiff, bool keep16)
{
    TiffLayout l;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &l.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &l.height);
    l.bits = Field<uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    l.samples = Field<uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    l.planar = Field<uint16_t>(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    l.compression = Field<uint16_t>(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    uint16_t sampleFormat = Field<uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
    uint16_t inkSet = Field<uint16_t>(tiff, TIFFTAG_INKSET, INKSET_CMYK);
    // Without the tag, three or more samples are taken as RGB and fewer as grey.
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &l.photometric))
        l.photometric = l.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    l.tiled = TIFFIsTiled(tiff);
    if (l.tiled) {
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &l.tileWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &l.tileHeight);
    }

    // The depths PDF accepts for image samples.
    bool anyBits = l.bits == 1 || l.bits == 2 || l.bits == 4 || l.bits == 8 || l.bits == 16;
    switch (l.photometric) {
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
        l.colours = anyBits ? 1 : 0;
        break;
    case PHOTOMETRIC_PALETTE:
        l.colours = anyBits && l.bits <= 8 ? 1 : 0;
        break;
    case PHOTOMETRIC_RGB:
        // RGB and CMYK below 8 bits take the RGBA reader, and so do 16-bit palettes.
        l.colours = l.bits >= 8 && anyBits ? 3 : 0;
        break;
    case PHOTOMETRIC_SEPARATED:
        l.colours = l.bits >= 8 && anyBits && inkSet == INKSET_CMYK ? 4 : 0;
        break;
    case PHOTOMETRIC_YCBCR:
        // libtiff's JPEG codec converts YCbCr to RGB itself.
        if (l.compression == COMPRESSION_JPEG && l.bits == 8 && TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB))
            l.colours = 3;
        // YCbCr pages keep their YCbCr photometric value, so load() falls to its RGB default for
        // them.
        break;
    default:
        break;
    }
    // Extra samples such as alpha can be dropped only when each sample is a whole number of bytes,
    // because below 8 bits ConvertRow copies the row as it is. Separate planes are read strip by
    // strip, so tiled planes and planes below 8 bits go through the RGBA reader.
    bool native = l.colours > 0 && l.compression != COMPRESSION_OJPEG && sampleFormat == SAMPLEFORMAT_UINT &&
                  l.samples >= l.colours && (l.samples == l.colours || l.bits >= 8) &&
                  (l.planar == PLANARCONFIG_CONTIG || (!l.tiled && l.bits >= 8));
    if (!native) {
        l.rgba = true;
        l.colours = 3;
        l.outBits = 8;
    } else {
        l.outBits = l.bits == 16 && !keep16 ? 8 : l.bits;
    }
    return l;
}

// Copies the first `colours` samples of each pixel, 16-bit samples big-endian (or cut
// to their high byte).
void ConvertRow(const unsigned char* in, unsigned char* out, const TiffLayout& l, int inSamples)
{
    // Below 8 bits the native rule allows no extra samples, so the row is already in PDF layout.
    // Example: 10 pixels at 4 bits give 5 bytes.
    if (l.bits < 8) {
        std::memcpy(out, in, RowBytes(static_cast<int>(l.width), 1, l.bits));
        return;
    }
    // Example: 16-bit RGBA with outBits 16 reads 8 bytes per pixel and writes 6, or 3 when cut to
    // 8 bits.
    size_t sampleBytes = l.bits / 8;
    for (uint32_t x = 0; x < l.width; ++x) {
        const unsigned char* pixel = in + size_t(x) * inSamples * sampleBytes;
        for (int c = 0; c < l.colours; ++c) {
            if (l.bits == 8) {
                *out++ = pixel[c];
            } else {
                uint16_t v;
                // libtiff hands back 16-bit samples in host byte order; writing the high byte
                // first makes them big-endian.
                std::memcpy(&v, pixel + c * 2, 2);
                *out++ = static_cast<unsigned char>(v >> 8);
                if (l.outBits == 16) *out++ = static_cast<unsigned char>(v & 0xFF);
            }
        }
    }
}

// libtiff's RGBA reader over an open file. Its tables (colour maps, YCbCr conversion)
// are let go however the row source ends, its constructor's later checks included.
struct RgbaReader {
    RgbaReader() = default;
    RgbaReader(const RgbaReader&) = delete;
    RgbaReader& operator=(const RgbaReader&) = delete;
    // Ends the RGBA image only when begin succeeded, since its tables exist only then.
    ~RgbaReader()
    {
        if (started) TIFFRGBAImageEnd(&image);
    }
    // message must hold 1024 characters, because libtiff's RGBA functions write their reason
    // there.
    bool begin(TIFF* tiff, char* message)
    {
        started = TIFFRGBAImageBegin(&image, tiff, 0, message) != 0;
        return started;
    }

    TIFFRGBAImage image{};
    bool started = false;
};

class TiffRowSource : public RowSource {
public:
    // Opens its own file at the page and reads the layout again with the same keep16 as load(). It
    // then sizes the buffers for whichever of the four readers the layout picks; limits on row,
    // band and strip sizes refuse pages whose buffers would exceed kMaxBufferedImageBytes.
    TiffRowSource(const std::string& path, int page, bool keep16) : file_(path)
    {
        file_.selectPage(page);
        layout_ = ReadLayout(file_.get(), keep16);
        const TiffLayout& l = layout_;
        // Bytes of one stored row with every sample, used as the smallest scanline buffer.
        size_t fullRow = RowBytes(static_cast<int>(l.width), l.samples, l.bits);
        if (l.rgba) {
            char message[1024] = "";
            // TIFFRGBAImageOK is asked first, so a page the reader cannot handle fails with
            // kImageUnsupported and the reason libtiff gives.
            if (!TIFFRGBAImageOK(file_.get(), message) || !rgba_.begin(file_.get(), message))
                throw PdfLibError(kImageUnsupported, "TIFF image '" + path + "' page " + std::to_string(page) +
                                                         " cannot be read: " + message);
            // Rows as stored, like the other readers: the orientation is shown by the
            // placement, which alone can also turn the image by a quarter.
            rgba_.image.req_orientation = rgba_.image.orientation;
            // The RGBA reader fills 16 rows per call.
            band_ = 16;
            // Keeps 4 bytes times 16 rows times the width within the limit, tested by division so
            // the product cannot overflow.
            if (size_t(l.width) > kMaxBufferedImageBytes / (sizeof(uint32_t) * band_))
                file_.fail("has rows too long to read");
            raster_.resize(size_t(l.width) * band_);
        } else if (l.tiled) {
            if (l.tileHeight == 0 || l.tileWidth == 0) file_.fail("has tiles without a size");
            // A band holds one row of tiles across the page, its width rounded up to whole tiles.
            // Example: a width of 1000 with 256-pixel tiles makes each band row 1024 pixels wide.
            size_t bandBytes = RowBytes(static_cast<int>(((l.width + l.tileWidth - 1) / l.tileWidth) * l.tileWidth),
                                        l.samples, l.bits) * l.tileHeight;
            if (bandBytes > kMaxBufferedImageBytes) file_.fail("has tiles too large to read");
            buffer_.resize(bandBytes);
            // Holds one decoded tile at a time.
            tile_.resize(TIFFTileSize(file_.get()));
        } else if (l.planar == PLANARCONFIG_SEPARATE) {
            // Planes are read a whole strip at a time: compressed strips cannot be read
            // row by row while switching between planes.
            rowsPerStrip_ = std::min<uint32_t>(Field<uint32_t>(file_.get(), TIFFTAG_ROWSPERSTRIP, l.height), l.height);
            // One strip of one plane. The buffer holds that strip for each colour plane side by
            // side, and the limit is tested by division so that strip * colours cannot overflow.
            tmsize_t strip = TIFFStripSize(file_.get());
            if (strip <= 0 || size_t(strip) > kMaxBufferedImageBytes / l.colours) file_.fail("has strips too large to read");
            buffer_.resize(size_t(strip) * l.colours);
        } else {
            tmsize_t scanline = TIFFScanlineSize(file_.get());
            if (scanline <= 0) file_.fail("has no readable rows");
            // At least one full row of samples, so ConvertRow never reads past the buffer even
            // when libtiff's scanline size is smaller.
            buffer_.resize(std::max<size_t>(scanline, fullRow));
        }
    }

    const TiffLayout& layout() const { return layout_; }

    // Rows come strictly in order, one per call, because row_ only grows; each branch keeps its
    // own band or strip buffer filled.
    void readRow(unsigned char* out) override
    {
        const TiffLayout& l = layout_;
        if (l.rgba) return readRgbaRow(out);
        if (l.tiled) return readTiledRow(out);
        if (l.planar == PLANARCONFIG_SEPARATE) return readSeparateRow(out);
        // Sample 0: with contiguous samples, every row holds all the samples.
        if (TIFFReadScanline(file_.get(), buffer_.data(), row_, 0) < 0) file_.fail("is damaged at row " + std::to_string(row_));
        ConvertRow(buffer_.data(), out, l, l.samples);
        ++row_;
    }

private:
    // At the first row of a strip, reads that strip from each colour plane, then interleaves this
    // row's samples pixel by pixel. The strip numbers of plane s start at s * stripsPerPlane.
    // Example: with 64 rows per strip, 10 strips per plane and row 130, inStrip is 2 and plane 1
    // reads strip 12. Planes beyond colours are never read.
    void readSeparateRow(unsigned char* out)
    {
        const TiffLayout& l = layout_;
        size_t plane = RowBytes(static_cast<int>(l.width), 1, l.bits);
        size_t stripBytes = buffer_.size() / l.colours;
        uint32_t inStrip = row_ % rowsPerStrip_;
        if (inStrip == 0) {
            // Divided by samples, not colours, because extra planes take strips too.
            uint32_t stripsPerPlane = TIFFNumberOfStrips(file_.get()) / l.samples;
            for (int s = 0; s < l.colours; ++s) {
                uint32_t strip = s * stripsPerPlane + row_ / rowsPerStrip_;
                if (TIFFReadEncodedStrip(file_.get(), strip, buffer_.data() + s * stripBytes, tmsize_t(stripBytes)) < 0)
                    file_.fail("is damaged at row " + std::to_string(row_));
            }
        }
        // Samples here are whole bytes, since the layout needs 8 bits or more, so the interleaving
        // copies sampleBytes per sample.
        std::vector<unsigned char> interleaved(plane * l.colours);
        size_t sampleBytes = l.bits / 8;
        for (uint32_t x = 0; x < l.width; ++x)
            for (int s = 0; s < l.colours; ++s)
                std::memcpy(interleaved.data() + (size_t(x) * l.colours + s) * sampleBytes,
                            buffer_.data() + s * stripBytes + inStrip * plane + x * sampleBytes, sampleBytes);
        // Passes colours as the sample count, because the interleaved row holds only the colour
        // planes.
        ConvertRow(interleaved.data(), out, l, l.colours);
        ++row_;
    }

    // At the first row of each band, decodes every tile across the page into the band buffer, then
    // serves rows from it. Tiles on the right edge are copied whole, so band rows run into the
    // rounding past the width; ConvertRow reads only width pixels.
    void readTiledRow(unsigned char* out)
    {
        const TiffLayout& l = layout_;
        uint32_t inBand = row_ % l.tileHeight;
        size_t bandRow = buffer_.size() / l.tileHeight;
        if (inBand == 0) {
            size_t tileRow = RowBytes(static_cast<int>(l.tileWidth), l.samples, l.bits);
            for (uint32_t x = 0, column = 0; x < l.width; x += l.tileWidth, ++column) {
                // x and row_ give the top-left pixel of the tile; row_ is a multiple of tileHeight
                // at this point.
                if (TIFFReadTile(file_.get(), tile_.data(), x, row_, 0, 0) < 0)
                    file_.fail("is damaged at row " + std::to_string(row_));
                for (uint32_t y = 0; y < l.tileHeight; ++y)
                    std::memcpy(buffer_.data() + y * bandRow + column * tileRow, tile_.data() + y * tileRow, tileRow);
            }
        }
        ConvertRow(buffer_.data() + inBand * bandRow, out, l, l.samples);
        ++row_;
    }

    // Fetches 16 rows at a time from the RGBA reader, starting at row_offset, then writes each
    // pixel's red, green and blue bytes and drops its alpha. The last band may be shorter: a
    // height of 100 gives a final band of 4 rows starting at row 96.
    void readRgbaRow(unsigned char* out)
    {
        const TiffLayout& l = layout_;
        uint32_t inBand = row_ % band_;
        if (inBand == 0) {
            uint32_t rows = std::min<uint32_t>(band_, l.height - row_);
            rgba_.image.row_offset = static_cast<int>(row_);
            rgba_.image.col_offset = 0;
            if (!TIFFRGBAImageGet(&rgba_.image, raster_.data(), l.width, rows))
                file_.fail("is damaged at row " + std::to_string(row_));
        }
        const uint32_t* pixel = raster_.data() + size_t(inBand) * l.width;
        for (uint32_t x = 0; x < l.width; ++x) {
            *out++ = static_cast<unsigned char>(TIFFGetR(pixel[x]));
            *out++ = static_cast<unsigned char>(TIFFGetG(pixel[x]));
            *out++ = static_cast<unsigned char>(TIFFGetB(pixel[x]));
        }
        ++row_;
    }

    TiffFile file_;
    TiffLayout layout_;
    uint32_t row_ = 0;
    uint32_t band_ = 0;
    uint32_t rowsPerStrip_ = 1;
    std::vector<unsigned char> buffer_, tile_;
    std::vector<uint32_t> raster_;
    RgbaReader rgba_;  // after file_: ended before the file closes
};

class Tiff : public ImageFormat {
public:
    const char* name() const override { return "tiff"; }

    // Either byte-order mark, II or MM, followed by 42 (classic TIFF) or 43 (BigTIFF) stored in
    // that byte order.
    bool recognises(const unsigned char* h, size_t size) const override
    {
        return size >= 4 && ((h[0] == 'I' && h[1] == 'I' && (h[2] == 42 || h[2] == 43) && h[3] == 0) ||
                             (h[0] == 'M' && h[1] == 'M' && h[2] == 0 && (h[3] == 42 || h[3] == 43)));
    }

    // Reads the page's tags once and closes the file, then sets the colour model and depth.
    // Decoding goes to UseFlateRows, which decodes the page once now to check it and again at each
    // write.
    ImageDescription load(const ImageRequest& request) const override
    {
        const std::string& path = request.path;
        bool keep16 = request.compatibility >= 15;
        ImageDescription image;
        TiffLayout layout;
        {
            TiffFile file(path);
            // The page number is checked against this count, so the message can give the number of
            // pages.
            int pages = TIFFNumberOfDirectories(file.get());
            if (request.page < 1 || request.page > pages)
                throw PdfLibError(kImageCannotLoad, "TIFF image '" + path + "' has no page " +
                                                        std::to_string(request.page) + " (it has " +
                                                        std::to_string(pages) + ")");
            file.selectPage(request.page);
            TIFF* tiff = file.get();
            layout = ReadLayout(tiff, keep16);
            // A page without pixels is refused here, before the pixel limit is checked.
            if (layout.width == 0 || layout.height == 0) file.fail("has a page without pixels");
            float resX = 0, resY = 0;
            uint16_t unit = Field<uint16_t>(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
            if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resX) && TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &resY) &&
                resX > 0 && resY > 0 && unit != RESUNIT_NONE) {
                double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
                image.dpiX = resX * perInch;
                image.dpiY = resY * perInch;
            }
            uint16_t orientation = ORIENTATION_TOPLEFT;
            // Values outside 1 to 8 show the image as stored.
            if (TIFFGetField(tiff, TIFFTAG_ORIENTATION, &orientation)) image.orientation = ValidOrientation(orientation);
            uint32_t iccLength = 0;
            void* icc = nullptr;
            if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &iccLength, &icc) && icc)
                image.iccProfile.assign(static_cast<char*>(icc), iccLength);
            // The colour map is read only for native palette pages; the RGBA reader applies it
            // itself.
            if (!layout.rgba && layout.photometric == PHOTOMETRIC_PALETTE) {
                uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
                if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue)) file.fail("has no colour map");
                // One entry for every index the depth can hold; a 4-bit page has 16.
                size_t entries = size_t(1) << layout.bits;
                bool eightBit = true;  // some writers store 8-bit values in the 16-bit map
                for (size_t i = 0; i < entries; ++i) eightBit = eightBit && red[i] < 256 && green[i] < 256 && blue[i] < 256;
                // Map entries are 16 bits each. Any value above 255 marks a true 16-bit map, which
                // is cut to its high byte, so 65535 becomes 255.
                int shift = eightBit ? 0 : 8;
                for (size_t i = 0; i < entries; ++i) {
                    image.palette.push_back(char(red[i] >> shift));
                    image.palette.push_back(char(green[i] >> shift));
                    image.palette.push_back(char(blue[i] >> shift));
                }
            }
        }
        image.width = static_cast<int>(layout.width);
        image.height = static_cast<int>(layout.height);
        CheckPixelLimit(request, image.width, image.height);
        if (layout.rgba) {
            image.model = ColourModel::RGB;
            image.iccProfile.clear();  // the RGBA reader converts colours itself
        } else {
            switch (layout.photometric) {
            case PHOTOMETRIC_MINISWHITE:
                // Min-is-white stores 0 as white, so the decode array inverts the samples.
                image.decode = {1, 0};
                [[fallthrough]];
            case PHOTOMETRIC_MINISBLACK:
                image.model = ColourModel::Gray;
                break;
            case PHOTOMETRIC_PALETTE:
                image.model = ColourModel::Indexed;
                break;
            case PHOTOMETRIC_SEPARATED:
                image.model = ColourModel::CMYK;
                break;
            // Covers RGB pages and the YCbCr pages that the JPEG codec turns into RGB.
            default:
                image.model = ColourModel::RGB;
                break;
            }
        }
        image.bitsPerComponent = layout.outBits;
        int page = request.page;
        // The row size must match what the chosen reader writes per row, given the model's
        // components and outBits.
        size_t rowBytes = RowBytes(image.width, image.components(), image.bitsPerComponent);
        // Each call reopens the file at the page, so the factory stays usable after load()
        // returns.
        RowSourceFactory open = [path, page, keep16] { return std::make_unique<TiffRowSource>(path, page, keep16); };
        UseFlateRows(image, open, rowBytes, path);
        return image;
    }
};

}  // namespace

// One shared instance, made on first use.
const ImageFormat& TiffFormat()
{
    static const Tiff format;
    return format;
}

}  // namespace velmora::pdf
