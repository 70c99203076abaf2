// PNG: image data that PDF can carry as it is (not interlaced, no alpha channel) keeps
// its compressed IDAT data behind a PNG predictor; everything else is decoded row by row
// and Flate-compressed. Alpha (an alpha channel, or palette transparency) becomes a soft
// mask; a single transparent grey or RGB value a colour-key mask. The orientation of an
// eXIf chunk (before the image data) is kept like a JPEG's Exif orientation.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <png.h>

#include "pdf/image/ImageFile.h"
#include "pdf/ErrorNumbers.h"
#include "pdf/image/ExifOrientation.h"
#include "pdf/image/Formats.h"
#include "pdf/image/RowSource.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

// The eight bytes every PNG file starts with; recognises() compares a file's head with them, and
// WalkChunks checks them before it walks the chunks.
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Which samples a PngRowSource delivers: the colour samples, which become the image, or the alpha
// samples, which become its soft mask.
enum class Plane { Colour, Alpha };

// libpng reports errors by longjmp; each call into it goes through run(), which turns
// them into exceptions naming the file.
class PngReader {
public:
    // Opens the file and sets up libpng with this object as its error pointer, so OnError can
    // store the message here. When a libpng structure cannot be made, the file is closed on the
    // spot, since a destructor does not run for a constructor that throws.
    explicit PngReader(const std::string& path) : path_(path), file_(OpenImageStream(path))
    {
        if (!file_) throw PdfLibError(kImageCannotLoad, "PNG image '" + path + "' cannot be opened");
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &OnError, &OnWarning);
        if (png_) info_ = png_create_info_struct(png_);
        if (!png_ || !info_) {
            std::fclose(file_);
            throw PdfLibError(kImageCannotLoad, "Out of memory reading PNG image '" + path + "'");
        }
    }

    // Frees libpng's structures before closing the file they read from.
    ~PngReader()
    {
        png_destroy_read_struct(&png_, &info_, nullptr);
        std::fclose(file_);
    }

    // Copying is ruled out, and with it moving: libpng holds this object's address as its error
    // pointer, and two copies would close the same file.
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

    // Runs one call into libpng with setjmp armed in this frame, which stays live while the call
    // runs. When libpng reports an error, OnError longjmps back here and setjmp returns nonzero,
    // so the stored message becomes an exception; every libpng call that can fail has to go
    // through run().
    template <class F>
    void run(F&& call)
    {
        if (setjmp(png_jmpbuf(png_)))
            throw PdfLibError(kImageCannotLoad, "PNG image '" + path_ + "' is damaged: " + message_);
        call();
    }

    // Ties libpng to the open file and reads the chunks before the image data, filling info() with
    // size, colour type, palette, transparency and the other header facts; this must come before
    // any getter or transform is used.
    void readInfo()
    {
        run([&] {
            png_init_io(png_, file_);
            png_read_info(png_, info_);
        });
    }

private:
    // libpng's error callback keeps the message (a null one becomes a fixed text) and jumps back
    // to the setjmp in run(); it must not return normally.
    static void OnError(png_structp png, png_const_charp message)
    {
        auto* self = static_cast<PngReader*>(png_get_error_ptr(png));
        self->message_ = message ? message : "unknown error";
        png_longjmp(png, 1);
    }
    // Warnings are dropped; only errors stop reading.
    static void OnWarning(png_structp, png_const_charp) {}

    std::string path_;
    FILE* file_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    // The last libpng error message, read by run() once the jump lands.
    std::string message_;
};

// What load() reads from the header chunks and passes to CheckIdat and to the choice between
// passing IDAT through and decoding rows.
struct PngFacts {
    int width = 0, height = 0, bitDepth = 0, colourType = 0;
    bool interlaced = false;
    // True when a tRNS chunk was found, of any colour type; only palette images turn it into a
    // soft mask.
    bool hasTransparency = false;
};

