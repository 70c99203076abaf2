#include "filelists/ByteSizeText.h"

#include <array>
#include <cmath>

namespace velmora {

wxString FormatByteSize(std::int64_t bytes)
{
    if (bytes < 0)
        bytes = 0;
    if (bytes < 1000)
        return wxString::Format("%lld bytes", static_cast<long long>(bytes));

    static constexpr std::array<const char*, 6> kUnits = {"KB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1024.0;
    size_t unit = 0;
    while (value >= 1000.0 && unit + 1 < kUnits.size()) {
        value /= 1024.0;
        ++unit;
    }
    // Three significant digits, cut: 1.99, 19.9, 199. The number text is made with
    // integers so that the locale's decimal separator does not matter here.
    wxString number;
    if (value < 10.0) {
        const long long hundredths = static_cast<long long>(std::floor(value * 100.0));
        number = wxString::Format("%lld.%02lld", hundredths / 100, hundredths % 100);
    } else if (value < 100.0) {
        const long long tenths = static_cast<long long>(std::floor(value * 10.0));
        number = wxString::Format("%lld.%lld", tenths / 10, tenths % 10);
    } else {
        number = wxString::Format("%lld", static_cast<long long>(std::floor(value)));
    }
    return number + " " + kUnits[unit];
}

}  // namespace velmora
