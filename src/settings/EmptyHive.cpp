// The hive file layout, as publicly documented for the Windows registry's "regf"
// format. All numbers are little-endian. The file is a 4096-byte base block followed by
// hive bins ("hbin"), each a multiple of 4096 bytes, holding cells. Cell offsets are
// counted from the start of the first bin (file offset 4096). A cell starts with its
// size as a signed 32-bit number, the 4 bytes of the size included, a multiple of 8:
// negative while the cell is in use, positive when it is free.
//
// An empty hive needs one bin with two cells in use: the root key node ("nk") and the
// security cell ("sk") that the root points to (every key has one; new keys share
// their parent's), followed by one free cell for the rest of the bin.
#include "settings/EmptyHive.h"

#include "settings/HiveStandardFormat.h"

#include <chrono>
#include <stdexcept>
#include <vector>

namespace velmora {
namespace {

constexpr size_t kBaseBlockSize = 0x1000;
constexpr size_t kBinSize = 0x1000;
constexpr size_t kBinHeaderSize = 0x20;

class Bytes {
public:
    explicit Bytes(size_t size) : data_(size, '\0') {}
    void U8(size_t at, std::uint8_t v) { data_.at(at) = static_cast<char>(v); }
    void U16(size_t at, std::uint16_t v) { U8(at, v & 0xFF), U8(at + 1, v >> 8); }
    void U32(size_t at, std::uint32_t v) { U16(at, v & 0xFFFF), U16(at + 2, v >> 16); }
    void U64(size_t at, std::uint64_t v) { U32(at, v & 0xFFFFFFFF), U32(at + 4, v >> 32); }
    void Text(size_t at, const std::string& text) { data_.replace(at, text.size(), text); }
    void Append(const Bytes& more) { data_ += more.data_; }
    size_t size() const { return data_.size(); }
    const std::string& str() const { return data_; }

private:
    std::string data_;
};

size_t CellSize(size_t contents)
{
    return (4 + contents + 7) / 8 * 8;
}

// A security identifier: revision 1, the count of sub-authorities, the 48-bit
// identifier authority (big-endian), the sub-authorities.
std::string Sid(std::uint8_t authority, std::vector<std::uint32_t> subAuthorities)
{
    Bytes sid(8 + 4 * subAuthorities.size());
    sid.U8(0, 1);
    sid.U8(1, static_cast<std::uint8_t>(subAuthorities.size()));
    sid.U8(7, authority);
    for (size_t i = 0; i < subAuthorities.size(); ++i)
        sid.U32(8 + 4 * i, subAuthorities[i]);
    return sid.str();
}

// A self-relative security descriptor: owner the Administrators group, group
// LocalSystem, and a list that lets LocalSystem, the Administrators and the user
// signed in at the computer (INTERACTIVE) use the key fully, handed down to its
// subkeys. It cannot name the user who restores the file, whom Windows does not tell
// us; a descriptor without such a list would lock that user out.
std::string SecurityDescriptor()
{
    const std::string system = Sid(5, {18});             // S-1-5-18
    const std::string administrators = Sid(5, {32, 544});  // S-1-5-32-544
    const std::string interactive = Sid(5, {4});          // S-1-5-4
    constexpr std::uint32_t kKeyAllAccess = 0x000F003F;
    constexpr std::uint8_t kContainerInherit = 0x02;

    std::string aces;
    for (const std::string* sid : {&system, &administrators, &interactive}) {
        Bytes ace(8);
        ace.U8(0, 0);  // ACCESS_ALLOWED_ACE_TYPE
        ace.U8(1, kContainerInherit);
        ace.U16(2, static_cast<std::uint16_t>(8 + sid->size()));
        ace.U32(4, kKeyAllAccess);
        aces += ace.str() + *sid;
    }
    Bytes acl(8);
    acl.U8(0, 2);  // ACL_REVISION
    acl.U16(2, static_cast<std::uint16_t>(8 + aces.size()));
    acl.U16(4, 3);  // three entries

    constexpr size_t kHeader = 20;
    Bytes header(kHeader);
    header.U8(0, 1);                              // revision
    header.U16(2, 0x8000 | 0x0004);               // SE_SELF_RELATIVE | SE_DACL_PRESENT
    header.U32(4, kHeader);                       // owner
    header.U32(8, kHeader + administrators.size());  // group
    header.U32(12, 0);                            // no system (audit) list
    header.U32(16, kHeader + administrators.size() + system.size());  // the list above
    return header.str() + administrators + system + acl.str() + aces;
}

}  // namespace

std::uint64_t FileTimeNow()
{
    using namespace std::chrono;
    constexpr std::uint64_t kUnixEpochAsFileTime = 116444736000000000ULL;
    auto since1970 = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochAsFileTime + static_cast<std::uint64_t>(since1970 / 100);
}

std::string EmptyHive(const std::string& rootName, std::uint64_t fileTime)
{
    if (rootName.empty() || rootName.size() > 255)
        throw std::invalid_argument("a hive's root key name has 1 to 255 characters");

    // The bin: header, root key node, security cell, free rest.
    Bytes bin(kBinSize);
    bin.Text(0x00, "hbin");
    bin.U32(0x04, 0);         // this bin's offset from the first bin
    bin.U32(0x08, kBinSize);  // this bin's size
    bin.U64(0x14, fileTime);

    const size_t rootCell = kBinHeaderSize;
    const size_t rootSize = CellSize(0x4C + rootName.size());
    const std::string descriptor = SecurityDescriptor();
    const size_t securityCell = rootCell + rootSize;
    const size_t securitySize = CellSize(0x14 + descriptor.size());
    const size_t freeCell = securityCell + securitySize;

    // Key node, after its cell size: "nk", flags, time, then the offsets and counts.
    size_t k = rootCell;
    bin.U32(k, static_cast<std::uint32_t>(-static_cast<std::int32_t>(rootSize)));
    k += 4;
    bin.Text(k + 0x00, "nk");
    bin.U16(k + 0x02, 0x0004 | 0x0008 | 0x0020);  // hive root, not deletable, ASCII name
    bin.U64(k + 0x04, fileTime);
    bin.U32(k + 0x10, 0);                                        // parent: none for the root
    bin.U32(k + 0x14, 0);                                        // subkeys
    bin.U32(k + 0x18, 0);                                        // volatile subkeys
    bin.U32(k + 0x1C, kNoCell);                                  // subkey list
    bin.U32(k + 0x20, kNoCell);                                  // volatile subkey list
    bin.U32(k + 0x24, 0);                                        // values
    bin.U32(k + 0x28, kNoCell);                                  // value list
    bin.U32(k + 0x2C, static_cast<std::uint32_t>(securityCell));  // security cell
    bin.U32(k + 0x30, kNoCell);                                  // class name
    // 0x34..0x47: largest subkey name, class name, value name and data sizes; spare.
    bin.U16(k + 0x48, static_cast<std::uint16_t>(rootName.size()));
    bin.U16(k + 0x4A, 0);  // class name length
    bin.Text(k + 0x4C, rootName);

    // Security cell: "sk", the previous and next security cells (a ring of one), the
    // number of keys that use it, the descriptor's size and the descriptor.
    size_t s = securityCell;
    bin.U32(s, static_cast<std::uint32_t>(-static_cast<std::int32_t>(securitySize)));
    s += 4;
    bin.Text(s + 0x00, "sk");
    bin.U32(s + 0x04, static_cast<std::uint32_t>(securityCell));
    bin.U32(s + 0x08, static_cast<std::uint32_t>(securityCell));
    bin.U32(s + 0x0C, 1);
    bin.U32(s + 0x10, static_cast<std::uint32_t>(descriptor.size()));
    bin.Text(s + 0x14, descriptor);

    bin.U32(freeCell, static_cast<std::uint32_t>(kBinSize - freeCell));  // free: positive

    // Base block.
    Bytes base(kBaseBlockSize);
    base.Text(0x000, "regf");
    base.U32(0x004, 1);  // primary sequence number
    base.U32(0x008, 1);  // secondary: equal, so the file was written completely
    base.U64(0x00C, fileTime);
    base.U32(0x014, 1);  // major version
    base.U32(0x018, kStandardHiveMinorVersion);  // the standard format, as RegSaveKey writes
    base.U32(0x01C, 0);  // a primary file, not a log
    base.U32(0x020, 1);  // direct memory load
    base.U32(0x024, static_cast<std::uint32_t>(rootCell));
    base.U32(0x028, kBinSize);  // size of all bins
    base.U32(0x02C, 1);         // clustering factor
    // 0x030: 64 bytes for a file name, left empty.

    base.Append(bin);
    std::string hive = base.str();
    SetHiveChecksum(hive);
    return hive;
}

}  // namespace velmora
