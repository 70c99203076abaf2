// The Exif orientation as cameras write it, and damaged Exif data, which shows the
// picture as stored instead of failing it.
#include <string>

#include <gtest/gtest.h>

#include "fixtures/Fixtures.h"
#include "pdf/image/ExifOrientation.h"

namespace velmora::pdf {
namespace {

// Passes the string's bytes as a pointer and length, so cases can be built with string edits and
// may hold zero bytes.
int Orientation(const std::string& tiff)
{
    return ExifTiffOrientation(reinterpret_cast<const unsigned char*>(tiff.data()), tiff.size());
}

// The payload given here starts with the six-byte Exif identifier, and the TIFF data follows it.
int JpegOrientation(const std::string& payload)
{
    return JpegExifOrientation(reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
}

TEST(ExifOrientationTest, EveryValueInBothByteOrders)
{
    // Each of the eight orientation values is checked in both byte orders, and a failure names the
    // value and the order.
    for (bool bigEndian : {false, true})
        for (int tag = 1; tag <= 8; ++tag) {
            const std::string tiff = test::ExifTiffData(tag, bigEndian);
            EXPECT_EQ(Orientation(tiff), tag) << tag << (bigEndian ? " MM" : " II");
            // The explicit length 6 keeps both zero bytes, which a bare literal would cut off at
            // the first one.
            EXPECT_EQ(JpegOrientation(std::string("Exif\0\0", 6) + tiff), tag) << tag;
        }
}

TEST(ExifOrientationTest, DamagedOrForeignDataShowsThePictureAsStored)
{
    const std::string good = test::ExifTiffData(6);
    std::string countTooLarge = good;
    // The resize keeps the 8-byte header, the two-byte count and only the first 12-byte entry.
    countTooLarge[8] = '\x40';  // 64 entries claimed, three there
    countTooLarge.resize(8 + 2 + 12);
    std::string farDirectory = good;
    // Bytes 4 to 7 hold the offset of the first directory; these values put it far beyond the
    // data.
    farDirectory[4] = '\xF0', farDirectory[5] = '\xFF', farDirectory[6] = '\xFF', farDirectory[7] = '\xFF';
    std::string longType = good;
    // Past the header, the count and the first entry lies the orientation entry, whose type field
    // starts two bytes in.
    longType[8 + 2 + 12 + 2] = 4;  // the orientation entry claims a LONG
    std::string outOfRange = test::ExifTiffData(9);
    const struct {
        const char* what;
        std::string tiff;
    } cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 8)},
        {"no byte order mark", "XX" + good.substr(2)},
        {"not 42", good.substr(0, 2) + std::string("\x2B\0", 2) + good.substr(4)},
        {"directory cut short", good.substr(0, 8 + 2 + 12 + 6)},
        {"more entries claimed than there are", countTooLarge},
        {"directory beyond the end", farDirectory},
        {"wrong type", longType},
        {"value 9", outOfRange},
    };
    // Every case gives 1, the picture unrotated.
    for (const auto& c : cases) EXPECT_EQ(Orientation(c.tiff), 1) << c.what;
    // An XMP payload is not Exif, so no orientation is read.
    EXPECT_EQ(JpegOrientation("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>"), 1);
    EXPECT_EQ(JpegOrientation("Exif"), 1);
}

}  // namespace
}  // namespace velmora::pdf
