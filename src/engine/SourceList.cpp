/*
 * Serves a run's sources from copied items or from a SourceSequence; while a sequence is set, Size
 * and At read it and ignore the items.
 */
#include "engine/SourceList.h"

#include <stdexcept>

namespace velmora {

void SourceList::Clear()
{
    items_.clear();
    sequence_ = nullptr;
}

void SourceList::Add(SourceItem item)
{
    items_.push_back(std::move(item));
}

void SourceList::Use(const SourceSequence* sequence)
{
    items_.clear();
    sequence_ = sequence;
}

std::size_t SourceList::Size() const
{
    return sequence_ ? sequence_->Count() : items_.size();
}

SourceItem SourceList::At(std::size_t i) const
{
    // An index past the end throws out_of_range.
    if (i >= Size())
        throw std::out_of_range("source position");
    return sequence_ ? sequence_->ItemAt(i) : items_[i];
}

}  // namespace velmora
