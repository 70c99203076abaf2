// GIF: the first frame, decoded through giflib into palette indices and Flate-compressed;
// the transparent index of the frame's graphic control becomes a colour-key mask.
#include <cstring>
#include <memory>
#include <vector>

#include <gif_lib.h>

#include "pdf/ErrorNumbers.h"
#include "pdf/image/Formats.h"
#include "pdf/image/ImageFile.h"
#include "pdf/image/RowSource.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

// The first frame's size, interlace flag and colour table, filled once when a GifReader opens.
// transparentIndex stays -1 unless a graphic control extension before the frame names an index.
// palette holds three bytes per entry, so 256 colours give 768 bytes.
struct GifFrame {
    int width = 0, height = 0;
    bool interlaced = false;
    int transparentIndex = -1;
    std::string palette;
};

// Deleter for the decoder handle that GifReader holds; the error code from closing is not looked
// at.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// A GIF file positioned at the pixel data of its first frame.
class GifReader {
public:
    explicit GifReader(const std::string& path) : path_(path)
    {
        int error = 0;
        // Owned from here on, so a damaged file that fails below is closed too.
        const int fd = OpenImageDescriptor(path);
        if (fd < 0) fail(D_GIF_ERR_OPEN_FAILED);
        // The decoder owns the descriptor from here, failing or not.
        gif_.reset(DGifOpenFileHandle(fd, &error));
        if (!gif_) fail(error);
        // Leaves the decoder at the first frame's pixel data, so the next readLine call yields
        // that frame's first stored row.
        seekFirstFrame();
    }

    const GifFrame& frame() const { return frame_; }

    // Decodes the next stored row as width palette indices into out, which must hold that many
    // bytes. An interlaced frame's rows come in pass order, not top to bottom.
    void readLine(unsigned char* out)
    {
        if (DGifGetLine(gif_.get(), out, frame_.width) != GIF_OK) fail(gif_->Error);
    }

    // Marked noreturn so that callers can use it as the whole branch of an if. GifErrorString may
    // give null for an unknown code, hence the fallback text.
    [[noreturn]] void fail(int error) const
    {
        const char* text = GifErrorString(error);
        throw PdfLibError(kImageCannotLoad, "GIF image '" + path_ + "' cannot be read: " + (text ? text : "unknown error"));
    }

private:
    void seekFirstFrame()
    {
        GifRecordType type;
        do {
            if (DGifGetRecordType(gif_.get(), &type) != GIF_OK) fail(gif_->Error);
            if (type == EXTENSION_RECORD_TYPE) {
                int code = 0;
                GifByteType* block = nullptr;
                if (DGifGetExtension(gif_.get(), &code, &block) != GIF_OK) fail(gif_->Error);
                // block[0] is the sub-block's length, and the graphic control data needs at least
                // 4 bytes. A later control block before the frame overrides an earlier one. giflib
                // reports "no transparency" as -1.
                if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                    GraphicsControlBlock control;
                    if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                        frame_.transparentIndex = control.TransparentColor;
                }
                // Each extension is drained sub-block by sub-block until giflib returns null, so
                // that the next record type is read from the right place.
                while (block) {
                    if (DGifGetExtensionNext(gif_.get(), &block) != GIF_OK) fail(gif_->Error);
                }
            } else if (type == IMAGE_DESC_RECORD_TYPE) {
                if (DGifGetImageDesc(gif_.get()) != GIF_OK) fail(gif_->Error);
                frame_.width = gif_->Image.Width;
                frame_.height = gif_->Image.Height;
                frame_.interlaced = gif_->Image.Interlace;
                // A frame's local colour table takes precedence over the global one; with neither,
                // there is nothing to map the indices to.
                const ColorMapObject* map = gif_->Image.ColorMap ? gif_->Image.ColorMap : gif_->SColorMap;
                if (!map) throw PdfLibError(kImageCannotLoad, "GIF image '" + path_ + "' has no colour table");
                for (int i = 0; i < map->ColorCount; ++i) {
                    frame_.palette.push_back(char(map->Colors[i].Red));
                    frame_.palette.push_back(char(map->Colors[i].Green));
                    frame_.palette.push_back(char(map->Colors[i].Blue));
                }
                // Stops at the first image descriptor; later frames are never read.
                return;
            }
        } while (type != TERMINATE_RECORD_TYPE);
        // Reached when the terminator comes before any image descriptor.
        throw PdfLibError(kImageCannotLoad, "GIF image '" + path_ + "' has no frames");
    }

    std::string path_;
    std::unique_ptr<GifFileType, GifCloser> gif_;
    GifFrame frame_;
};

