/*
 * Checks how a PDF-information search splits its text into terms and which list rows those terms
 * pick. Spaces separate the terms. Surrounding whitespace is trimmed, and a whole-text flag keeps
 * the trimmed text as one term. The row search matches the terms against one chosen field of each
 * row's PDF facts, with or without case. It keeps the order of the index list it is given and
 * passes over rows whose facts could not be read.
 */
#include "browser/PdfInfoSearch.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;

TEST(PdfInfoSearch, TermsAreWordsBetweenBlanksOrTheWholeTrimmedText)
{
    // Only spaces split terms: the trailing tab is trimmed away, but a tab inside the text keeps
    // "a\tb" as a single term, as the case below shows.
    EXPECT_EQ(SplitSearchTerms("  annual   report\t ", false), (std::vector<wxString>{"annual", "report"}));
    EXPECT_EQ(SplitSearchTerms("  annual   report\t ", true), std::vector<wxString>{"annual   report"});
    EXPECT_EQ(SplitSearchTerms("a\tb", false), std::vector<wxString>{"a\tb"});
    EXPECT_TRUE(SplitSearchTerms(" \t\n", false).empty());
    // A 600-character term is cut to kMaxTermChars, not dropped.
    EXPECT_EQ(SplitSearchTerms(wxString('x', 600), false).front().length(), kMaxTermChars);
}

TEST(PdfInfoSearch, MatchesByFieldCaseAndWholeText)
{
    std::vector<FileListItem> items(4);
    items[0].EditPdf().title = "The ANNUAL summary";
    items[1].EditPdf().title = "annual   report 2024";
    items[2].EditPdf().title = "";  // facts never read
    items[3].EditPdf().title = "Weekly notes";
    items[3].EditPdf().author = "annual";
    std::vector<FileListItem*> rows;
    for (FileListItem& item : items)
        rows.push_back(&item);
    const IndexList all = {0, 1, 2, 3};

    struct Case {
        const char* what;
        PdfInfoQuery query;
        IndexList expected;
    };
    // Without match case "annual" finds "The ANNUAL summary" and "annual   report 2024". The
    // whole-text query keeps its three inner spaces, so it fits only the second title. "Annual"
    // with match case fits neither title.
    const Case cases[] = {
        {"either word, any case", {"  annual   Report ", PdfInfoField::kTitle, false, false}, {0, 1}},
        {"whole text with its inner blanks", {"  annual   report ", PdfInfoField::kTitle, false, true}, {1}},
        {"match case", {"Annual", PdfInfoField::kTitle, true, false}, {}},
        {"another field", {"annual", PdfInfoField::kAuthor, false, false}, {3}},
        {"blank text finds nothing", {"   ", PdfInfoField::kTitle, false, false}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindMatchingRows(rows, all, c.query), c.expected) << c.what;
    // Results follow the given index order, 3 before 1, rather than row order.
    EXPECT_EQ(FindMatchingRows(rows, {3, 1}, {"e", PdfInfoField::kTitle, false, false}), (IndexList{3, 1}));
}

TEST(PdfInfoSearch, FilesWhoseInformationCannotBeReadNeverMatch)
{
    std::vector<FileListItem> items(3);
    const char* marks[] = {"-", "*", "3"};
    const char* authors[] = {"-", "*", "Jean-Luc"};
    std::vector<FileListItem*> rows;
    for (int i = 0; i < 3; ++i) {
        items[i].EditPdf().pageCountText = marks[i];
        items[i].EditPdf().author = authors[i];
        rows.push_back(&items[i]);
    }
    // Rows whose page count reads "-" or "*" never match, even though their authors equal the
    // term; only "Jean-Luc" counts.
    EXPECT_EQ(FindMatchingRows(rows, {0, 1, 2}, {"-", PdfInfoField::kAuthor, false, false}), (IndexList{2}));
    // "*" is no wildcard here, or the readable row would match.
    EXPECT_TRUE(FindMatchingRows(rows, {0, 1, 2}, {"*", PdfInfoField::kAuthor, false, false}).empty());
}

}  // namespace
