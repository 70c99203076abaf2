#include "pdf/import/SourceCopies.h"

#include "pdf/document/ScratchObjects.h"
#include "pdf/import/SourceFileInput.h"

#include <qpdf/Pl_Count.hh>
#include <qpdf/Pl_Discard.hh>

#include <optional>

namespace velmora::pdi {

namespace {

std::uint64_t CopyKey(const QPDFObjGen& id)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id.getObj())) << 32) |
           static_cast<std::uint32_t>(id.getGen());
}

// Stream data from this length on goes from the source file to the output in pieces:
// a scanned page's image may be a hundred megabytes, which the copy would otherwise hold
// at once (and the output's writer with it).
constexpr unsigned long long kLeastPipedSourceStreamBytes = 1 << 20;

// The length of a stream's raw data when it is to be piped: counted by reading it once,
// as its stated length may be wrong (qpdf then reads it up to its end).
std::optional<unsigned long long> PipedLength(QPDFObjectHandle& stream)
{
    const auto stated = velmora::pdf::StatedLength(stream);
    if (!stated || *stated < kLeastPipedSourceStreamBytes) return std::nullopt;
    Pl_Discard discard;
    Pl_Count count("stream length", &discard);
    velmora::pdf::PipeRawStreamData(stream, count);
    return static_cast<unsigned long long>(count.getCount());
}

}  // namespace

bool SourceCopies::inTable(const QPDFObjGen& id) const
{
    // An object takes some bytes of the file; a number far beyond them is not sized for.
    constexpr long long kLeastBytesPerObject = 16;
    return id.getGen() == 0 && id.getObj() > 0 && id.getObj() <= input_.fileSize() / kLeastBytesPerObject;
}

bool SourceCopies::numbered(const QPDFObjectHandle& object) const
{
    const QPDFObjGen id = object.getObjGen();
    if (inTable(id)) {
        const auto index = static_cast<std::size_t>(id.getObj());
        return index < numbers_.size() && numbers_[index] != 0;
    }
    auto it = otherNumbers_.find(CopyKey(id));
    return it != otherNumbers_.end() && it->second != 0;
}

int& SourceCopies::numberSlot(QPDFObjectHandle& object)
{
    const QPDFObjGen id = object.getObjGen();
    if (inTable(id)) {
        const auto index = static_cast<std::size_t>(id.getObj());
        if (index >= numbers_.size()) numbers_.resize(index + 1 + index / 2, 0);
        return numbers_[index];
    }
    return otherNumbers_.try_emplace(CopyKey(id), 0).first->second;
}

int SourceCopies::numberOf(QPDFObjectHandle& object)
{
    int& number = numberSlot(object);
    if (number == 0) {
        number = writer_.reserve();
        // A page tree node would bring the whole source along; it stays null.
        if (!object.isDictionaryOfType("/Pages")) queue_.push_back(object);
    }
    return number;
}

int SourceCopies::numberOfReplaced(QPDFObjectHandle& object, QPDFObjectHandle replacement)
{
    if (numbered(object)) return numberSlot(object);
    const int number = writer_.reserve();
    numberSlot(object) = number;
    try {
        writer_.writeObject(number, replacement, references_, numbered_);
    } catch (...) {
        numberSlot(object) = 0;
        throw;
    }
    return number;
}

void SourceCopies::writeStream(int number, QPDFObjectHandle dictionary, QPDFObjectHandle stream)
{
    SourceFileInput::CopyingData copying(input_);
    if (const auto piped = PipedLength(stream)) {
        writer_.writeStreamPiped(
            number, dictionary, *piped, [&](Pipeline& out) { velmora::pdf::PipeRawStreamData(stream, out); },
            references_, numbered_);
        return;
    }
    writer_.writeStream(number, dictionary, velmora::pdf::RawStreamData(stream), references_, numbered_);
}

void SourceCopies::writeQueued()
{
    while (!queue_.empty()) {
        QPDFObjectHandle object = queue_.back();
        queue_.pop_back();
        try {
            const int number = numberSlot(object);
            if (object.isStream()) {
                writeStream(number, object.getDict(), object);
            } else
                writer_.writeObject(number, object, references_, numbered_);
        } catch (...) {
            numberSlot(object) = 0;
            for (QPDFObjectHandle& left : queue_) numberSlot(left) = 0;
            queue_.clear();
            throw;
        }
    }
}

}  // namespace velmora::pdi
