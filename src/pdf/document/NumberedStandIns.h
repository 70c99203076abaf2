// Handles that stand for objects already numbered in the output (written, or to be
// written by someone else), so that an object built with qpdf's object model can refer
// to them: a private scratch document owns them, and the references of an object
// written with them give each stand-in its number.
#pragma once
#include <unordered_map>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/document/ObjectWriter.h"

namespace velmora::pdf {

class NumberedStandIns {
public:
    NumberedStandIns();

    // An indirect handle that is written as a reference to output object `number`.
    QPDFObjectHandle of(int number);
    // The references of an object that holds stand-ins: each stand-in gives its number,
    // any other indirect object is asked of `others`.
    ObjectWriter::References references(ObjectWriter::References others = {});

private:
    QPDF scratch_;
    std::unordered_map<int, int> numbers_;  // by scratch object number
    std::unordered_map<int, QPDFObjectHandle> byNumber_;
};

}  // namespace velmora::pdf