// Produces the frame's rows top to bottom for the Flate writer. Each instance reads the file anew
// through its own GifReader.
class GifRowSource : public RowSource {
public:
    explicit GifRowSource(const std::string& path) : reader_(path)
    {
        const GifFrame& f = reader_.frame();
        // The size check divides rather than multiplies, so width times height cannot overflow;
        // std::max avoids dividing by zero when the width is zero.
        if (f.interlaced) {
            // Interlaced rows arrive in four passes; the frame is gathered whole.
            if (size_t(f.height) > kMaxBufferedImageBytes / std::max(f.width, 1))
                throw PdfLibError(kImageUnsupported, "Interlaced GIF image '" + path + "' is too large");
            whole_.resize(size_t(f.width) * f.height);
            // The start and step of each interlace pass. For height 10 the rows arrive as 0, 8,
            // then 4, then 2, 6, then 1, 3, 5, 7, 9, and each is stored at its own place in
            // whole_.
            static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = kStart[pass]; y < f.height; y += kStep[pass])
                    reader_.readLine(whole_.data() + size_t(y) * f.width);
        }
    }

    // out must hold width bytes. For interlaced files y_ indexes the buffered frame; other files
    // are decoded row by row as asked.
    void readRow(unsigned char* out) override
    {
        const GifFrame& f = reader_.frame();
        if (f.interlaced)
            std::memcpy(out, whole_.data() + size_t(y_) * f.width, f.width);
        else
            reader_.readLine(out);
        ++y_;
    }

private:
    GifReader reader_;
    std::vector<unsigned char> whole_;
    int y_ = 0;
};

class Gif : public ImageFormat {
public:
    const char* name() const override { return "gif"; }

    bool recognises(const unsigned char* head, size_t size) const override
    {
        // Both GIF signatures are six bytes long, so a shorter head is never taken for a GIF.
        return size >= 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0);
    }

    ImageDescription load(const ImageRequest& request) const override
    {
        const std::string& path = request.path;
        ImageDescription image;
        {
            // The reader lives only in this block, so the file is closed again before load
            // returns. The pixels are decoded later through the factory below.
            GifReader reader(path);
            const GifFrame& f = reader.frame();
            if (f.width <= 0 || f.height <= 0)
                throw PdfLibError(kImageCannotLoad, "GIF image '" + path + "' has a frame without pixels");
            image.width = f.width;
            image.height = f.height;
            CheckPixelLimit(request, image.width, image.height);
            image.palette = f.palette;
            // A colour-key range [i, i] masks exactly the pixels of palette index i.
            if (f.transparentIndex >= 0) image.colourKey = {f.transparentIndex, f.transparentIndex};
        }
        image.model = ColourModel::Indexed;
        // Indexed at 8 bits means one byte per pixel, so a row is width bytes, as passed below.
        image.bitsPerComponent = 8;
        // Captures the path by value, because the factory outlives this call and opens a new
        // GifRowSource each time it runs.
        RowSourceFactory open = [path] { return std::make_unique<GifRowSource>(path); };
        UseFlateRows(image, open, size_t(image.width), path);
        return image;
    }
};

}  // namespace

const ImageFormat& GifFormat()
{
    // Created on the first call and shared by every later call.
    static const Gif format;
    return format;
}

}  // namespace velmora::pdf
