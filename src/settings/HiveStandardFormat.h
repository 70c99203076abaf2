// The registry's standard hive format, version 1.3: the format RegSaveKey writes and
// every registry reader takes. In it a value's data sits in one cell whatever its size
// (the big-data records of version 1.4 and later, which some readers cannot follow,
// do not exist), and subkey lists are "lf" lists, each subkey's entry carrying the
// first four characters of its name as a hint. hivex writes "lh" lists, with a hash of
// the name instead, which only version 1.5 and later know.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora {

// The minor version of the standard format (the major version is 1).
constexpr unsigned kStandardHiveMinorVersion = 3;

// A cell offset that points at no cell (no list, no class name).
constexpr std::uint32_t kNoCell = 0xFFFFFFFF;

// Turns every "lh" subkey list of `hive`, a complete hive as hivex writes it, into
// the "lf" list of the standard format and declares that format in the base block,
// whose checksum it brings up to date. Throws std::out_of_range when the hive is
// not laid out as hivex writes.
void UseStandardFormat(std::string* hive);

// The little-endian double word at `at` of a hive; throws std::out_of_range past its end.
std::uint32_t HiveU32At(const std::string& hive, std::size_t at);

// Brings the base block's checksum (the XOR of its first 127 double words) up to date
// after the block was changed. `hive` holds at least the 512 bytes of that block.
void SetHiveChecksum(std::string& hive);

}  // namespace velmora
