// Cell offsets in a hive count from the first bin (file offset 4096); a cell starts
// with its 4-byte size. A key node ("nk") holds its subkey list's offset at 0x1C and its
// name's length at 0x48, the name at 0x4C, and the flag 0x20 at 0x02 when the name is
// stored one byte a character (else UTF-16LE). A subkey list holds its signature, a
// 16-bit count, then per subkey the offset of its key node and 4 more bytes: the name
// hint ("lf") or hash ("lh"); an "ri" list holds offsets of such lists instead.
#include "settings/HiveStandardFormat.h"

#include <cstdint>
#include <set>
#include <stdexcept>

namespace velmora {
namespace {

constexpr size_t kFirstBin = 0x1000;
constexpr std::uint16_t kCompressedName = 0x20;

std::uint16_t U16At(const std::string& bytes, size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                      static_cast<unsigned char>(bytes.at(at + 1)) << 8);
}

void SetU32(std::string& bytes, size_t at, std::uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// File offset of the contents of the cell at hive offset `cell`.
size_t Contents(std::uint32_t cell)
{
    return kFirstBin + cell + 4;
}

class ListRewriter {
public:
    explicit ListRewriter(std::string& hive) : hive_(hive) {}

    void Key(std::uint32_t cell)
    {
        const size_t node = Contents(cell);
        if (hive_.compare(node, 2, "nk") != 0 || !seen_.insert(cell).second)
            throw std::out_of_range("no key node where one is listed");
        const std::uint32_t list = HiveU32At(hive_, node + 0x1C);
        if (list != kNoCell)
            List(list);
    }

private:
    void List(std::uint32_t cell)
    {
        const size_t list = Contents(cell);
        const std::uint16_t count = U16At(hive_, list + 2);
        const std::string signature = hive_.substr(list, 2);
        const size_t entry = signature == "ri" || signature == "li" ? 4 : 8;
        if (signature != "ri" && signature != "li" && signature != "lf" && signature != "lh")
            throw std::out_of_range("an unknown subkey list");
        if (signature == "lh")
            hive_.at(list + 1) = 'f';  // "lh" -> "lf"
        for (size_t i = 0; i < count; ++i) {
            const size_t at = list + 4 + entry * i;
            const std::uint32_t target = HiveU32At(hive_, at);
            if (signature == "ri") {
                List(target);
                continue;
            }
            if (signature == "lh")
                SetU32(hive_, at + 4, Hint(target));
            Key(target);
        }
    }

    // The first four characters of the key's name, zeros after a shorter name; a
    // character beyond one byte gives a zero, which readers take as "compare the names".
    std::uint32_t Hint(std::uint32_t cell) const
    {
        const size_t node = Contents(cell);
        const bool oneByte = (U16At(hive_, node + 0x02) & kCompressedName) != 0;
        const size_t nameBytes = U16At(hive_, node + 0x48);
        const size_t characters = oneByte ? nameBytes : nameBytes / 2;
        std::uint32_t hint = 0;
        for (size_t i = 0; i < 4 && i < characters; ++i) {
            const std::uint32_t c = oneByte ? static_cast<unsigned char>(hive_.at(node + 0x4C + i))
                                            : U16At(hive_, node + 0x4C + 2 * i);
            hint |= (c < 0x100 ? c : 0) << (8 * i);
        }
        return hint;
    }

    std::string& hive_;
    std::set<std::uint32_t> seen_;
};

}  // namespace

void UseStandardFormat(std::string* hive)
{
    std::string& bytes = *hive;
    ListRewriter(bytes).Key(HiveU32At(bytes, 0x24));
    SetU32(bytes, 0x18, kStandardHiveMinorVersion);
    SetHiveChecksum(bytes);
}

std::uint32_t HiveU32At(const std::string& hive, std::size_t at)
{
    auto b = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(hive.at(at + i))); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

void SetHiveChecksum(std::string& hive)
{
    std::uint32_t checksum = 0;
    for (size_t at = 0; at < 0x1FC; at += 4)
        checksum ^= HiveU32At(hive, at);
    SetU32(hive, 0x1FC, checksum);
}

}  // namespace velmora
