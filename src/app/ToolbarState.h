// The saved layout of a toolbar ("ToolbarStateInfo"): its text-label option, a
// reserved icon option, and the command of every button in toolbar order (0 for a
// separator), each a 32-bit little-endian integer.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace velmora {

struct ToolbarLayout {
    int textOption = 1;
    int iconOption = -1;
    std::vector<int> commands;
};

std::vector<std::uint8_t> EncodeToolbarLayout(const ToolbarLayout& layout);
// Nothing when the bytes are not a layout (too short, or a partial record).
std::optional<ToolbarLayout> DecodeToolbarLayout(const std::vector<std::uint8_t>& bytes);

}  // namespace velmora
