// The images loaded into a document, by handle. Handles count up from 0 and are never
// reused within a PDF object, so a stale handle cannot reach another image.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

namespace velmora::pdf {

struct LoadedImage {
    QPDFObjectHandle xobject;
    int width = 0, height = 0;  // pixels
    double dpiX = 0, dpiY = 0;  // 0: none in the file
    int orientation = 1;        // how the stored pixels are shown
    std::string path;
};

class ImageTable {
public:
    int add(LoadedImage image);
    // Throws kBadHandle for a handle that is not loaded.
    const LoadedImage& get(int handle) const;
    void close(int handle);
    void clear();

private:
    std::vector<std::optional<LoadedImage>> images_;
};

}  // namespace velmora::pdf
