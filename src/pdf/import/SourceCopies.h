// Copies objects of one source document into an output file: each source object is
// written once per output under a number of the output, with everything it refers to;
// stream data goes over as it is stored (filters kept, nothing decoded). The copy does
// not cross into the source's page tree nodes: a reference to one becomes null.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/document/ObjectWriter.h"

namespace velmora::pdi {

class SourceFileInput;

class SourceCopies {
public:
    // `input` is the source's file, whose stream data is copied.
    SourceCopies(velmora::pdf::ObjectWriter& writer, SourceFileInput& input) : writer_(writer), input_(input) {}

    velmora::pdf::ObjectWriter& writer() { return writer_; }
    SourceFileInput& input() { return input_; }

    // The output number of an indirect source object; the object is written by the
    // next writeQueued().
    int numberOf(QPDFObjectHandle& object);
    // The output number of an indirect source object, written at once as `replacement`
    // (a direct object) in its place.
    int numberOfReplaced(QPDFObjectHandle& object, QPDFObjectHandle replacement);
    const velmora::pdf::ObjectWriter::References& references() const { return references_; }
    // Whether an indirect source object has its output number already.
    bool numbered(const QPDFObjectHandle& object) const;
    const velmora::pdf::ObjectWriter::Numbered& numberedObjects() const { return numbered_; }

    // Writes object `number` of the output: the raw data of source stream `stream` (as
    // its filters leave it) under `dictionary`, whose /Length is replaced. Large data goes
    // over in pieces, none of them held.
    void writeStream(int number, QPDFObjectHandle dictionary, QPDFObjectHandle stream);

    // Writes every object asked for and not yet written, and what they reach. When one
    // cannot be read, the objects not written are forgotten (a later page asking for
    // them tries again) and the error passes on.
    void writeQueued();

    // True at the first call only: the source's layers go into this output once.
    bool firstLayersCarry() { return !std::exchange(layersCarried_, true); }

private:
    // The output number of a source object, 0 while it has none.
    int& numberSlot(QPDFObjectHandle& object);
    // Whether object number `id` of generation 0 is kept in numbers_.
    bool inTable(const QPDFObjGen& id) const;

    velmora::pdf::ObjectWriter& writer_;
    SourceFileInput& input_;
    // By object number for generation 0, which nearly every object of a file has: a
    // large source copies tens of thousands of them. Numbers beyond what the file's
    // size allows, and other generations, in the map.
    std::vector<int> numbers_;
    std::unordered_map<std::uint64_t, int> otherNumbers_;
    std::vector<QPDFObjectHandle> queue_;
    bool layersCarried_ = false;
    velmora::pdf::ObjectWriter::References references_ = [this](QPDFObjectHandle& o) { return numberOf(o); };
    velmora::pdf::ObjectWriter::Numbered numbered_ = [this](const QPDFObjectHandle& o) { return numbered(o); };
};

}  // namespace velmora::pdi
