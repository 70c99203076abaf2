// Collects the operators of one page's content stream. Other parts of the layer append
// operators here (images, imported pages, text); the graphics-state nesting is checked.
#pragma once
#include <string>

#include "pdf/fit/Matrix.h"

namespace velmora::pdf {

class ContentWriter {
public:
    // Appends raw operators; the caller ends them with a newline.
    void append(const std::string& operators) { text_ += operators; }

    void save();
    // Throws kWrongScope when there is no matching save.
    void restore();
    void concat(const Matrix& m) { text_ += m.cmOperator(); }
    // Clips the following drawing to a rectangle (in the current coordinates).
    void clipRectangle(double x, double y, double width, double height);
    // "/Name Do" with the matrix of the unit square or form space around it, in q ... Q.
    void drawXObject(const std::string& resourceName, const Matrix& m);

    int saveDepth() const { return depth_; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    int depth_ = 0;
};

}  // namespace velmora::pdf
