// Cell offsets in a hive count from the first bin (file offset 4096); a cell starts
// with its size as a signed 32-bit number, negative while in use, and is a multiple of
// 8 bytes long. Value records ("vk") hold the data's offset 8 bytes after their
// signature; the base block holds the size of all bins at 0x28 and the XOR of its
// first 127 double words at 0x1FC.
#include "settings/HiveBigData.h"

#include <cstdint>
#include <stdexcept>

namespace velmora {
namespace {

constexpr size_t kBaseBlockSize = 0x1000;
constexpr size_t kBinAlignment = 0x1000;
constexpr size_t kBinHeaderSize = 0x20;

std::uint32_t U32At(const std::string& bytes, size_t at)
{
    auto b = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + i))); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

void SetU32(std::string& bytes, size_t at, std::uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void SetU16(std::string& bytes, size_t at, std::uint16_t v)
{
    bytes.at(at) = static_cast<char>(v & 0xFF);
    bytes.at(at + 1) = static_cast<char>(v >> 8);
}

size_t CellSize(size_t contents)
{
    return (4 + contents + 7) / 8 * 8;
}

// Cells laid one after another into a new bin; offsets as the hive counts them.
class NewBin {
public:
    explicit NewBin(size_t offset) : offset_(offset), bytes_(kBinHeaderSize, '\0') {}

    // A cell in use holding `contents`, padded to its size; returns its offset.
    size_t Add(const std::string& contents, size_t size)
    {
        const size_t at = bytes_.size();
        bytes_.append(size, '\0');
        SetU32(bytes_, at, static_cast<std::uint32_t>(-static_cast<std::int32_t>(size)));
        bytes_.replace(at + 4, contents.size(), contents);
        return offset_ + at;
    }

    // The bin, its size a multiple of 4096, the rest one free cell.
    std::string Finish(std::uint64_t fileTime)
    {
        const size_t used = bytes_.size();
        const size_t size = (used + kBinAlignment - 1) / kBinAlignment * kBinAlignment;
        bytes_.resize(size, '\0');
        if (size > used)
            SetU32(bytes_, used, static_cast<std::uint32_t>(size - used));  // free: positive
        bytes_.replace(0, 4, "hbin");
        SetU32(bytes_, 0x04, static_cast<std::uint32_t>(offset_));
        SetU32(bytes_, 0x08, static_cast<std::uint32_t>(size));
        SetU32(bytes_, 0x14, static_cast<std::uint32_t>(fileTime & 0xFFFFFFFF));
        SetU32(bytes_, 0x18, static_cast<std::uint32_t>(fileTime >> 32));
        return bytes_;
    }

private:
    size_t offset_;
    std::string bytes_;
};

}  // namespace

void MoveToBigData(std::string* hive, const std::vector<SingleCellValue>& values)
{
    if (values.empty())
        return;
    std::string& bytes = *hive;
    const size_t binsSize = U32At(bytes, 0x28);
    if (bytes.size() != kBaseBlockSize + binsSize)
        throw std::invalid_argument("the hive's size does not match its base block");

    NewBin bin(binsSize);
    for (const SingleCellValue& value : values) {
        if (bytes.compare(value.valueCell + 4, 2, "vk") != 0)
            throw std::invalid_argument("no value record where one was found");
        const std::string data = bytes.substr(value.dataCell + 4, value.length);
        if (data.size() != value.length)
            throw std::invalid_argument("a value's data lies beyond the hive");
        const size_t segments = (value.length + kMaxDataCellBytes - 1) / kMaxDataCellBytes;
        if (segments > 0xFFFF)
            throw std::invalid_argument("a value too large for a big-data record");

        std::string list(4 * segments, '\0');
        for (size_t i = 0; i < segments; ++i) {
            const std::string segment = data.substr(i * kMaxDataCellBytes, kMaxDataCellBytes);
            // Some readers take a segment's cell size less 8 as its length, others less
            // 4: a cell at least 8 bytes longer than the segment serves both. The full
            // segments are that by their size alone, as Windows writes them.
            SetU32(list, 4 * i, static_cast<std::uint32_t>(bin.Add(segment, CellSize(segment.size() + 4))));
        }
        const size_t listCell = bin.Add(list, CellSize(list.size()));

        std::string record(8, '\0');
        record.replace(0, 2, "db");
        SetU16(record, 2, static_cast<std::uint16_t>(segments));
        SetU32(record, 4, static_cast<std::uint32_t>(listCell));
        const size_t recordCell = bin.Add(record, CellSize(record.size()));

        // The value record's data offset now leads to the big-data record; its
        // length stays. The old data cell is freed.
        SetU32(bytes, value.valueCell + 4 + 8, static_cast<std::uint32_t>(recordCell));
        const auto dataCellSize = static_cast<std::int32_t>(U32At(bytes, value.dataCell));
        if (dataCellSize < 0)
            SetU32(bytes, value.dataCell, static_cast<std::uint32_t>(-dataCellSize));
    }

    const std::uint64_t fileTime = static_cast<std::uint64_t>(U32At(bytes, 0x0C)) |
                                   static_cast<std::uint64_t>(U32At(bytes, 0x10)) << 32;
    bytes += bin.Finish(fileTime);
    SetU32(bytes, 0x28, static_cast<std::uint32_t>(bytes.size() - kBaseBlockSize));
    std::uint32_t checksum = 0;
    for (size_t at = 0; at < 0x1FC; at += 4)
        checksum ^= U32At(bytes, at);
    SetU32(bytes, 0x1FC, checksum);
}

}  // namespace velmora
