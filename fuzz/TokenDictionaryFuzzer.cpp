// One object's dictionary read token by token, as the facts of a PDF opened for queries
// are read: the first byte says whether the object carries its "n g obj" header (an
// object of the file itself) or not (one of an object stream); the rest is the object.
#include <cstdint>
#include <memory>
#include <string>

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>

#include "pdf/import/TokenDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool withHeader = data[0] & 1;
    auto buffer = std::make_unique<Buffer>(size - 1);
    std::copy(data + 1, data + size, buffer->getBuffer());
    auto input = std::make_shared<BufferInputSource>("fuzzed object", buffer.release(), true);
    try {
        // Every entry kept, and a few asked for by name, as the facts reader asks.
        velmora::pdi::TokenDictionary all(input, QPDFObjGen(1, 0), withHeader, {});
        for (const auto& entry : all.entries())
            (void)entry.second.references.size();
        input->seek(0, SEEK_SET);
        velmora::pdi::TokenDictionary some(input, QPDFObjGen(1, 0), withHeader, {"/Count", "/Kids", "/Type"});
        (void)some.find("/Kids");
    } catch (const std::exception&) {
        // Left to qpdf (UnusualObject) or refused with a clear error: the expected answers.
    }
    return 0;
}
