#include "pdf/image/ImageFormat.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "pdf/ErrorNumbers.h"
#include "pdf/image/Formats.h"
#include "pdf/image/IccProfile.h"
#include "pdf/options/OptionList.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

const std::vector<const ImageFormat*>& ImageFormats()
{
    static const std::vector<const ImageFormat*> formats{&JpegFormat(), &Jpeg2000Format(), &PngFormat(),
                                                         &GifFormat(),  &BmpFormat(),      &TiffFormat()};
    return formats;
}

ImageDescription LoadImageFile(const std::string& type, const ImageRequest& request)
{
    const std::string& path = request.path;
    std::string wanted = LowerAscii(type);
    const ImageFormat* asked = nullptr;
    for (const ImageFormat* format : ImageFormats())
        if (wanted == format->name()) asked = format;
    if (!asked && wanted != "auto") throw PdfLibError(kBadParameter, "Unknown image type '" + type + "'");

    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw PdfLibError(kImageCannotLoad, "Image '" + path + "' is not a readable file");
    unsigned char head[16] = {};
    size_t size = 0;
    {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
        if (!file) throw PdfLibError(kImageCannotLoad, "Image '" + path + "' cannot be opened");
        size = std::fread(head, 1, sizeof head, file.get());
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
        if (!request.honourIccProfile)
            image.iccProfile.clear();
        else if (!IsUsableIccProfile(image.iccProfile, image.model == ColourModel::Indexed ? 3 : image.components()))
            throw PdfLibError(kImageIccProfile, "The colour profile embedded in '" + path + "' cannot be used");
    }
    return image;
}

}  // namespace velmora::pdf
