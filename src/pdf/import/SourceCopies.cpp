#include "pdf/import/SourceCopies.h"

#include "pdf/document/ScratchObjects.h"
#include "pdf/import/SourceFileInput.h"

namespace velmora::pdi {

namespace {

std::uint64_t KeyOf(const QPDFObjGen& id)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id.getObj())) << 32) |
           static_cast<std::uint32_t>(id.getGen());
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
    auto it = otherNumbers_.find(KeyOf(id));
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
    return otherNumbers_.try_emplace(KeyOf(id), 0).first->second;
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

void SourceCopies::writeQueued()
{
    while (!queue_.empty()) {
        QPDFObjectHandle object = queue_.back();
        queue_.pop_back();
        try {
            const int number = numberSlot(object);
            if (object.isStream()) {
                std::string data;
                {
                    SourceFileInput::CopyingData copying(input_);
                    data = velmora::pdf::RawStreamData(object);
                }
                writer_.writeStream(number, object.getDict(), std::move(data), references_, numbered_);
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
