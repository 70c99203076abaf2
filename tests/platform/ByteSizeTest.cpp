/*
 * Checks that FormatByteSize shows at most three significant digits, cuts extra digits rather than
 * rounding them, and moves to the next 1024-based unit once a value reaches 1000 of the current
 * one.
 */
#include "platform/ByteSize.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ByteSizeTest, ShortFormKeepsThreeDigitsAndCutsInsteadOfRounding)
{
    // 1535 bytes are 1.499 KB, shown as 1.49. 1024000 bytes are 1000 KB, so they become
    // 1024000/1048576 = 0.976 MB, shown as 0.97. UINT64_MAX is just under 16 EB and shows as 15.9.
    const struct { std::uint64_t bytes; const char* text; } cases[] = {
        {0, "0 bytes"},
        {12, "12 bytes"},
        {1023, "1023 bytes"},
        {1024, "1.00 KB"},
        {1535, "1.49 KB"},
        {1536, "1.50 KB"},
        {10239, "9.99 KB"},
        {10240, "10.0 KB"},
        {102399, "99.9 KB"},
        {102400, "100 KB"},
        {1003520, "980 KB"},
        {1023999, "999 KB"},
        {1024000, "0.97 MB"},  // 1000 KB and more switch to the next unit
        {1048575, "0.99 MB"},
        {1048576, "1.00 MB"},
        {1572864, "1.50 MB"},
        {15938355, "15.1 MB"},
        {15938356, "15.2 MB"},
        {159383552, "152 MB"},
        {1073741824ULL, "1.00 GB"},
        {1099511627776ULL, "1.00 TB"},
        {1125899906842624ULL, "1.00 PB"},
        {1152921504606846976ULL, "1.00 EB"},
        {UINT64_MAX, "15.9 EB"},
    };
    // Streaming the byte count names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(FormatByteSize(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace velmora
