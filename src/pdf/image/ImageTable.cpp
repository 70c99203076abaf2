#include "pdf/image/ImageTable.h"

#include "pdf/ErrorNumbers.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

int ImageTable::add(LoadedImage image)
{
    images_.push_back(std::move(image));
    return static_cast<int>(images_.size() - 1);
}

const LoadedImage& ImageTable::get(int handle) const
{
    if (handle < 0 || handle >= static_cast<int>(images_.size()) || !images_[handle])
        throw PdfLibError(kBadHandle, "Image handle " + std::to_string(handle) + " is not a loaded image");
    return *images_[handle];
}

void ImageTable::close(int handle)
{
    get(handle);
    images_[handle].reset();
}

void ImageTable::clear()
{
    // Keep the count so that handles of a closed document stay invalid.
    for (auto& image : images_) image.reset();
}

}  // namespace velmora::pdf
