/*
 * Builds an image XObject from an ImageDescription. MakeImageXObject refuses images that need a
 * newer PDF and fills the image dictionary. It adds a colour space from ColourSpace unless the
 * data carries its own, then hands the data provider to qpdf, which reads it at write time. A soft
 * mask becomes a second XObject built by the same function.
 */
#include "pdf/image/ImageXObject.h"

#include "pdf/ErrorNumbers.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

const char* DeviceSpace(int components)
{
    // Any component count other than 1 or 4 maps to RGB.
    return components == 1 ? "/DeviceGray" : components == 4 ? "/DeviceCMYK" : "/DeviceRGB";
}

QPDFObjectHandle ColourSpace(QPDF& qpdf, const ImageDescription& image)
{
    // An indexed palette holds RGB triples, so its base space always has 3 components.
    int components = image.model == ColourModel::Indexed ? 3 : image.components();
    QPDFObjectHandle base = QPDFObjectHandle::newName(DeviceSpace(components));
    if (!image.iccProfile.empty()) {
        // The profile becomes a stream of its own; /Alternate names the device space a reader may
        // use instead.
        QPDFObjectHandle profile = qpdf.newStream(image.iccProfile);
        profile.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(components));
        profile.getDict().replaceKey("/Alternate", base);
        base = QPDFObjectHandle::newArray({QPDFObjectHandle::newName("/ICCBased"), profile});
    }
    if (image.model != ColourModel::Indexed) return base;
    // The /Indexed high value is the last valid index: a 768-byte palette gives 256 entries and a
    // high value of 255.
    int entries = static_cast<int>(image.palette.size() / 3);
    return QPDFObjectHandle::newArray({QPDFObjectHandle::newName("/Indexed"), base,
                                       QPDFObjectHandle::newInteger(entries - 1),
                                       QPDFObjectHandle::newString(image.palette)});
}

}  // namespace

int ComponentsOf(ColourModel model)
{
    switch (model) {
    case ColourModel::Gray:
    case ColourModel::Indexed:
        return 1;
    case ColourModel::CMYK:
        return 4;
    case ColourModel::RGB:
        break;
    }
    // RGB breaks out of the switch and reaches this return.
    return 3;
}

int ImageDescription::components() const
{
    return ComponentsOf(model);
}

QPDFObjectHandle MakeImageXObject(QPDF& qpdf, const ImageDescription& image, int compatibility,
                                  const std::string& path)
{
    // A minVersion of 15 yields the text "PDF 1.5"; with compatibility 14, such an image is
    // refused.
    if (image.minVersion > compatibility)
        throw PdfLibError(kImageNeedsNewerPdf, "Image '" + path + "' needs PDF 1." +
                                                   std::to_string(image.minVersion - 10) + " or above");
    QPDFObjectHandle stream = qpdf.newStream();
    QPDFObjectHandle dict = stream.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(image.width));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(image.height));
    // Data with its own colour space gets /ColorSpace only when an ICC profile overrides it, and
    // it never gets /BitsPerComponent.
    if (!image.colourSpaceInData || !image.iccProfile.empty()) dict.replaceKey("/ColorSpace", ColourSpace(qpdf, image));
    if (!image.colourSpaceInData) dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(image.bitsPerComponent));
    if (!image.decode.empty()) {
        QPDFObjectHandle decode = QPDFObjectHandle::newArray();
        // Each entry is written with one decimal place, with trailing zeros trimmed.
        for (double v : image.decode) decode.appendItem(QPDFObjectHandle::newReal(v, 1, true));
        dict.replaceKey("/Decode", decode);
    }
    if (!image.colourKey.empty()) {
        QPDFObjectHandle mask = QPDFObjectHandle::newArray();
        for (int v : image.colourKey) mask.appendItem(QPDFObjectHandle::newInteger(v));
        dict.replaceKey("/Mask", mask);
    }
    // PDF 1.3 has no soft masks: the image is then drawn opaque.
    if (image.softMask && compatibility >= 14)
        dict.replaceKey("/SMask", MakeImageXObject(qpdf, *image.softMask, compatibility, path));
    // The provider is not called here; qpdf asks it for the bytes when the file is written.
    stream.replaceStreamData(image.data, QPDFObjectHandle::newName(image.filter), image.decodeParms);
    // A length known now lets the writer send the data to the output in pieces instead of
    // holding it whole (a buffer grown by doubling held a 4 MB image three times over); data
    // of another length when it is written fails the image.
    if (image.dataLength > 0)
        dict.replaceKey("/Length", QPDFObjectHandle::newInteger(static_cast<long long>(image.dataLength)));
    return stream;
}

}  // namespace velmora::pdf