// Rows of one plane: the colour samples (alpha stripped, palette indices kept) or the
// alpha samples.
class PngRowSource : public RowSource {
public:
    // Opens its own reader and sets libpng's transforms before png_read_update_info, which fixes
    // the channels, bit depth and row size the rows will have. The colour plane only drops an
    // alpha channel, so palette indices and low bit depths stay packed; the alpha plane expands
    // palette and transparency data so that alpha becomes a full sample at the end of each pixel.
    PngRowSource(const std::string& path, Plane plane, bool keep16) : reader_(path), plane_(plane)
    {
        reader_.readInfo();
        png_structp png = reader_.png();
        png_infop info = reader_.info();
        reader_.run([&] {
            int colourType = png_get_color_type(png, info);
            if (plane == Plane::Colour) {
                if (colourType & PNG_COLOR_MASK_ALPHA) png_set_strip_alpha(png);
            } else {
                png_set_expand(png);  // palette and tRNS become an alpha channel
                if (!(colourType & PNG_COLOR_MASK_ALPHA)) png_set_tRNS_to_alpha(png);
            }
            // Below PDF 1.5 (keep16 false), 16-bit samples are cut to 8 bits; this matches the
            // colour-key shift in load().
            if (!keep16) png_set_strip_16(png);
            // Returns the number of interlace passes, which is 1 for non-interlaced images, and
            // makes libpng undo the interlacing when the whole image is read.
            passes_ = png_set_interlace_handling(png);
            png_read_update_info(png, info);
            channels_ = png_get_channels(png, info);
            bitDepth_ = png_get_bit_depth(png, info);
            rowBytes_ = png_get_rowbytes(png, info);
        });
        height_ = static_cast<int>(png_get_image_height(png, info));
        if (passes_ > 1) {
            // Interlaced rows arrive in passes; the whole image is needed at once.
            if (rowBytes_ != 0 && size_t(height_) > kMaxBufferedImageBytes / rowBytes_)
                throw PdfLibError(kImageUnsupported, "Interlaced PNG image '" + path + "' is too large");
            // The check above keeps rowBytes_ * height_ within kMaxBufferedImageBytes, so this
            // size cannot overflow.
            whole_.resize(rowBytes_ * height_);
            std::vector<png_bytep> rows(height_);
            for (int y = 0; y < height_; ++y) rows[y] = whole_.data() + y * rowBytes_;
            // Reads every pass here in the constructor, so an interlaced image is fully decoded as
            // soon as a source is opened, even by the probe in DecodedPlane.
            reader_.run([&] { png_read_image(png, rows.data()); });
        } else {
            // Non-interlaced rows are read one per readRow call into this single buffer.
            row_.resize(rowBytes_);
        }
    }

    // Serves one row per call, top to bottom: from the buffered image when interlaced, otherwise
    // straight from libpng. Colour rows go out as libpng delivers them, with 16-bit samples left
    // in PNG's big-endian order as PDF wants; alpha rows keep only the last sample of each pixel.
    void readRow(unsigned char* out) override
    {
        const unsigned char* row;
        if (passes_ > 1) {
            row = whole_.data() + size_t(y_) * rowBytes_;
        } else {
            reader_.run([&] { png_read_row(reader_.png(), row_.data(), nullptr); });
            row = row_.data();
        }
        ++y_;
        if (plane_ == Plane::Colour) {
            std::memcpy(out, row, rowBytes_);
            return;
        }
        // Alpha is the last channel of each pixel.
        size_t sampleBytes = bitDepth_ / 8;
        // The alpha plane is opened only for images with an alpha channel or a palette with tRNS,
        // so after the transforms the last channel is alpha. Example: 16-bit RGBA kept at 16 bits
        // has 2-byte samples and 8-byte pixels, so bytes 6 and 7 of each pixel go out.
        size_t pixelBytes = sampleBytes * channels_;
        size_t pixels = rowBytes_ / pixelBytes;
        for (size_t x = 0; x < pixels; ++x)
            std::memcpy(out + x * sampleBytes, row + x * pixelBytes + pixelBytes - sampleBytes, sampleBytes);
    }

