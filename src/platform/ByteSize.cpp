/*
 * Formats a byte count with 1024-based units, three digits cut rather than rounded.
 */
#include "platform/ByteSize.h"

namespace velmora {

wxString FormatByteSize(std::uint64_t bytes)
{
    if (bytes < 1024)
        return wxString::Format("%u bytes", static_cast<unsigned>(bytes));

    static const char* const kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    // A unit serves values below 1000 of it: 1000 KB and more already reads "0.97 MB".
    using Wide = unsigned __int128;
    int unit = 0;
    Wide scale = 1024;
    // Example: 1572864 bytes passes the 1000 KB test, so the unit becomes MB (scale 1048576);
    // 157286400 / 1048576 gives 150 hundredths, shown as "1.50 MB".
    while (unit < 5 && static_cast<Wide>(bytes) >= 1000 * scale) {
        ++unit;
        scale *= 1024;
    }
    const Wide value = bytes;
    if (value < 10 * scale) {
        auto hundredths = static_cast<unsigned>(value * 100 / scale);
        return wxString::Format("%u.%02u %s", hundredths / 100, hundredths % 100, kUnits[unit]);
    }
    if (value < 100 * scale) {
        auto tenths = static_cast<unsigned>(value * 10 / scale);
        return wxString::Format("%u.%u %s", tenths / 10, tenths % 10, kUnits[unit]);
    }
    return wxString::Format("%u %s", static_cast<unsigned>(value / scale), kUnits[unit]);
}

}  // namespace velmora
