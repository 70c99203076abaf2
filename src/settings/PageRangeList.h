// Page-number lists such as "1, 3, 6-20, 8-2, -18, 6-": split at commas and parsed
// into page ranges. The TIFF options and the page tools share this one parser.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <wx/string.h>

namespace velmora {

// One inclusive range as typed (trimmed, "007" stays "007"); an open start is "1",
// an open end "99999999". A from-page above the to-page is a descending range.
struct ParsedPageRange {
    char fromPage[10];
    char toPage[10];
};

struct ParsedPageTable {
    static constexpr int kCapacity = 512;
    std::array<ParsedPageRange, kCapacity> entries{};
    int count = 0;  // entries in use, at most kCapacity - 1
};

constexpr const char* kOpenEndPage = "99999999";
constexpr size_t kMaxPieces = 511;
constexpr size_t kMaxPieceLength = 511;

// Cuts the list at every comma; empty pieces count. At most kMaxPieces pieces of at
// most kMaxPieceLength bytes each are kept.
std::vector<std::string> SplitPageList(const std::string& list);
// Parses the pieces in order into `table` (from its start) and returns the count.
int ParsePageRanges(const std::vector<std::string>& pieces, ParsedPageTable* table);
// Both steps on a list as the user typed it.
int ParsePageNumberList(const wxString& list, ParsedPageTable* table);

// The value of a page text as the consumers read it: the decimal value of its leading
// digits, 0 when it does not start with a digit, saturated at INT_MAX.
int PageTextValue(const char* text);

}  // namespace velmora