    // Bit depth after the transforms: for example 8 for a 16-bit file read below PDF 1.5, or 4 for
    // the colour plane of a 4-bit palette image.
    int bitDepth() const { return bitDepth_; }
    // Bytes per output row: the whole decoded row for colour, one sample per pixel for alpha.
    // Example: 100 pixels of 8-bit RGBA give 400 bytes, so 100 for the alpha plane.
    size_t outputRowBytes() const
    {
        return plane_ == Plane::Colour ? rowBytes_ : rowBytes_ / channels_;
    }

private:
    // Declared first, so the reader is set up before the other members and torn down after them.
    PngReader reader_;
    Plane plane_;
    // Defaults for a plain 8-bit single-channel image, replaced from libpng in the constructor; y_
    // counts the rows served so far.
    int passes_ = 1, channels_ = 1, bitDepth_ = 8, height_ = 0, y_ = 0;
    size_t rowBytes_ = 0;
    std::vector<unsigned char> row_, whole_;
};

// Reads a chunk length as PNG stores it, most significant byte first.
uint32_t ReadBigEndian32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Walks the chunks; calls onIdat for each IDAT chunk's data range. Throws when the
// chunk structure is broken or IEND is missing.
template <class F>
void WalkChunks(FILE* file, const std::string& path, F&& onIdat)
{
    // Reused: first for the signature, then for each chunk's 4-byte length and 4-byte type.
    unsigned char header[8];
    if (std::fread(header, 1, 8, file) != 8 || std::memcmp(header, kSignature, 8) != 0)
        throw std::runtime_error("not a PNG file");
    for (;;) {
        if (std::fread(header, 1, 8, file) != 8) throw std::runtime_error("the file ends before IEND");
        uint32_t length = ReadBigEndian32(header);
        // PNG limits chunk lengths to 2^31 - 1 bytes.
        if (length > 0x7FFFFFFF) throw std::runtime_error("a chunk is too long");
        // IEND ends the walk once its CRC bytes are present; anything after it is ignored.
        if (std::memcmp(header + 4, "IEND", 4) == 0) {
            unsigned char crc[4];
            if (std::fread(crc, 1, 4, file) != 4) throw std::runtime_error("the file ends inside IEND");
            return;
        }
        // Offset of the chunk's data, just past its length and type.
        long start = std::ftell(file);
        if (std::memcmp(header + 4, "IDAT", 4) == 0) onIdat(start, length);
        // Skips the data and its 4-byte CRC. Seeking past the end does not fail here, so a chunk
        // that is cut short shows up when the next header read fails, and CheckIdat compares each
        // IDAT range with the file size.
        if (std::fseek(file, start + long(length) + 4, SEEK_SET) != 0) throw std::runtime_error("seek failed");
    }
    (void)path;
}

// The length of the concatenated IDAT data, checked for structure and plausibility.
unsigned long long CheckIdat(const std::string& path, const PngFacts& facts, unsigned long long fileSize)
{
    // Opens the file anew, because the reader in load() has already closed its own.
    std::unique_ptr<FILE, int (*)(FILE*)> file(OpenImageStream(path), &std::fclose);
    unsigned long long total = 0;
    try {
        if (!file) throw std::runtime_error("the file cannot be opened");
        WalkChunks(file.get(), path, [&](long start, uint32_t length) {
            // Each IDAT range, with its CRC, must lie inside the file. Example: data starting at
            // offset 41 with length 1000 needs a file of at least 1045 bytes.
            if (static_cast<unsigned long long>(start) + length + 4 > fileSize)
                throw std::runtime_error("the file ends inside its image data");
            total += length;
        });
    } catch (const std::exception& e) {
        // Walk errors, and a file that cannot be opened, all become one kImageCannotLoad error
        // naming the file.
        throw PdfLibError(kImageCannotLoad, "PNG image '" + path + "' is damaged: " + e.what());
    }
    // Deflate cannot compress better than about 1032:1, so a file much shorter than that
    // claims more pixels than it holds.
    int type = facts.colourType;
    // Samples per pixel as stored; palette indices and grey count as 1.
    int channels = type == PNG_COLOR_TYPE_RGB ? 3 : type == PNG_COLOR_TYPE_RGBA ? 4 : type == PNG_COLOR_TYPE_GA ? 2 : 1;
    // Size of the unfiltered image data, with one filter-type byte before each row. Example: 10000
    // x 10000 8-bit RGB gives 10000 * (1 + 30000) = 300010000 bytes, so at least 272736 bytes of
    // IDAT are required.
    unsigned long long raw = (unsigned long long)facts.height * (1 + RowBytes(facts.width, channels, facts.bitDepth));
    if (total == 0 || total < raw / 1100)
        throw PdfLibError(kImageCannotLoad, "PNG image '" + path + "' holds less image data than its size claims");
    return total;
}

