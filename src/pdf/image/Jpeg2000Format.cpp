// JPEG 2000, as a JP2 file or a raw codestream: the header is read with openjpeg and the
// file goes into the PDF unchanged (JPXDecode, PDF 1.5). The file carries its own colour
// space; the resolution comes from the JP2 resolution box.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <openjpeg.h>

#include "pdf/image/ImageFile.h"
#include "pdf/ErrorNumbers.h"
#include "pdf/image/Formats.h"
#include "pdf/image/RowSource.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

// The JP2 signature box, which makes up a JP2 file's first 12 bytes. A raw codestream instead
// opens with the SOC marker followed by the SIZ marker.
constexpr unsigned char kJp2Signature[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', '\r', '\n', 0x87, '\n'};
constexpr unsigned char kCodestream[4] = {0xFF, 0x4F, 0xFF, 0x51};

// Discards openjpeg's messages; failures show up in the return values that load checks.
void Quiet(const char*, void*) {}

// Big-endian reads; callers must provide at least 4 or 2 bytes at p, respectively.
uint32_t Be32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t Be16(const unsigned char* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

// An openjpeg input stream over the already open file (read from its start).
opj_stream_t* StreamOver(FILE* file, uint64_t size)
{
    // Rewinds, because checkStructure has moved the file position.
    if (std::fseek(file, 0, SEEK_SET) != 0) return nullptr;
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    if (!stream) return nullptr;
    // There is no free function: the FILE stays owned by the caller, which destroys the stream
    // before the file is closed.
    opj_stream_set_user_data(stream, file, nullptr);
    opj_stream_set_user_data_length(stream, size);
    opj_stream_set_read_function(stream, [](void* buffer, OPJ_SIZE_T length, void* data) -> OPJ_SIZE_T {
        const size_t n = std::fread(buffer, 1, length, static_cast<FILE*>(data));
        // openjpeg takes (OPJ_SIZE_T)-1 as the end of data, so a read of zero bytes is reported
        // that way.
        return n > 0 ? n : static_cast<OPJ_SIZE_T>(-1);
    });
    opj_stream_set_skip_function(stream, [](OPJ_OFF_T length, void* data) -> OPJ_OFF_T {
        // A skip succeeds by returning the full length and fails with -1.
        return fseeko(static_cast<FILE*>(data), length, SEEK_CUR) == 0 ? length : -1;
    });
    opj_stream_set_seek_function(stream, [](OPJ_OFF_T offset, void* data) -> OPJ_BOOL {
        return fseeko(static_cast<FILE*>(data), offset, SEEK_SET) == 0;
    });
    return stream;
}

// A box's four-character type and its payload range in the file, with the header excluded.
struct Box {
    std::string type;
    uint64_t dataStart, dataEnd;
};

// The boxes directly inside [start, end) of the file, read header by header; a box that
// runs past the end means the file is cut short.
std::vector<Box> Boxes(FILE* file, uint64_t start, uint64_t end, bool& truncated)
{
    std::vector<Box> boxes;
    uint64_t at = start;
    unsigned char header[16];
    // Stops when fewer than 8 bytes remain for a header. A failed seek or read also ends the list,
    // without marking it truncated.
    while (at + 8 <= end) {
        if (std::fseek(file, long(at), SEEK_SET) != 0 || std::fread(header, 1, 8, file) != 8) break;
        uint64_t length = Be32(header);
        uint64_t headerSize = 8;
        // A length of 1 means a 64-bit length follows the type, which makes the header 16 bytes.
        if (length == 1) {
            if (at + 16 > end || std::fread(header + 8, 1, 8, file) != 8) break;
            length = (uint64_t(Be32(header + 8)) << 32) | Be32(header + 12);
            headerSize = 16;
        } else if (length == 0) {
            length = end - at;  // the last box runs to the end
        }
        // For example, a box at offset 100 with length 50, inside a range ending at 140, would end
        // at 150, so the file counts as cut short.
        if (length < headerSize || at + length > end) {
            truncated = true;
            break;
        }
        // Header bytes 4 to 7 hold the box type.
        boxes.push_back({std::string(reinterpret_cast<const char*>(header + 4), 4), at + headerSize, at + length});
        at += length;
    }
    return boxes;
}

// Resolution in dots per inch from a 'resc' or 'resd' box.
bool ReadResolution(FILE* file, const Box& box, double& dpiX, double& dpiY)
{
    unsigned char p[10];
    if (box.dataEnd - box.dataStart < 10 || std::fseek(file, long(box.dataStart), SEEK_SET) != 0 ||
        std::fread(p, 1, 10, file) != 10)
        return false;
    // Each resolution is numerator / denominator times 10 to the exponent, per metre; multiplying
    // by 0.0254 gives dots per inch. A vertical numerator of 11811 with denominator 1 and exponent
    // 0 gives about 300 dpi.
    double vn = Be16(p), vd = Be16(p + 2), hn = Be16(p + 4), hd = Be16(p + 6);
    int ve = static_cast<signed char>(p[8]), he = static_cast<signed char>(p[9]);
    // A zero in any part would give zero or infinite dpi, so the box is ignored and false is
    // returned.
    if (vd == 0 || hd == 0 || vn == 0 || hn == 0) return false;
    dpiY = vn / vd * std::pow(10.0, ve) * 0.0254;
    dpiX = hn / hd * std::pow(10.0, he) * 0.0254;
    return true;
}

class Jpeg2000 : public ImageFormat {
public:
    const char* name() const override { return "jpeg2000"; }

    bool recognises(const unsigned char* head, size_t size) const override
    {
        return (size >= 12 && std::memcmp(head, kJp2Signature, 12) == 0) ||
               (size >= 4 && std::memcmp(head, kCodestream, 4) == 0);
    }

    ImageDescription load(const ImageRequest& request) const override
    {
        const std::string& path = request.path;
        ImageDescription image;
        bool jp2 = false;
        std::unique_ptr<FILE, int (*)(FILE*)> file(OpenImageStream(path), &std::fclose);
        if (!file) throw PdfLibError(kImageCannotLoad, "JPEG 2000 image '" + path + "' cannot be opened");
        // The file size bounds the box walk and is also the stream's data length.
        const uint64_t size = FileSize(path);
        {
            unsigned char head[12] = {};
            // Reads the head again to tell a container from a bare codestream; the codec choice
            // below follows from it.
            jp2 = std::fread(head, 1, 12, file.get()) == 12 && std::memcmp(head, kJp2Signature, 12) == 0;
            // Runs before openjpeg, and for JP2 it fills dpiX and dpiY from the header box.
            checkStructure(file.get(), size, jp2, path, image);
        }

        opj_codec_t* codec = opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
        opj_set_info_handler(codec, Quiet, nullptr);
        opj_set_warning_handler(codec, Quiet, nullptr);
        opj_set_error_handler(codec, Quiet, nullptr);
        opj_dparameters_t parameters;
        opj_set_default_decoder_parameters(&parameters);
        opj_stream_t* stream = StreamOver(file.get(), size);
        opj_image_t* header = nullptr;
        // Short-circuits: the decoder is set up only when a stream exists, and only a header read
        // that succeeded and gave an image is used.
        bool ok = stream && opj_setup_decoder(codec, &parameters) && opj_read_header(stream, codec, &header) && header;
        int components = 0;
        if (ok) {
            // The size is that of the image area, from x0 to x1 and from y0 to y1 on the reference
            // grid.
            image.width = static_cast<int>(header->x1 - header->x0);
            image.height = static_cast<int>(header->y1 - header->y0);
            components = static_cast<int>(header->numcomps);
            // Only the size and component count are kept; the header is freed at once.
            opj_image_destroy(header);
        }
        if (stream) opj_stream_destroy(stream);
        opj_destroy_codec(codec);
        // Thrown only after the stream and codec are destroyed.
        if (!ok || image.width <= 0 || image.height <= 0)
            throw PdfLibError(kImageCannotLoad, "JPEG 2000 image '" + path + "' is damaged");
        CheckPixelLimit(request, image.width, image.height);

        // Two components count as grey, and five or more count as CMYK.
        image.model = components >= 4 ? ColourModel::CMYK : components >= 3 ? ColourModel::RGB : ColourModel::Gray;
        image.bitsPerComponent = 8;
        // Without its own colour handling (honoriccprofile=false) the image gets a device
        // colour space by its number of components.
        image.colourSpaceInData = request.honourIccProfile;
        // JPXDecode needs PDF 1.5, so MakeImageXObject refuses this image for older output.
        image.minVersion = 15;
        image.filter = "/JPXDecode";
        UseFileBytes(image, path);
        return image;
    }

private:
    // Throws when the file is incomplete. truncated is shared by reference through every nested
    // Boxes call, so damage at any level counts.
    static void checkStructure(FILE* file, uint64_t size, bool jp2, const std::string& path, ImageDescription& image)
    {
        bool truncated = false;
        if (!jp2) {
            // A codestream ends with its EOC marker.
            unsigned char end[2] = {};
            // Checking size < 4 first keeps size - 2 from wrapping; the last two bytes must be FF
            // D9.
            truncated = size < 4 || std::fseek(file, long(size - 2), SEEK_SET) != 0 ||
                        std::fread(end, 1, 2, file) != 2 || end[0] != 0xFF || end[1] != 0xD9;
        } else {
            bool hasCodestream = false;
            // Walks the top-level boxes, then the jp2h box, its res box, and the resc or resd
            // boxes inside that.
            for (const Box& box : Boxes(file, 0, size, truncated)) {
                if (box.type == "jp2c") hasCodestream = true;
                if (box.type != "jp2h") continue;
                for (const Box& inner : Boxes(file, box.dataStart, box.dataEnd, truncated)) {
                    if (inner.type != "res ") continue;
                    // The first resolution box that reads successfully wins, because dpiX stays 0
                    // until one does.
                    for (const Box& res : Boxes(file, inner.dataStart, inner.dataEnd, truncated))
                        if ((res.type == "resc" || res.type == "resd") && image.dpiX == 0)
                            ReadResolution(file, res, image.dpiX, image.dpiY);
                }
            }
            // A JP2 without a jp2c codestream box has no image data.
            truncated = truncated || !hasCodestream;
        }
        if (truncated) throw PdfLibError(kImageCannotLoad, "JPEG 2000 image '" + path + "' is cut short or damaged");
    }
};

}  // namespace

const ImageFormat& Jpeg2000Format()
{
    // Created on the first call and shared by every later call.
    static const Jpeg2000 format;
    return format;
}

}  // namespace velmora::pdf
