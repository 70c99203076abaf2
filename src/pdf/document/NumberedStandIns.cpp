/*
 * Maps output object numbers to indirect integers made in a private empty document, one handle per
 * number, and turns those handles back into their numbers when an object holding them is written.
 */
#include "pdf/document/NumberedStandIns.h"

#include "pdf/ErrorNumbers.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

NumberedStandIns::NumberedStandIns()
{
    scratch_.emptyPDF();
}

QPDFObjectHandle NumberedStandIns::of(int number)
{
    auto known = byNumber_.find(number);
    if (known != byNumber_.end()) return known->second;
    QPDFObjectHandle standIn = scratch_.makeIndirectObject(QPDFObjectHandle::newInteger(number));
    numbers_[standIn.getObjectID()] = number;
    byNumber_.emplace(number, standIn);
    return standIn;
}

ObjectWriter::References NumberedStandIns::references(ObjectWriter::References others)
{
    return [this, others = std::move(others)](QPDFObjectHandle& object) {
        // Ownership by scratch_ marks a handle as one of these; the lambda captures this, so this
        // object must outlive it.
        if (object.getOwningQPDF() == &scratch_) return numbers_.at(object.getObjectID());
        if (!others) throw PdfLibError(kInternal, "An object of the output refers to an object it cannot number");
        return others(object);
    };
}

}  // namespace velmora::pdf
