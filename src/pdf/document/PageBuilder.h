// The page being written: its size, content, resources and per-page entries. The page
// dictionary is made when the page ends.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/document/ContentWriter.h"

namespace velmora::pdf {

class PageBuilder {
public:
    PageBuilder(double width, double height);

    double width() const { return width_; }
    double height() const { return height_; }
    void setSize(double width, double height);

    ContentWriter& content() { return content_; }

    // Adds an object to the page's resources under category ("/XObject", "/Font",
    // "/ExtGState") and returns its name there; the same object gets the same name.
    std::string addResource(const std::string& category, QPDFObjectHandle object);

    // Adds an indirect annotation (a link, for example) to the page's /Annots.
    void addAnnotation(QPDFObjectHandle annotation) { annotations_.push_back(annotation); }

    void setCropBox(int index, double value);  // 0 llx, 1 lly, 2 urx, 3 ury
    double cropBox(int index) const;

    // Puts the page's content into `contents` (a stream, Flate-compressed unless short)
    // and returns the page's dictionary, direct, with the content, resources, boxes and
    // the transition and duration given (a null object when none).
    QPDFObjectHandle finish(QPDFObjectHandle contents, QPDFObjectHandle transition, std::optional<double> duration);

private:
    double width_, height_;
    ContentWriter content_;
    QPDFObjectHandle resources_;
    std::map<std::string, int> resourceCounters_;
    std::vector<QPDFObjectHandle> annotations_;
    std::optional<double> crop_[4];
};

}  // namespace velmora::pdf