// Produces the IDAT data found at load time, of idatLength bytes.
std::shared_ptr<QPDFObjectHandle::StreamDataProvider> MakeIdatProvider(const std::string& path,
                                                                       unsigned long long idatLength)
{
    // The file's size at load time. At write time the provider refuses to go on when the size has
    // changed or the IDAT total differs.
    unsigned long long expected = FileSize(path);
    // MakeFunctionProvider turns each exception thrown at write time into a kSourceChanged error
    // naming the file.
    return MakeFunctionProvider(
        [path, expected, idatLength](Pipeline* pipeline) {
            // Each write walks the chunks again, because IDAT offsets are not kept from load time.
            if (FileSize(path) != expected) throw std::runtime_error("the file changed since it was loaded");
            std::unique_ptr<FILE, int (*)(FILE*)> file(OpenImageStream(path), &std::fclose);
            if (!file) throw std::runtime_error("the file cannot be opened");
            // Gathers every IDAT range first, so the total can be compared before any byte reaches
            // the pipeline.
            std::vector<std::pair<long, uint32_t>> chunks;
            unsigned long long total = 0;
            WalkChunks(file.get(), path, [&](long start, uint32_t length) {
                chunks.emplace_back(start, length);
                total += length;
            });
            if (total != idatLength) throw std::runtime_error("the file changed since it was loaded");
            // The chunks' data, joined in file order, is the single zlib stream that /FlateDecode
            // with the PNG predictor reads back; it is copied at most 64 KiB at a time.
            std::vector<unsigned char> buffer(1 << 16);
            for (auto [start, length] : chunks) {
                std::fseek(file.get(), start, SEEK_SET);
                while (length > 0) {
                    size_t want = std::min<size_t>(length, buffer.size());
                    if (std::fread(buffer.data(), 1, want, file.get()) != want)
                        throw std::runtime_error("the file ends inside its image data");
                    pipeline->write(buffer.data(), want);
                    length -= static_cast<uint32_t>(want);
                }
            }
        },
        path);
}

// Builds a Flate-compressed description of one plane, starting from base and setting the size and
// the plane's bit depth. A short-lived probe learns the bit depth and row size after libpng's
// transforms; UseFlateRows then decodes every row once through a fresh source to check the file,
// and keeps the factory so that each write decodes again.
std::shared_ptr<ImageDescription> DecodedPlane(const std::string& path, Plane plane, bool keep16, int width,
                                               int height, ImageDescription base)
{
    int bitDepth = 8;
    size_t rowBytes = 0;
    {
        // Scoped so the probe's file is closed before the check reopens it.
        PngRowSource probe(path, plane, keep16);
        bitDepth = probe.bitDepth();
        rowBytes = probe.outputRowBytes();
    }
    // Captures by value, because the provider keeps calling it at write time, after load() has
    // returned.
    RowSourceFactory open = [path, plane, keep16] { return std::make_unique<PngRowSource>(path, plane, keep16); };
    // base arrives as a copy, so the caller's description keeps its own filter and data.
    auto image = std::make_shared<ImageDescription>(std::move(base));
    image->width = width;
    image->height = height;
    image->bitsPerComponent = bitDepth;
    UseFlateRows(*image, open, rowBytes, path);
    return image;
}

