// A page of a source document, as the import reads it.
#pragma once
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <string>

namespace velmora::pdi {

struct SourcePage {
    QPDFPageObjectHelper page;
    // Known to inherit nothing from the page tree nodes above it: none of them has an
    // inheritable attribute.
    bool inheritsNothing = false;

    // An inheritable attribute (/Resources, /MediaBox, /CropBox, /Rotate): the page's own
    // entry, else that of the nearest node above it that has one. A page known to
    // inherit nothing is read alone, so that the nodes above it are not parsed again
    // after the source let its parse go.
    QPDFObjectHandle attribute(const std::string& key)
    {
        return inheritsNothing ? page.getObjectHandle().getKey(key) : page.getAttribute(key, false);
    }
};

}  // namespace velmora::pdi
