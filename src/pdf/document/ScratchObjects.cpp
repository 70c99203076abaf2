#include "pdf/document/ScratchObjects.h"

#include <algorithm>

#include <qpdf/Pl_String.hh>

#include "pdf/ErrorNumbers.h"
#include "pdf/document/ObjectWriter.h"
#include "pdf/image/RowSource.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

QPDFObjectHandle WrittenMarker()
{
    return QPDFObjectHandle::newInteger(0);
}

namespace {

// Beyond this a stream's stated length is not taken on trust: its data grows as read.
constexpr unsigned long long kMostReservedStreamBytes = 64ULL << 20;

// A stream of ours whose data length is known when it is made (an image's data taken as
// the file holds it) goes to the output in pieces from this length on, never held whole:
// the allocator then has no block of an image's size to find room for at every image.
constexpr unsigned long long kLeastPipedStreamBytes = 64 << 10;

}  // namespace

std::optional<unsigned long long> StatedLength(QPDFObjectHandle stream)
{
    QPDFObjectHandle stated = stream.getDict().getKey("/Length");
    if (stated.isIndirect() || !stated.isInteger() || stated.getIntValue() <= 0) return std::nullopt;
    return static_cast<unsigned long long>(stated.getIntValue());
}

std::string RawStreamData(QPDFObjectHandle stream)
{
    std::string data;
    // Data grown by doubling holds it twice at the last step and leaves the allocator
    // with blocks of every size; its length is mostly known.
    if (const auto length = StatedLength(stream))
        data.reserve(static_cast<std::size_t>(std::min<unsigned long long>(*length, kMostReservedStreamBytes)));
    Pl_String out("stream data", nullptr, data);
    PipeRawStreamData(stream, out);
    return data;
}

void PipeRawStreamData(QPDFObjectHandle stream, Pipeline& out)
{
    TakeSourceFailure();
    bool complete = false;
    try {
        bool filtered = false;
        complete = stream.pipeStreamData(&out, &filtered, 0, qpdf_dl_none, true);
    } catch (const std::exception&) {
        if (auto failure = TakeSourceFailure()) throw *failure;
        throw;
    }
    if (auto failure = TakeSourceFailure()) throw *failure;
    if (!complete) throw std::runtime_error("the data of stream object " + stream.getObjGen().unparse(' ') +
                                            " cannot be read");
}

ScratchObjects::ScratchObjects(QPDF& scratch, ObjectWriter& writer) : scratch_(scratch), writer_(writer) {}

ScratchObjects::Entry& ScratchObjects::entryOf(QPDFObjectHandle& object)
{
    auto [it, added] = entries_.try_emplace(object.getObjectID(), Entry{0, State::Pending});
    if (added) it->second.number = writer_.reserve();
    return it->second;
}

int ScratchObjects::numberOf(QPDFObjectHandle& object)
{
    Entry& entry = entryOf(object);
    if (entry.state == State::Pending) {
        entry.state = State::Queued;
        queue_.push_back(object);
    }
    return entry.number;
}

void ScratchObjects::standIn(QPDFObjectHandle object, int number)
{
    entries_[object.getObjectID()] = Entry{number, State::StandIn};
}

void ScratchObjects::defer(QPDFObjectHandle object)
{
    Entry& entry = entryOf(object);
    if (entry.state == State::Pending || entry.state == State::Queued) {
        entry.state = State::Deferred;
        deferred_.push_back(object);
    }
}

void ScratchObjects::keep(QPDFObjectHandle object)
{
    kept_.insert(object.getObjectID());
}

void ScratchObjects::renew(QPDFObjectHandle object)
{
    entries_.erase(object.getObjectID());
}

void ScratchObjects::write(QPDFObjectHandle object)
{
    Entry& entry = entryOf(object);
    if (entry.state == State::Written || entry.state == State::StandIn) return;
    if (entry.state != State::Queued) queue_.push_back(object);
    entry.state = State::Queued;
    drain(true);
}

void ScratchObjects::writeDeferred()
{
    for (QPDFObjectHandle& object : deferred_) {
        Entry& entry = entryOf(object);
        if (entry.state == State::Deferred) {
            entry.state = State::Queued;
            queue_.push_back(object);
        }
    }
    deferred_.clear();
    drain(false);
}

void ScratchObjects::drain(bool deferAllowed)
{
    ObjectWriter::References references = [this](QPDFObjectHandle& object) {
        Entry& entry = entryOf(object);
        if (entry.state == State::Pending || (entry.state == State::Deferred && !deferAllowed_)) {
            entry.state = State::Queued;
            queue_.push_back(object);
        }
        return entry.number;
    };
    deferAllowed_ = deferAllowed;
    while (!queue_.empty()) {
        QPDFObjectHandle object = queue_.back();
        queue_.pop_back();
        Entry& entry = entryOf(object);
        if (entry.state != State::Queued) continue;
        const int number = entry.number;
        const bool keep = kept_.count(object.getObjectID()) > 0;
        std::optional<unsigned long long> length;
        if (!object.isStream()) {
            writer_.writeObject(number, object, references);
        } else if ((length = StatedLength(object)) && *length >= kLeastPipedStreamBytes) {
            try {
                writer_.writeStreamPiped(
                    number, object.getDict(), *length, [&](Pipeline& out) { PipeRawStreamData(object, out); },
                    references);
            } catch (...) {
                entryOf(object).state = State::Written;  // ended in the file, with data that failed
                throw;
            }
        } else {
            writer_.writeStream(number, object.getDict(), RawStreamData(object), references);
        }
        entryOf(object).state = State::Written;
        // What is written is not needed again: only its number is. The small object left
        // in its place is not null, which qpdf would drop from dictionaries that refer to it.
        if (!keep) scratch_.replaceObject(object.getObjGen(), WrittenMarker());
    }
}

}  // namespace velmora::pdf
