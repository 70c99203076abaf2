// Carries a source's optional content (its layers) into an output once per output: its
// groups, copied as any other object of the source, and its default configuration
// merged into the output's (OptionalContent). A group the configuration names that is
// no group is skipped.
#pragma once
#include <qpdf/QPDF.hh>

namespace velmora::pdf {
class OutputDocument;
}

namespace velmora::pdi {

class SourceCopies;

void CarrySourceLayers(QPDF& source, SourceCopies& copies, velmora::pdf::OutputDocument& target);

}  // namespace velmora::pdi
