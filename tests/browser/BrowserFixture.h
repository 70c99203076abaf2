// Helpers of the browser tests: folders with files of chosen sizes, and the names a
// listing shows.
#pragma once
#include <vector>

#include "../filelists/StoreFixture.h"
#include "browser/FolderListing.h"

namespace velmora::test {

inline wxString Wx(const std::filesystem::path& path) { return wxString::FromUTF8(path.string()); }

inline std::vector<wxString> Names(const FolderListing& listing)
{
    std::vector<wxString> names;
    for (int row = 0; row < listing.GetCount(); ++row)
        names.push_back(listing.GetItem(row).name);
    return names;
}

inline RowStates Selected(std::vector<int> rows)
{
    const int focused = rows.empty() ? -1 : rows.front();
    return RowStates{std::move(rows), focused};
}

}  // namespace velmora::test
