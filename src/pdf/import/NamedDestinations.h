// The named destinations of a source file, read in one pass when a link first names one
// and kept while the file is open: a manual's thousands of links name thousands of
// destinations, each looked up in a tree of objects that the parse lets go of and reads
// again now and then between pages (reading each when first asked for, after such
// releases, took half again as long as reading them all at once).
#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/document/CarriedLinks.h"

namespace velmora::pdi {

// An explicit destination in the same file: an array of a page object and its view, or
// a dictionary holding one under /D.
std::optional<velmora::pdf::LinkTarget> ExplicitTarget(QPDFObjectHandle dest);

class NamedDestinations {
public:
    // Reads the catalog's /Dests dictionary (destinations named by names) and its /Dests
    // name tree (named by strings).
    explicit NamedDestinations(QPDF& file);

    // The destination a name or string names; null when the file has none of that name,
    // or not one in the same file.
    const velmora::pdf::LinkTarget* find(QPDFObjectHandle name) const;

private:
    std::unordered_map<std::string, velmora::pdf::LinkTarget> byName_;
    std::unordered_map<std::string, velmora::pdf::LinkTarget> byString_;
};

}  // namespace velmora::pdi
