// What a loader found out about an image and how its data is produced at write time.
// The data itself is never held: a stream data provider reads the source again.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

namespace velmora::pdf {

enum class ColourModel { Gray, RGB, CMYK, Indexed };

struct ImageDescription {
    int width = 0, height = 0;
    double dpiX = 0, dpiY = 0;  // 0: the file names no resolution (of the stored pixels)
    int orientation = 1;        // how the stored pixels are shown (ShownOrientation.h)
    int bitsPerComponent = 8;
    ColourModel model = ColourModel::RGB;
    std::string palette;        // Indexed: RGB triples
    std::string iccProfile;     // an embedded profile, empty when none
    std::vector<double> decode; // a /Decode array, empty for the default
    std::vector<int> colourKey; // a /Mask colour-key array, empty when none
    bool colourSpaceInData = false;  // JPEG 2000 carries its own colour space
    int minVersion = 13;        // the PDF version the image needs (13 = 1.3)

    std::string filter;         // "/DCTDecode", "/JPXDecode", "/FlateDecode"
    QPDFObjectHandle decodeParms = QPDFObjectHandle::newNull();
    std::shared_ptr<QPDFObjectHandle::StreamDataProvider> data;
    unsigned long long dataLength = 0;  // bytes `data` produces, when known at load; else 0

    // Alpha as a grey image of the same size; needs PDF 1.4.
    std::shared_ptr<ImageDescription> softMask;

    int components() const;
};

// Colour components of a model (Indexed: 1).
int ComponentsOf(ColourModel model);

}  // namespace velmora::pdf