class Png : public ImageFormat {
public:
    const char* name() const override { return "png"; }

    bool recognises(const unsigned char* head, size_t size) const override
    {
        return size >= 8 && std::memcmp(head, kSignature, 8) == 0;
    }

    // Reads the header chunks once with libpng and copies out everything needed. It then checks
    // the IDAT structure and either passes the compressed data through behind a PNG predictor or
    // decodes the rows. When there is alpha and PDF 1.4 or later is asked for, the alpha becomes a
    // decoded soft mask.
    ImageDescription load(const ImageRequest& request) const override
    {
        const std::string& path = request.path;
        unsigned long long fileSize = FileSize(path);
        ImageDescription image;
        PngFacts facts;
        // These pointers point into libpng's info structure and are valid only while the reader
        // below lives, so their contents are copied out inside its block.
        png_colorp palette = nullptr;
        int paletteSize = 0;
        png_bytep transparentIndexes = nullptr;
        int transparentCount = 0;
        png_color_16p transparentColour = nullptr;
        // 1 shows the rows as stored; it stays 1 without an eXIf chunk.
        int orientation = 1;
        {
            // Only the chunks before the image data are read here, and the reader closes at the
            // end of this block.
            PngReader reader(path);
            reader.readInfo();
            png_structp png = reader.png();
            png_infop info = reader.info();
            facts.width = static_cast<int>(png_get_image_width(png, info));
            facts.height = static_cast<int>(png_get_image_height(png, info));
            facts.bitDepth = png_get_bit_depth(png, info);
            facts.colourType = png_get_color_type(png, info);
            facts.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
            png_uint_32 resX = 0, resY = 0;
            int unit = 0;
            // Only a pHYs given in pixels per metre yields a resolution; with an unknown unit it
            // holds just an aspect ratio. Example: 2835 per metre times 0.0254 gives about 72 dpi.
            if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER && resX && resY) {
                image.dpiX = resX * 0.0254;
                image.dpiY = resY * 0.0254;
            }
            png_charp iccName = nullptr;
            int compression = 0;
            png_bytep profile = nullptr;
            png_uint_32 profileLength = 0;
            if (png_get_iCCP(png, info, &iccName, &compression, &profile, &profileLength) && profile)
                image.iccProfile.assign(reinterpret_cast<char*>(profile), profileLength);
            png_bytep exif = nullptr;
            png_uint_32 exifLength = 0;
            // The eXIf chunk is seen only when it comes before the image data, because only those
            // chunks are read.
            if (png_get_eXIf_1(png, info, &exifLength, &exif) && exif)
                orientation = ExifTiffOrientation(exif, exifLength);
            if (png_get_PLTE(png, info, &palette, &paletteSize))
                for (int i = 0; i < paletteSize; ++i) {
                    image.palette.push_back(char(palette[i].red));
                    image.palette.push_back(char(palette[i].green));
                    image.palette.push_back(char(palette[i].blue));
                }
            // tRNS holds alpha per index for palette images and one transparent value for grey and
            // RGB images, so only those two colour types give a colour key.
            if (png_get_tRNS(png, info, &transparentIndexes, &transparentCount, &transparentColour)) {
                facts.hasTransparency = true;
                if (facts.colourType == PNG_COLOR_TYPE_GRAY)
                    image.colourKey = {transparentColour->gray, transparentColour->gray};
                else if (facts.colourType == PNG_COLOR_TYPE_RGB)
                    image.colourKey = {transparentColour->red,   transparentColour->red,
                                       transparentColour->green, transparentColour->green,
                                       transparentColour->blue,  transparentColour->blue};
            }
        }

