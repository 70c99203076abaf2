// The orientation a camera records in its Exif data: the same numbers 1 to 8 as the
// TIFF tag (ShownOrientation.h), kept in a small TIFF structure inside the file (a
// JPEG's APP1 segment after "Exif\0\0", a PNG's eXIf chunk as it stands).
#pragma once
#include <cstddef>

namespace velmora::pdf {

// The orientation tag of the first image directory of Exif TIFF data; 1 when there is
// none or the data is damaged (a picture is then shown as stored, never refused).
int ExifTiffOrientation(const unsigned char* data, size_t size);

// Whether a JPEG APP1 segment's payload is Exif data (it starts with "Exif\0\0"; XMP
// shares the marker).
bool IsJpegExifSegment(const unsigned char* payload, size_t size);

// The orientation of an Exif APP1 payload; 1 for any other payload.
int JpegExifOrientation(const unsigned char* payload, size_t size);

}  // namespace velmora::pdf
