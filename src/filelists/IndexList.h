// A list of list positions, array indices or page numbers handed from a producer to
// a consumer, which owns it from then on. Its size is its number of entries.
#pragma once
#include <vector>

namespace velmora {

using IndexList = std::vector<int>;

}  // namespace velmora
