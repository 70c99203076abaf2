#include "engine/TiffSource.h"

#include <fcntl.h>
#include <tiffio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <vector>

#include "pdf/pdf.h"

namespace velmora {

namespace {

// libtiff's messages say nothing the user could act on; the results say enough. The
// handlers belong to each opened file, so other threads' TIFF files are not touched.
int Silent(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct SilentOptions {
    SilentOptions() : options(TIFFOpenOptionsAlloc())
    {
        TIFFOpenOptionsSetErrorHandlerExtR(options, Silent, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options, Silent, nullptr);
    }
    ~SilentOptions() { TIFFOpenOptionsFree(options); }
    SilentOptions(const SilentOptions&) = delete;
    SilentOptions& operator=(const SilentOptions&) = delete;
    TIFFOpenOptions* options;
};

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

// A source TIFF opened only when it is a regular file, so a FIFO named like one never
// blocks; null when it cannot be opened.
TiffFile OpenSourceTiff(const std::string& path, const char* mode, TIFFOpenOptions* options)
{
    pdf::RegularFile file(path);
    if (!file.ok())
        return nullptr;
    TiffFile tiff(TIFFFdOpenExt(file.fd(), path.c_str(), mode, options));
    if (tiff)
        file.release();  // closed by TIFFClose from here on
    return tiff;
}

// The copy numbers its pages in the order they are written over the program's life,
// as the page number tag of a source page said nothing the library reads.
int g_pageNumberCounter = 0;

void CopyAsciiTag(TIFF* in, TIFF* out, ttag_t tag)
{
    char* text = nullptr;
    if (TIFFGetField(in, tag, &text) && text)
        TIFFSetField(out, tag, text);
}

void CopyShortTag(TIFF* in, TIFF* out, ttag_t tag)
{
    uint16_t value = 0;
    if (TIFFGetField(in, tag, &value))
        TIFFSetField(out, tag, value);
}

void CopyRationalTag(TIFF* in, TIFF* out, ttag_t tag)
{
    float value = 0;
    if (TIFFGetField(in, tag, &value))
        TIFFSetField(out, tag, value);
}

void CopyDescriptiveTags(TIFF* in, TIFF* out)
{
    uint32_t subfileType = 0;
    if (TIFFGetField(in, TIFFTAG_SUBFILETYPE, &subfileType))
        TIFFSetField(out, TIFFTAG_SUBFILETYPE, subfileType);
    for (ttag_t tag : {TIFFTAG_DOCUMENTNAME, TIFFTAG_IMAGEDESCRIPTION, TIFFTAG_MAKE, TIFFTAG_MODEL, TIFFTAG_PAGENAME,
                       TIFFTAG_SOFTWARE, TIFFTAG_DATETIME, TIFFTAG_ARTIST, TIFFTAG_HOSTCOMPUTER, TIFFTAG_TARGETPRINTER})
        CopyAsciiTag(in, out, tag);
    for (ttag_t tag : {TIFFTAG_XRESOLUTION, TIFFTAG_YRESOLUTION, TIFFTAG_XPOSITION, TIFFTAG_YPOSITION})
        CopyRationalTag(in, out, tag);
    CopyShortTag(in, out, TIFFTAG_RESOLUTIONUNIT);
    CopyShortTag(in, out, TIFFTAG_THRESHHOLDING);
    uint16_t page = 0, pages = 0;
    if (TIFFGetField(in, TIFFTAG_PAGENUMBER, &page, &pages))
        TIFFSetField(out, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(g_pageNumberCounter++), uint16_t(0));
}

// One page: decoded through libtiff whatever its encoding (old-style JPEG included),
// written as a JPEG-compressed page, RGB pages as YCbCr, grey pages as grey.
bool CopyTiffDirectory(TIFF* in, TIFF* out)
{
    uint32_t width = 0, height = 0;
    uint16_t samples = 1, photometric = PHOTOMETRIC_RGB;
    if (!TIFFGetField(in, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(in, TIFFTAG_IMAGELENGTH, &height) ||
        width == 0 || height == 0)
        return false;
    TIFFGetFieldDefaulted(in, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(in, TIFFTAG_PHOTOMETRIC, &photometric);
    const bool grey = samples == 1 && (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE);

    // Rows as stored, and the page keeps its orientation tag: the reader shows the copy
    // as it shows a page read from the source (turned and mirrored by the tag).
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetField(in, TIFFTAG_ORIENTATION, &orientation);
    if (orientation < ORIENTATION_TOPLEFT || orientation > ORIENTATION_LEFTBOT)
        orientation = ORIENTATION_TOPLEFT;
    std::vector<uint32_t> raster(static_cast<size_t>(width) * height);
    if (!TIFFReadRGBAImageOriented(in, width, height, raster.data(), orientation, 0))
        return false;

    const uint16_t outSamples = grey ? 1 : 3;
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, outSamples);
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(out, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_YCBCR);
    TIFFSetField(out, TIFFTAG_JPEGQUALITY, 30);
    if (!grey)
        TIFFSetField(out, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    uint32_t rowsPerStrip = TIFFDefaultStripSize(out, 0);
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, rowsPerStrip < height ? rowsPerStrip : height);
    CopyDescriptiveTags(in, out);

    std::vector<uint8_t> row(static_cast<size_t>(width) * outSamples);
    for (uint32_t y = 0; y < height; ++y) {
        const uint32_t* pixels = raster.data() + static_cast<size_t>(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[x];
            if (grey) {
                row[x] = static_cast<uint8_t>(TIFFGetR(pixel));
            } else {
                row[3 * x] = static_cast<uint8_t>(TIFFGetR(pixel));
                row[3 * x + 1] = static_cast<uint8_t>(TIFFGetG(pixel));
                row[3 * x + 2] = static_cast<uint8_t>(TIFFGetB(pixel));
            }
        }
        if (TIFFWriteScanline(out, row.data(), y, 0) < 0)
            return false;
    }
    return true;
}

// The copy's file as libtiff writes it: a write either goes whole or is a failure, kept
// with its cause (libtiff's own file functions let a short write pass as done in places,
// and its messages are silent).
struct CopyFile {
    int fd;
    int error = 0;

    static CopyFile& Of(thandle_t handle) { return *static_cast<CopyFile*>(handle); }
    static tmsize_t Read(thandle_t handle, void* data, tmsize_t size)
    {
        ssize_t n;
        do {
            n = ::read(Of(handle).fd, data, static_cast<size_t>(size));
        } while (n < 0 && errno == EINTR);
        return n;
    }
    static tmsize_t Write(thandle_t handle, void* data, tmsize_t size)
    {
        CopyFile& file = Of(handle);
        tmsize_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(file.fd, static_cast<const char*>(data) + done, static_cast<size_t>(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (!file.error)
                    file.error = n < 0 ? errno : ENOSPC;
                return -1;
            }
            done += n;
        }
        return done;
    }
    static toff_t Seek(thandle_t handle, toff_t offset, int whence)
    {
        const off_t at = ::lseek(Of(handle).fd, static_cast<off_t>(offset), whence);
        return at < 0 ? static_cast<toff_t>(-1) : static_cast<toff_t>(at);
    }
    static int Close(thandle_t handle)
    {
        CopyFile& file = Of(handle);
        // Some file systems report a full disk only when the file is closed.
        if (::close(file.fd) != 0 && !file.error && errno != EINTR)
            file.error = errno;
        return 0;
    }
    static toff_t Size(thandle_t handle)
    {
        struct stat status {};
        return ::fstat(Of(handle).fd, &status) == 0 ? static_cast<toff_t>(status.st_size) : 0;
    }
    static int Map(thandle_t, void**, toff_t*) { return 0; }
    static void Unmap(thandle_t, void*, toff_t) {}
};

}  // namespace

bool CountTiffPages(const std::string& path, TiffSourceFacts& facts)
{
    SilentOptions silent;
    facts.compressionMark = TiffSourceFacts::kNoOldJpeg;
    TiffFile tiff = OpenSourceTiff(path, "rc", silent.options);
    if (!tiff) {
        facts.compressionMark = TiffSourceFacts::kNotOpened;
        return false;
    }
    do {
        ++facts.pageCount;
        uint16_t compression = COMPRESSION_NONE;
        TIFFGetField(tiff.get(), TIFFTAG_COMPRESSION, &compression);
        if (compression == COMPRESSION_OJPEG)
            facts.compressionMark = TiffSourceFacts::kHasOldJpeg;
    } while (TIFFReadDirectory(tiff.get()));
    return true;
}

int CreateUniqueFile(const std::string& folder, const std::string& fileName, std::string& path)
{
    path.clear();
    const size_t dot = fileName.rfind('.');
    std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    // The copy's name fits where the source's did: the stem gives way to the six
    // characters that make it unique, cut between characters, never inside one.
    constexpr size_t kNameLimit = 255, kUniquePart = 7;  // "-XXXXXX"
    if (extension.size() > kNameLimit - kUniquePart - 1)
        extension.clear();
    size_t room = kNameLimit - kUniquePart - extension.size();
    if (stem.size() > room) {
        while (room > 0 && (static_cast<unsigned char>(stem[room]) & 0xC0) == 0x80)
            --room;
        stem.resize(room);
    }
    std::string name = folder;
    if (!name.empty() && name.back() != '/')
        name += '/';
    name += stem + "-XXXXXX" + extension;
    const int fd = mkstemps(name.data(), static_cast<int>(extension.size()));
    if (fd >= 0)
        path = name;
    return fd;
}

int RewriteTiffCopy(const std::string& source, int copyFd, const std::string& copyPath,
                    const TiffRewriteCallbacks& callbacks, std::string* writeFailure)
{
    SilentOptions silent;
    CopyFile copy{copyFd};
    TiffFile out(TIFFClientOpenExt(copyPath.c_str(), "w", &copy, CopyFile::Read, CopyFile::Write, CopyFile::Seek,
                                   CopyFile::Close, CopyFile::Size, CopyFile::Map, CopyFile::Unmap, silent.options));
    if (!out) {
        close(copyFd);
        return kRewriteCopyNotCreated;
    }
    TiffFile in = OpenSourceTiff(source, "r", silent.options);
    if (!in)
        return kRewriteSourceNotOpened;
    // A page that could not be written is not a page that could not be read: the copy
    // lacks it and every page after it.
    auto notWritten = [&] {
        if (writeFailure)
            *writeFailure = std::strerror(copy.error);
        return kRewriteCopyNotWritten;
    };

    int pageIndex = 0;
    auto show = [&](int index) {
        if (callbacks.showPage)
            callbacks.showPage(index);
    };
    show(pageIndex);
    try {
        do {
            if (callbacks.cancelled && callbacks.cancelled())
                break;
            const bool copied = CopyTiffDirectory(in.get(), out.get()) && TIFFWriteDirectory(out.get());
            if (copy.error)
                return notWritten();
            if (!copied)
                return pageIndex == 0 ? kRewriteFirstPageFailed : kRewriteDone;
            show(++pageIndex);
        } while (TIFFReadDirectory(in.get()));
    } catch (...) {
        return kRewriteFault;
    }
    out.reset();  // what libtiff still holds is written, and the file closed
    if (copy.error)
        return notWritten();
    show(pageIndex + 1);
    return kRewriteDone;
}

}  // namespace velmora
