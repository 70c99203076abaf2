// What the engine reads of a PDF tools page (merger, splitter, page extractor, page
// remover) for a tool run: its source list. Copied before the tool's worker reads it.
#pragma once
#include <vector>

#include "engine/SourceItem.h"

namespace velmora {

class ToolPage {
public:
    virtual ~ToolPage() = default;
    virtual int GetAllItemCount() const = 0;
    virtual int GetSelectedItemCount() const = 0;
    virtual std::vector<int> GetAllItemIndexes() const = 0;
    // Empty when nothing is selected.
    virtual std::vector<int> GetSelectedItemIndexes() const = 0;
    virtual SourceItem GetItemAt(int index) const = 0;
};

}  // namespace velmora
