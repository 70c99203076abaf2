// JPEG: the header is read with libjpeg; the file goes into the PDF unchanged
// (DCTDecode). CMYK written by Adobe software stores inverted values. A camera's Exif
// orientation is kept as the image's orientation: the placement turns the picture, the
// data stays as stored.
#include <csetjmp>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "pdf/image/ExifOrientation.h"
#include "pdf/image/ImageFile.h"
#include "pdf/ErrorNumbers.h"
#include "pdf/image/Formats.h"
#include "pdf/image/RowSource.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr, int) {}

// A complete JPEG ends its scans with an EOI marker (FF D9). Inside scan data FF is always
// followed by 00 or a restart marker, so an FF D9 after the scan start is the real end.
// The search runs backwards from the end of the file, where the marker normally sits.
bool HasEndMarkerAfter(FILE* file, long scanStart)
{
    constexpr long kChunk = 4096;
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const long fileEnd = std::ftell(file);
    std::vector<unsigned char> chunk(kChunk + 1);
    for (long end = fileEnd; end > scanStart;) {
        long begin = std::max(scanStart, end - kChunk);
        long stop = std::min(fileEnd, end + 1);  // one byte shared with the chunk after
        size_t size = static_cast<size_t>(stop - begin);
        if (std::fseek(file, begin, SEEK_SET) != 0 || std::fread(chunk.data(), 1, size, file) != size) return false;
        for (size_t i = size - 1; i > 0; --i)
            if (chunk[i] == 0xD9 && chunk[i - 1] == 0xFF) return true;
        end = begin;
    }
    return false;
}

class Jpeg : public ImageFormat {
public:
    const char* name() const override { return "jpeg"; }

    bool recognises(const unsigned char* head, size_t size) const override
    {
        return size >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
    }

    ImageDescription load(const ImageRequest& request) const override
    {
        const std::string& path = request.path;
        std::unique_ptr<FILE, int (*)(FILE*)> file(OpenImageStream(path), &std::fclose);
        if (!file) throw PdfLibError(kImageCannotLoad, "JPEG image '" + path + "' cannot be opened");

        ImageDescription image;
        jpeg_decompress_struct info{};
        JpegErrorManager errors{};
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = OnJpegError;
        errors.base.emit_message = IgnoreJpegMessage;
        if (setjmp(errors.jump)) {
            jpeg_destroy_decompress(&info);
            throw PdfLibError(kImageCannotLoad, "JPEG image '" + path + "' is damaged: " + errors.message);
        }
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file.get());
        jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
        jpeg_read_header(&info, TRUE);

        image.width = static_cast<int>(info.image_width);
        image.height = static_cast<int>(info.image_height);
        int components = info.num_components;
        bool precisionOk = info.data_precision == 8;
        // A damaged table marker is skipped by the header reader; the frame then names a
        // quantisation table that was never defined.
        bool tablesOk = true;
        for (int c = 0; c < info.num_components; ++c) {
            int table = info.comp_info[c].quant_tbl_no;
            tablesOk = tablesOk && table >= 0 && table < NUM_QUANT_TBLS && info.quant_tbl_ptrs[table];
        }
        if (info.saw_JFIF_marker && info.X_density > 0 && info.Y_density > 0) {
            double perInch = info.density_unit == 1 ? 1.0 : info.density_unit == 2 ? 2.54 : 0.0;
            image.dpiX = info.X_density * perInch;
            image.dpiY = info.Y_density * perInch;
        }
        bool adobe = info.saw_Adobe_marker;
        // Where the scan data begins: what libjpeg read minus what it still buffers.
        long scanStart = std::ftell(file.get()) - static_cast<long>(info.src->bytes_in_buffer);
        JOCTET* icc = nullptr;
        unsigned int iccLength = 0;
        if (jpeg_read_icc_profile(&info, &icc, &iccLength) && icc) {
            image.iccProfile.assign(reinterpret_cast<char*>(icc), iccLength);
            std::free(icc);
        }
        for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next)
            if (marker->marker == JPEG_APP0 + 1 && IsJpegExifSegment(marker->data, marker->data_length)) {
                image.orientation = JpegExifOrientation(marker->data, marker->data_length);
                break;
            }
        jpeg_destroy_decompress(&info);

        CheckPixelLimit(request, image.width, image.height);
        if (!tablesOk)
            throw PdfLibError(kImageCannotLoad, "JPEG image '" + path + "' is damaged (a quantisation table is missing)");
        if (!HasEndMarkerAfter(file.get(), scanStart))
            throw PdfLibError(kImageCannotLoad, "JPEG image '" + path + "' is cut short (no end marker)");
        if (!precisionOk) throw PdfLibError(kImageUnsupported, "JPEG image '" + path + "' is not 8-bit");
        switch (components) {
        case 1:
            image.model = ColourModel::Gray;
            break;
        case 3:
            image.model = ColourModel::RGB;
            break;
        case 4:
            image.model = ColourModel::CMYK;
            if (adobe) image.decode = {1, 0, 1, 0, 1, 0, 1, 0};
            break;
        default:
            throw PdfLibError(kImageUnsupported,
                              "JPEG image '" + path + "' has " + std::to_string(components) + " colour components");
        }
        image.bitsPerComponent = 8;
        image.filter = "/DCTDecode";
        UseFileBytes(image, path);
        return image;
    }
};

}  // namespace

const ImageFormat& JpegFormat()
{
    static const Jpeg format;
    return format;
}

}  // namespace velmora::pdf
