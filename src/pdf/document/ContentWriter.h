// Collects the operators of one page's content stream. Other parts of the layer append
// operators here (images, imported pages, text); the graphics-state nesting is checked.
#pragma once
#include <string>
#include <vector>

#include "pdf/fit/Matrix.h"

namespace velmora::pdf {

class ContentWriter {
public:
    // Appends raw operators; the caller ends them with a newline.
    void append(const std::string& operators) { text_ += operators; }

    void save();
    // Throws kWrongScope when there is no matching save.
    void restore();
    void concat(const Matrix& m)
    {
        text_ += m.cmOperator();
        transformation_ = m.then(transformation_);
    }
    // Clips the following drawing to a rectangle (in the current coordinates).
    void clipRectangle(double x, double y, double width, double height);
    // "/Name Do" with the matrix of the unit square or form space around it, in q ... Q.
    void drawXObject(const std::string& resourceName, const Matrix& m);

    int saveDepth() const { return static_cast<int>(saved_.size()); }
    // The current transformation of what save, restore and concat wrote: user space to
    // page space.
    const Matrix& transformation() const { return transformation_; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    Matrix transformation_;
    std::vector<Matrix> saved_;
};

}  // namespace velmora::pdf
