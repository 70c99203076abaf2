#include "pdf/import/SourceCopies.h"

#include "pdf/document/ScratchObjects.h"
#include "pdf/import/SourceFileInput.h"

namespace velmora::pdi {

std::uint64_t SourceCopies::keyOf(QPDFObjectHandle& object)
{
    const QPDFObjGen id = object.getObjGen();
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id.getObj())) << 32) |
           static_cast<std::uint32_t>(id.getGen());
}

int SourceCopies::numberOf(QPDFObjectHandle& object)
{
    auto [it, added] = numbers_.try_emplace(keyOf(object), 0);
    if (added) {
        it->second = writer_.reserve();
        // A page tree node would bring the whole source along; it stays null.
        if (!object.isDictionaryOfType("/Pages")) queue_.push_back(object);
    }
    return it->second;
}

void SourceCopies::writeQueued()
{
    while (!queue_.empty()) {
        QPDFObjectHandle object = queue_.back();
        queue_.pop_back();
        try {
            const int number = numbers_.at(keyOf(object));
            if (object.isStream()) {
                std::string data;
                {
                    SourceFileInput::CopyingData copying(input_);
                    data = velmora::pdf::RawStreamData(object);
                }
                writer_.writeStream(number, object.getDict(), std::move(data), references_);
            } else
                writer_.writeObject(number, object, references_);
        } catch (...) {
            numbers_.erase(keyOf(object));
            for (QPDFObjectHandle& left : queue_) numbers_.erase(keyOf(left));
            queue_.clear();
            throw;
        }
    }
}

}  // namespace velmora::pdi
