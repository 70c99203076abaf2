// Headers, footers and watermarks in whole builds, read back with poppler and qpdf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "BuildRunFixture.h"
#include "engine/RunTexts.h"
#include "fixtures/Fixtures.h"

namespace velmora {
namespace {

using namespace test;
namespace fs = std::filesystem;

class DecorationBuild : public BuildRun {
protected:
    template <class Edit>
    void Areas(Edit edit)
    {
        Change(pages.GetHeaderFooterPage(), edit);
    }
    template <class Edit>
    void Watermark(Edit edit)
    {
        Change(pages.GetWatermarksPage(), edit);
    }

    // Runs the build and checks that it completed and wrote `pdf` soundly.
    void RunAndCheck(const fs::path& pdf)
    {
        ASSERT_TRUE(Run());
        ASSERT_EQ(LastMessage(), texts::kBuildComplete) << Messages();
        ASSERT_TRUE(fs::exists(pdf)) << Messages();
        EXPECT_TRUE(QpdfCheckPasses(pdf)) << pdf;
    }
};

// The words of a page that lie in a band between two heights (points from the top).
std::string TextBetween(const fs::path& pdf, int page, double top, double bottom)
{
    std::string text;
    for (const PdfWord& word : PdfWords(pdf, page))
        if (word.yMin >= top && word.yMax <= bottom)
            text += (text.empty() ? "" : " ") + word.text;
    return text;
}

TEST_F(DecorationBuild, HeaderAndFooterMacrosOnEverySheet)
{
    AllToOne();
    Image("a.jpg");
    Image("b.png");
    Image("scan.jpg");
    Areas([](HeaderFooterValues& v) {
        v.header.textContent = "Page #[PageNumber] of #[FileName] 100% #[Foo]";
        v.header.textSize = 8;  // 12 points
        v.footer.textContent = "#[BuildDate] #[BuildTime]";
        v.footer.textSize = 8;
    });
    const fs::path book = dir / "book.pdf";
    RunAndCheck(book);
    ASSERT_EQ(PdfPageCount(book), 3);
    // Letter: the header line sits in the top 5% of the page, the footer in the bottom 6%.
    EXPECT_EQ(TextBetween(book, 1, 0, 0.05 * 792), "Page 1 of a.jpg 100% #[Foo]");
    EXPECT_EQ(TextBetween(book, 3, 0, 0.05 * 792), "Page 3 of scan.jpg 100% #[Foo]");
    EXPECT_TRUE(std::regex_match(TextBetween(book, 2, 0.94 * 792, 792),
                                 std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")))
        << TextBetween(book, 2, 0.94 * 792, 792);
}

TEST_F(DecorationBuild, SectionModeGivesEachCellItsOwnHeaderPageModeOneForTheSheet)
{
    // Four pages per sheet on Letter: a 2 x 2 grid of 299.88 x 386.16 cells, 12 and 15
    // points apart. Eight sources make two sheets.
    AllToOne();
    Change(pages.GetPageOptionsPage(), [](PageOptionsValues& v) { v.pagesPerSheetIndex = 3; });
    for (char name = 'a'; name <= 'h'; ++name)
        Image(std::string(1, name) + ".png");
    Areas([](HeaderFooterValues& v) {
        v.header.textContent = "H#[PageNumber]";
        v.header.position = 0;
        v.header.fitMode = 1;
        v.header.textSize = 8;
        v.footer.textContent = "F#[PageNumber]";
        v.footer.position = 2;
        v.footer.fitMode = 0;
        v.footer.textSize = 8;
    });
    const fs::path book = dir / "book.pdf";
    RunAndCheck(book);
    ASSERT_EQ(PdfPageCount(book), 2);

    std::vector<std::pair<int, int>> headers;  // left and top of each header, rounded
    std::set<std::pair<int, int>> footers;
    for (const PdfWord& word : PdfWords(book, 2)) {
        if (word.text == "H2")
            headers.emplace_back(std::lround(word.xMin), std::lround(word.yMin));
        else if (word.text == "F2")
            footers.emplace((std::lround(word.xMax)), std::lround(word.yMax));
        else
            ADD_FAILURE() << "unexpected word " << word.text;
    }
    // Cells' tops from the page top: 0 and 401.16; the header is in each cell's top 5%.
    std::sort(headers.begin(), headers.end());
    ASSERT_EQ(headers.size(), 4u);
    EXPECT_EQ(headers[0].first, 0);
    EXPECT_EQ(headers[2].first, 312);
    for (const auto& [left, top] : headers)
        EXPECT_TRUE((top >= 0 && top < 20) || (top >= 401 && top < 421)) << top;
    EXPECT_NE(headers[0].second, headers[1].second);
    // The page's footer, right-aligned in its 0.98 W box, drawn once per source page at one place.
    ASSERT_EQ(footers.size(), 1u);
    EXPECT_NEAR(footers.begin()->first, 0.98 * 612, 1.5);
}

TEST_F(DecorationBuild, OneToOneCountsThePagesOfEachOutputFromOne)
{
    for (const char* name : {"a.pdf", "b.pdf"}) {
        PdfOptions options;
        options.pages = 3;
        options.labelPrefix = "";
        WritePdf((dir / name).string(), options);
        build.source.Add(dir / name);
    }
    AutomaticSize();
    Areas([](HeaderFooterValues& v) {
        v.header.textContent = "#[FileName]:#[PageNumber]";
        v.header.textSize = 8;
    });
    RunAndCheck(dir / "b (1).pdf");
    for (const std::string name : {"a", "b"}) {
        const fs::path out = dir / (name + " (1).pdf");
        ASSERT_EQ(PdfPageCount(out), 3) << Messages();
        for (int page = 1; page <= 3; ++page)
            EXPECT_EQ(TextBetween(out, page, 0, 0.05 * 842), name + ".pdf:" + std::to_string(page));
    }
}

TEST_F(DecorationBuild, AutomaticPagesPlaceDecorationsOnEachPagesOwnSize)
{
    AutomaticSize();
    AllToOne();
    Image("small.png", 200, 100);
    Image("large.png", 400, 300);
    const fs::path bar = dir / "bar.png";
    MakeImage(bar, 50, 10, "#0000ff");
    Areas([&](HeaderFooterValues& v) {
        v.header.textContent = "Top";
        v.header.position = 2;
        v.header.textSize = 1;  // 5 points
        v.footer.type = 1;
        v.footer.imageContent = Wx(bar);
        v.footer.imageFitOption = 1;  // stretched over the whole footer box
    });
    const fs::path book = dir / "book.pdf";
    RunAndCheck(book);
    ASSERT_EQ(PdfPageCount(book), 2);
    for (int page = 1; page <= 2; ++page) {
        const PageBox size = PdfPageSize(book, page);
        const auto words = PdfWords(book, page);
        ASSERT_EQ(words.size(), 1u);
        EXPECT_NEAR(words[0].xMax, 0.98 * size.width, 1);
        EXPECT_LT((words[0].yMin + words[0].yMax) / 2, 0.05 * size.height);
        // The footer image covers the bottom tenth of the page from side to side.
        const int w = static_cast<int>(size.width);
        const int strip = static_cast<int>(0.1 * size.height) - 2;
        EXPECT_EQ(CountPixels(book, page, 0, static_cast<int>(size.height) - strip, w, strip, "#0000ff"), w * strip);
    }
}

}  // namespace
}  // namespace velmora
