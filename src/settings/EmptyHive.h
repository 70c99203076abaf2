// An empty registry hive file: the smallest file a registry library opens and then
// fills with keys and values.
#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// A hive whose root key is named `rootName` (ASCII, at most 255 characters) and has no
// subkeys and no values; `fileTime` is the time written into it, in Windows FILETIME
// units (100 ns since 1601-01-01 UTC).
std::string EmptyHive(const std::string& rootName, std::uint64_t fileTime);

// Now in FILETIME units.
std::uint64_t FileTimeNow();

}  // namespace velmora
