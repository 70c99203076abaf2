/*
 * Turns a typed page list into a fixed table of text ranges. SplitPageList cuts it at commas
 * within size limits. ParsePageRanges trims each piece and sorts it by the place of its one dash
 * into a single page, an open start, an open end or a from-to pair. Each page part is checked by
 * PagePart and stored by Append, which drops entries once the table is full.
 */
#include "settings/PageRangeList.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

namespace velmora {
namespace {
// 9 characters, leaving room for the terminating zero.
constexpr size_t kMaxPageText = sizeof(ParsedPageRange::fromPage) - 1;

std::string TrimBlanks(const std::string& text)
{
    size_t first = text.find_first_not_of(' ');
    // A piece of only spaces becomes a single space rather than empty, so PagePart finds a blank
    // and refuses it.
    if (first == std::string::npos)
        return text.empty() ? text : std::string(" ");
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// A part is a page when, trimmed, it holds no blank and its value is at least 1.
// A text too long for an entry keeps just its value, without leading zeros or
// trailing non-digits; a value that still does not fit is no page.
std::optional<std::string> PagePart(const std::string& raw)
{
    std::string part = TrimBlanks(raw);
    // PageTextValue reads only leading digits: "3a" passes as a page, while "a" and "0" do not.
    if (part.find(' ') != std::string::npos || PageTextValue(part.c_str()) < 1)
        return std::nullopt;
    if (part.size() <= kMaxPageText)
        return part;
    // "0000000000012" is 13 characters long and is stored as "12".
    std::string value = std::to_string(PageTextValue(part.c_str()));
    if (value.size() > kMaxPageText || PageTextValue(part.c_str()) == INT_MAX)
        return std::nullopt;
    return value;
}

void Append(ParsedPageTable* table, const std::string& from, const std::string& to)
{
    // The table keeps at most kCapacity - 1 entries; later ranges are dropped without notice.
    if (table->count >= ParsedPageTable::kCapacity - 1)
        return;
    ParsedPageRange& entry = table->entries[table->count++];
    // Zeroing first leaves both texts terminated when they are copied at full length.
    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.fromPage, from.data(), std::min(from.size(), kMaxPageText));
    std::memcpy(entry.toPage, to.data(), std::min(to.size(), kMaxPageText));
}
}  // namespace

int PageTextValue(const char* text)
{
    long long value = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c) {
        value = value * 10 + (*c - '0');
        // Saturating here keeps the running value within long long, however many digits follow.
        if (value >= INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

std::vector<std::string> SplitPageList(const std::string& list)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // Pieces after the 511th are dropped, and each piece is cut to 511 bytes.
    while (pieces.size() < kMaxPieces) {
        size_t comma = list.find(',', start);
        size_t end = comma == std::string::npos ? list.size() : comma;
        pieces.push_back(list.substr(start, std::min(end - start, kMaxPieceLength)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return pieces;
}

int ParsePageRanges(const std::vector<std::string>& pieces, ParsedPageTable* table)
{
    table->count = 0;
    for (const std::string& piece : pieces) {
        // Empty pieces and pieces with two or more dashes, such as "1-2-3", add nothing.
        if (piece.empty() || std::count(piece.begin(), piece.end(), '-') > 1)
            continue;
        const std::string trimmed = TrimBlanks(piece);
        const size_t dash = trimmed.find('-');
        // "5" gives 5-5, "-18" gives 1-18, "6-" gives 6 to the open end, and "8-2" is kept as a
        // descending range.
        if (dash == std::string::npos) {
            if (auto page = PagePart(trimmed))
                Append(table, *page, *page);
        } else if (dash == 0) {
            // A lone "-" names no page.
            if (trimmed.size() == 1)
                continue;
            if (auto to = PagePart(trimmed.substr(1)))
                Append(table, "1", *to);
        } else if (dash == trimmed.size() - 1) {
            if (auto from = PagePart(trimmed.substr(0, dash)))
                Append(table, *from, kOpenEndPage);
        } else {
            auto from = PagePart(trimmed.substr(0, dash));
            // The to-part is only checked when the from-part is a page.
            auto to = from ? PagePart(trimmed.substr(dash + 1)) : std::nullopt;
            if (from && to)
                Append(table, *from, *to);
        }
    }
    return table->count;
}

int ParsePageNumberList(const wxString& list, ParsedPageTable* table)
{
    return ParsePageRanges(SplitPageList(std::string(list.utf8_str())), table);
}

}  // namespace velmora
