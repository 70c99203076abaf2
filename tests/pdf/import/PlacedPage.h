// Output pages for the import tests: an imported page drawn on a page of exactly its
// natural size, as a placer that fits it into a box of that size would draw it.
#pragma once
#include "pdf/import/ImportedPage.h"

#include <qpdf/QPDF.hh>

namespace velmora::test {

void AddPageOfNaturalSize(QPDF& target, const velmora::pdi::ImportedPage& imported);

}  // namespace velmora::test
