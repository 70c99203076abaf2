/*
 * Serialises a toolbar layout as a flat run of 4-byte little-endian integers: the text option, the
 * icon option, then one integer per button. Decoding reverses this and rejects any size that
 * cannot be such a run.
 */
#include "app/ToolbarState.h"

namespace velmora {

namespace {

void Put(std::vector<std::uint8_t>& bytes, int value)
{
    // The value goes through uint32 so that a negative such as -1 is written as FF FF FF FF, low
    // byte first.
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(v >> shift));
}

int Get(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    // Going back through int32 turns FF FF FF FF into -1 again.
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::vector<std::uint8_t> EncodeToolbarLayout(const ToolbarLayout& layout)
{
    std::vector<std::uint8_t> bytes;
    Put(bytes, layout.textOption);
    Put(bytes, layout.iconOption);
    for (int command : layout.commands)
        Put(bytes, command);
    return bytes;
}

std::optional<ToolbarLayout> DecodeToolbarLayout(const std::vector<std::uint8_t>& bytes)
{
    // Twelve bytes decode to the two options and one command.
    if (bytes.size() < 8 || bytes.size() % 4 != 0)
        return std::nullopt;
    ToolbarLayout layout;
    layout.textOption = Get(bytes, 0);
    layout.iconOption = Get(bytes, 4);
    for (std::size_t at = 8; at < bytes.size(); at += 4)
        layout.commands.push_back(Get(bytes, at));
    return layout;
}

}  // namespace velmora
