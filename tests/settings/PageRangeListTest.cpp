/*
 * Checks how a typed page list is parsed. SplitPageList cuts the text at commas into at most 511
 * pieces of at most 511 bytes. ParsePageRanges turns each piece that reads as a page or a range
 * into a from and a to page text, in order, and drops the rest.
 */
#include <gtest/gtest.h>

#include "settings/PageRangeList.h"

using namespace velmora;

namespace {

// Returns the entries as (from, to) pairs; the result is empty when every piece was dropped.
std::vector<std::pair<std::string, std::string>> Entries(const std::string& list)
{
    ParsedPageTable table;
    ParsePageRanges(SplitPageList(list), &table);
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < table.count; ++i)
        entries.emplace_back(table.entries[i].fromPage, table.entries[i].toPage);
    return entries;
}

using E = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(PageRangeList, PiecesAsTheyAreTyped)
{
    struct Case {
        const char* piece;
        E entries;
    };
    // Worked pieces: '-18' runs from 1 and '6-' runs to 99999999. Any page 0, two dashes, inner
    // blanks or a tab drop the piece. '8-2', '007' and '3x' keep their text.
    const Case cases[] = {
        {"5", {{"5", "5"}}},
        {" 12 ", {{"12", "12"}}},
        {"007", {{"007", "007"}}},
        {"3x", {{"3x", "3x"}}},
        {"0", {}},
        {"", {}},
        {"1 2", {}},
        {"-18", {{"1", "18"}}},
        {"- 18", {{"1", "18"}}},
        {"-", {}},
        {" - ", {}},
        {"-0", {}},
        {"6-", {{"6", "99999999"}}},
        {"0-", {}},
        {"6-20", {{"6", "20"}}},
        {"8-2", {{"8", "2"}}},
        {" 6 - 20 ", {{"6", "20"}}},
        {"6-0", {}},
        {"0-5", {}},
        {"1-2-3", {}},
        {"5--7", {}},
        {"abc", {}},
        {"\t5", {}},  // only blanks are trimmed
    };
    for (const Case& c : cases)
        EXPECT_EQ(Entries(c.piece), c.entries) << "\"" << c.piece << "\"";
}

TEST(PageRangeList, HelpLineExampleAndEmptyPieces)
{
    EXPECT_EQ(Entries("1, 3, 6-20, 8-2, -18, 6-"),
              (E{{"1", "1"}, {"3", "3"}, {"6", "20"}, {"8", "2"}, {"1", "18"}, {"6", "99999999"}}));
    EXPECT_EQ(Entries(",,4,, ,"), (E{{"4", "4"}}));
    EXPECT_EQ(SplitPageList("").size(), 1u);
    EXPECT_EQ(SplitPageList("a,b,").size(), 3u);
}

TEST(PageRangeList, OverLongNumbersKeepTheirValueOrAreDropped)
{
    // A number over nine digits is rewritten as its value when that value has at most nine digits,
    // and dropped otherwise, so '1234567890' goes.
    EXPECT_EQ(Entries("0000000000007"), (E{{"7", "7"}}));
    EXPECT_EQ(Entries("123456789"), (E{{"123456789", "123456789"}}));
    EXPECT_EQ(Entries("1234567890"), E{});
    EXPECT_EQ(Entries("5-99999999999999999999"), E{});
    EXPECT_EQ(Entries("2-0000000000000000000000003"), (E{{"2", "3"}}));
    EXPECT_EQ(PageTextValue("99999999999999999999"), INT_MAX);
}

TEST(PageRangeList, AtMost511PiecesOfAtMost511Bytes)
{
    std::string list;
    for (int i = 1; i <= 600; ++i)
        list += std::to_string(i) + ",";
    auto pieces = SplitPageList(list);
    // 600 numbers plus the empty piece after the last comma make 601 pieces, cut to 511.
    EXPECT_EQ(pieces.size(), 511u);
    ParsedPageTable table;
    EXPECT_EQ(ParsePageRanges(pieces, &table), 511);
    EXPECT_STREQ(table.entries[510].fromPage, "511");

    std::string longPiece(600, ' ');
    longPiece[0] = '4';
    longPiece[599] = '9';  // beyond the kept 511 bytes, so the piece is just "4"
    EXPECT_EQ(SplitPageList(longPiece)[0].size(), 511u);
    EXPECT_EQ(Entries(longPiece), (E{{"4", "4"}}));
}
