// One loader per image format behind one interface, and the registry of all of them.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "pdf/image/ImageDescription.h"
#include "pdf/image/ImageRequest.h"

namespace velmora::pdf {

class ImageFormat {
public:
    virtual ~ImageFormat() = default;
    // The type name PDF_load_image takes: "jpeg", "png", ...
    virtual const char* name() const = 0;
    // Whether the first bytes of a file belong to this format.
    virtual bool recognises(const unsigned char* head, size_t size) const = 0;
    // Reads and checks what the format needs; throws PdfLibError naming the file.
    virtual ImageDescription load(const ImageRequest& request) const = 0;
};

const std::vector<const ImageFormat*>& ImageFormats();

// Loads an image of the given type ("auto": by content). Checks the file is a regular
// readable file of that type and handles the embedded ICC profile. Throws PdfLibError.
ImageDescription LoadImageFile(const std::string& type, const ImageRequest& request);

}  // namespace velmora::pdf
