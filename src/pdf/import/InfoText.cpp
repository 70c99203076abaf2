/*
 * Decodes an information entry's bytes to UTF-8 through a qpdf string, then strips every NUL
 * character from the result.
 */
#include "pdf/import/InfoText.h"

#include <algorithm>

#include <qpdf/QPDFObjectHandle.hh>

namespace velmora::pdi {

std::string InfoTextUtf8(const std::string& bytes)
{
    std::string text = QPDFObjectHandle::newString(bytes).getUTF8Value();
    // remove packs the kept characters forward; erase then cuts the leftover tail.
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text;
}

}  // namespace velmora::pdi