        int type = facts.colourType;
        image.width = facts.width;
        image.height = facts.height;
        // Checked before any pixel data is read, so an image that is too large is refused early.
        CheckPixelLimit(request, image.width, image.height);
        // GA (grey with alpha) maps to Gray; its alpha goes to the soft mask or is dropped.
        image.model = type == PNG_COLOR_TYPE_PALETTE                              ? ColourModel::Indexed
                      : (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GA) ? ColourModel::Gray
                                                                                   : ColourModel::RGB;
        // A palette image needs its PLTE chunk; without it the indices refer to nothing.
        if (image.model == ColourModel::Indexed && image.palette.empty())
            throw PdfLibError(kImageCannotLoad, "PNG image '" + path + "' has no palette");
        // Sixteen bits per sample need PDF 1.5; below that the samples are cut to eight.
        bool keep16 = request.compatibility >= 15;
        // Example: a 16-bit key of 0xABCD becomes 0xAB, the value the cut samples will have.
        if (facts.bitDepth == 16 && !keep16)
            for (int& value : image.colourKey) value >>= 8;  // the samples are cut to their high byte
        // Palette transparency is carried by the soft mask instead.
        if (image.model == ColourModel::Indexed) image.colourKey.clear();

        // Grey and RGB images with tRNS are handled by the colour key, not by a soft mask.
        bool hasAlpha = (type & PNG_COLOR_MASK_ALPHA) != 0 ||
                        (type == PNG_COLOR_TYPE_PALETTE && facts.hasTransparency);
        // IDAT can be passed through only when PDF's PNG predictor can undo it as stored; that
        // predictor cannot undo interlacing, drop an alpha channel or cut 16-bit samples to 8.
        bool passThrough = !facts.interlaced && !(type & PNG_COLOR_MASK_ALPHA) && (facts.bitDepth <= 8 || keep16);

        // Runs on both paths, so a damaged or implausibly small image is refused at load time even
        // when it is decoded.
        const unsigned long long idatLength = CheckIdat(path, facts, fileSize);
        if (passThrough) {
            // Palette and grey images have one colour per pixel and RGB has three; GA never passes
            // through, since it has an alpha channel.
            int colours = image.model == ColourModel::RGB ? 3 : 1;
            image.bitsPerComponent = facts.bitDepth;
            image.filter = "/FlateDecode";
            QPDFObjectHandle parms = QPDFObjectHandle::newDictionary();
            // Predictor 15 tells the reader that each row begins with its own PNG filter-type
            // byte, which is how IDAT rows are stored.
            parms.replaceKey("/Predictor", QPDFObjectHandle::newInteger(15));
            parms.replaceKey("/Colors", QPDFObjectHandle::newInteger(colours));
            parms.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(facts.bitDepth));
            parms.replaceKey("/Columns", QPDFObjectHandle::newInteger(facts.width));
            image.decodeParms = parms;
            image.data = MakeIdatProvider(path, idatLength);
            // The stream length is known ahead of time, as the sum of the IDAT lengths.
            image.dataLength = idatLength;
        } else {
            std::shared_ptr<ImageDescription> colour =
                DecodedPlane(path, Plane::Colour, keep16, facts.width, facts.height, image);
            // Takes the decoded description, which began as a copy of this one and so keeps its
            // resolution, profile, palette and colour key.
            image = *colour;
        }
        // Soft masks need PDF 1.4; below that the alpha is lost, since the colour plane already
        // strips it.
        if (hasAlpha && request.compatibility >= 14) {
            // A fresh description, so the mask takes none of the image's palette, profile or
            // colour key.
            ImageDescription alpha;
            alpha.model = ColourModel::Gray;
            alpha.softMask = nullptr;
            image.softMask = DecodedPlane(path, Plane::Alpha, keep16, facts.width, facts.height, alpha);
        }
        // Set last, because the decoding branch replaced the whole description.
        image.orientation = orientation;
        return image;
    }
};

}  // namespace

// One shared instance, made on first use.
const ImageFormat& PngFormat()
{
    static const Png format;
    return format;
}

}  // namespace velmora::pdf
