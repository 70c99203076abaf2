// The objects the layer builds in its scratch qpdf document (pages, their content,
// images, links, fonts) on their way to the file: each gets its output number when
// first referred to and is written once final, with the objects it reaches; once
// written it is dropped from the scratch document.
#pragma once
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace velmora::pdf {

class ObjectWriter;

class ScratchObjects {
public:
    ScratchObjects(QPDF& scratch, ObjectWriter& writer);

    // The output number of an indirect scratch object.
    int numberOf(QPDFObjectHandle& object);
    // `object` stands for output object `number`, which is written by someone else.
    void standIn(QPDFObjectHandle object, int number);
    // `object` is not final yet: writing stops at it until writeDeferred().
    void defer(QPDFObjectHandle object);
    // Keeps `object` in the scratch document after it was written.
    void keep(QPDFObjectHandle object);
    // `object`, written and kept, stands for a new object from now on: it gets a new
    // number when next referred to, and is written again.
    void renew(QPDFObjectHandle object);

    // Writes `object` and every object it reaches that is neither written, deferred nor
    // a stand-in.
    void write(QPDFObjectHandle object);
    // Writes the deferred objects and what they reach.
    void writeDeferred();

private:
    enum class State { Pending, Queued, Deferred, Written, StandIn };
    struct Entry {
        int number;
        State state;
    };

    Entry& entryOf(QPDFObjectHandle& object);
    void drain(bool deferAllowed);

    QPDF& scratch_;
    ObjectWriter& writer_;
    std::unordered_map<int, Entry> entries_;  // by scratch object number
    std::unordered_set<int> kept_;
    std::vector<QPDFObjectHandle> queue_;
    std::vector<QPDFObjectHandle> deferred_;
    bool deferAllowed_ = true;
};

// What stands in the scratch document for an object that lives only in the file: not
// null, since qpdf drops references to null objects from dictionaries.
QPDFObjectHandle WrittenMarker();

// The raw data of a stream (as its filters leave it); throws when it cannot be read,
// with the failure of an image source that cannot be read again where that is the cause.
std::string RawStreamData(QPDFObjectHandle stream);
// The same data sent to `out` in pieces as it is read, none of them held.
void PipeRawStreamData(QPDFObjectHandle stream, Pipeline& out);
// The length a stream's dictionary states, when it is a direct number above 0: an
// indirect one is not read (that would read the source again).
std::optional<unsigned long long> StatedLength(QPDFObjectHandle stream);

}  // namespace velmora::pdf
