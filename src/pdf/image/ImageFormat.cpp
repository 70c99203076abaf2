/*
 * Resolves an image file to a loader. LoadImageFile checks the requested type name against the
 * registry and reads up to 16 bytes from the start of the file. It lets each format test that head
 * and rejects a file whose content is of another type than asked. The chosen loader then describes
 * the image, and its embedded ICC profile is either dropped or checked. CheckPixelLimit is the
 * shared size guard that loaders call before decoding.
 */
#include "pdf/image/ImageFormat.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "pdf/ErrorNumbers.h"
#include "pdf/image/Formats.h"
#include "pdf/image/IccProfile.h"
#include "pdf/options/OptionList.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

const std::vector<const ImageFormat*>& ImageFormats()
{
    // Order matters here: the detection loop keeps the last format that recognises the head.
    static const std::vector<const ImageFormat*> formats{&JpegFormat(), &Jpeg2000Format(), &PngFormat(),
                                                         &GifFormat(),  &BmpFormat(),      &TiffFormat()};
    return formats;
}

void CheckPixelLimit(const ImageRequest& request, long long width, long long height)
{
    // Compares width against maxPixels / height, so the product is never formed. With maxPixels
    // 1000, an image of 40 by 30 pixels gives 40 > 33 and is refused. Non-positive sizes pass this
    // check.
    if (request.maxPixels != 0 && width > 0 && height > 0 &&
        static_cast<unsigned long long>(width) > request.maxPixels / static_cast<unsigned long long>(height))
        throw PdfLibError(kImageUnsupported, "Image '" + request.path + "' has more pixels than allowed here");
}

ImageDescription LoadImageFile(const std::string& type, const ImageRequest& request)
{
    const std::string& path = request.path;
    std::string wanted = LowerAscii(type);
    const ImageFormat* asked = nullptr;
    for (const ImageFormat* format : ImageFormats())
        if (wanted == format->name()) asked = format;
    if (!asked && wanted != "auto") throw PdfLibError(kBadParameter, "Unknown image type '" + type + "'");

    unsigned char head[16] = {};
    size_t size = 0;
    {
        RegularFile file(path);
        if (file.notRegular() || file.missing())
            throw PdfLibError(kImageCannotLoad, "Image '" + path + "' is not a readable file");
        if (!file.ok()) throw PdfLibError(kImageCannotLoad, "Image '" + path + "' cannot be opened: " + file.reason());
        ssize_t n;
        do {
            // pread at offset 0 is retried when a signal interrupts it. A short file yields fewer
            // bytes, and that count is what each recognises receives.
            n = ::pread(file.fd(), head, sizeof head, 0);
        } while (n < 0 && errno == EINTR);
        if (n < 0) throw PdfLibError(kImageCannotLoad, "Image '" + path + "' cannot be read: " + std::strerror(errno));
        size = static_cast<size_t>(n);
    }
    if (size == 0) throw PdfLibError(kImageCannotLoad, "Image '" + path + "' is empty");

    const ImageFormat* found = nullptr;
    for (const ImageFormat* format : ImageFormats())
        if (format->recognises(head, size)) found = format;
    if (!found) throw PdfLibError(kImageWrongType, "'" + path + "' is not an image file of a known type");
    if (asked && asked != found)
        throw PdfLibError(kImageWrongType, "'" + path + "' is not a " + asked->name() + " image (it is " +
                                               found->name() + ")");

    ImageDescription image = found->load(request);
    if (!image.iccProfile.empty()) {
        // Indexed images check the profile against 3 components, because the palette holds RGB
        // colours.
        if (!request.honourIccProfile)
            image.iccProfile.clear();
        else if (!IsUsableIccProfile(image.iccProfile, image.model == ColourModel::Indexed ? 3 : image.components()))
            throw PdfLibError(kImageIccProfile, "The colour profile embedded in '" + path + "' cannot be used");
    }
    return image;
}

}  // namespace velmora::pdf
