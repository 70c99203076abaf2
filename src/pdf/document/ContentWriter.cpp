/*
 * Writes save, restore, clip and XObject operators into the content text while tracking the
 * transformation: save pushes it, restore pops it, and a restore with nothing saved throws before
 * any Q is written.
 */
#include "pdf/document/ContentWriter.h"

#include "pdf/ErrorNumbers.h"
#include "pdf/options/OptionList.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

void ContentWriter::save()
{
    text_ += "q\n";
    saved_.push_back(transformation_);
}

void ContentWriter::restore()
{
    if (saved_.empty()) throw PdfLibError(kWrongScope, "Graphics state restored more often than saved");
    text_ += "Q\n";
    transformation_ = saved_.back();
    saved_.pop_back();
}

void ContentWriter::clipRectangle(double x, double y, double width, double height)
{
    text_ += FormatNumber(x) + " " + FormatNumber(y) + " " + FormatNumber(width) + " " +
             FormatNumber(height) + " re W n\n";
}

void ContentWriter::drawXObject(const std::string& resourceName, const Matrix& m)
{
    // The q ... Q pair undoes m, so transformation_ stays as it was.
    text_ += "q\n" + m.cmOperator() + "/" + resourceName + " Do\nQ\n";
}

}  // namespace velmora::pdf
